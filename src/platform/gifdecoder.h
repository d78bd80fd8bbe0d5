#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <array>
#include <memory>
#include <optional>

class FileWindow;
class QIODevice;

// Reads a GIF frame by frame and composes each frame as browsers show it: the
// canvas, the size of the logical screen, starts fully transparent; a frame's
// transparent colour leaves the canvas as it is; after its time a frame is left
// (disposal 0 and 1), its rectangle cleared to transparent (2), or the canvas
// put back as it was before it (3, and 4, which some encoders write for it). The
// background colour is never painted. A frame is cut to the screen; one wholly
// outside it draws nothing, while its time still counts.
//
// The file is read through a small window and every read is bounded: a file
// that is cut, or whose data goes wrong, gives its frames up to there, the
// frame it breaks in drawn as far as its data went, as browsers show it.
// Holds the canvas and, for frames that restore it, one copy of it. Runs on
// any thread.
class GifDecoder
{
public:
    // Why reading stopped.
    enum class End {
        trailer, // the trailer, or a byte that starts no block
        cut, // the file ends inside a block
        broken, // an image's codes go wrong
        noGif, // no GIF signature
        tooLarge, // the screen is past the bound of decoded bytes
        emptyScreen, // a screen of no pixels, on which nothing shows
    };

    // `maxBytes` bounds the canvas, and the canvas with its copy together, at 4 bytes a pixel.
    GifDecoder(QIODevice &file, qint64 maxBytes);
    ~GifDecoder();
    GifDecoder(const GifDecoder &) = delete;
    GifDecoder &operator=(const GifDecoder &) = delete;

    // Reads the header and screen descriptor; false when no frame can follow
    // (no GIF, a cut header, a screen of no pixels or past the bound), with
    // end() saying why.
    bool start();
    QSize screen() const { return m_screen; }

    // Composes the next frame onto the canvas; false when there is none, with
    // end() saying why. A frame the file breaks in is given, and the next call
    // is false.
    bool next();
    // The picture after the last frame, ARGB32 of the screen's size.
    const QImage &canvas() const { return m_canvas; }
    // The last frame's rectangle cut to the screen: empty for one outside it.
    QRect frameRect() const { return m_lastRect; }
    // The delay the last frame states, in centiseconds; 0 without a control block.
    int delay() const { return m_delay; }
    // The loop block's count read so far: 0 for ever, N repeats after the first
    // play; nothing without one.
    std::optional<int> loopCount() const { return m_loopCount; }
    End end() const { return m_end; }
    // Frames given so far.
    int frames() const { return m_frames; }

private:
    struct Control
    {
        int disposal = 0;
        int transparent = -1;
        int delay = 0;
    };

    bool readExtension();
    void readControl(const char *fields, int size);
    bool readImage();
    bool skipSubBlocks();
    void disposePrevious();
    // Decodes the image data's sub-blocks onto the canvas; false when the file
    // ends in them.
    bool decodeData(
        int minimumBits, const QRect &rect, bool interlaced, int transparent, const std::array<QRgb, 256> &palette);
    void stop(End end) { m_end = end; }

    QIODevice &m_file;
    const qint64 m_maxBytes;
    std::unique_ptr<FileWindow> m_in;
    QSize m_screen;
    QImage m_canvas;
    QImage m_beforeFrame; // the canvas before a frame that restores it
    std::array<QRgb, 256> m_globalPalette {};
    std::optional<Control> m_pendingControl;
    // How the last frame given leaves the canvas for the next.
    int m_lastDisposal = 0;
    QRect m_lastRect; // on the screen
    int m_delay = 0;
    std::optional<int> m_loopCount;
    int m_frames = 0;
    bool m_started = false;
    bool m_finished = false;
    End m_end = End::trailer;
};
