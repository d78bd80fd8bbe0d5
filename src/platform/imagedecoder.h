#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// Reads still images from files, on any thread. Qt's readers (with the TIFF and
// WebP plugins) serve most formats; HEIC and AVIF go through libheif, DNG
// through LibRaw and SVG through librsvg, none of which Qt reads here.
// Sizes come from the file's header wherever the format allows it.
class ImageDecoder
{
public:
    // Decoded pixels of an image from outside are bounded: a header that asks
    // for more than this (as 32-bit pixels) is refused instead of allocated.
    static constexpr qint64 maxDecodedBytes = qint64(512) * 1024 * 1024;

    // Frames are composed one at a time on one canvas and handed on, so an
    // animation's length costs time, not memory: only work that no real
    // animation reaches (10,000 frames of 1920 × 1080) is refused.
    static constexpr qint64 maxAnimationPixels = qint64(20) * 1000 * 1000 * 1000;

    enum class Orientation {
        Applied, // as the picture is shown: a rotation stated in the file swaps the sides
        AsStored // as the pixels lie in the file
    };

    // Past this a picture held in memory is not read: with the request around
    // it, it would not fit in one message to the reader process.
    static constexpr qint64 maxDataBytes = qint64(60) * 1024 * 1024;

    // The first image, upright (of a GIF, its first frame as browsers show it).
    // A null image on failure, with a reason that names the file by its name only.
    static QImage read(const QString &path, QString *error = nullptr);

    // Whether the last read() on this thread, done here, failed on a limit of
    // the library itself (libheif's largest picture or count of pieces), which says
    // nothing of damage in the file.
    static bool lastReadPassedLibraryLimit();

    // A picture held in memory (a book's cover, the clipboard's), decoded as
    // read() decodes a file of that content (a DNG excepted: its reader goes by
    // the name); `name` (a path, or a file name) stands for the file in the
    // reason, by its file name only, and in a reader's stop. With a valid
    // box it is decoded as PreviewImage decodes a file for that box, at a
    // fraction of its size where the format allows.
    static QImage readData(const QByteArray &bytes, const QString &name, QString *error = nullptr, QSize box = {});

    // The name Qt's readers give the content's format ("png", "jpeg", "tiff"…),
    // "heif", "dng" or "svg" for what is read here without them, empty where no
    // reader takes the content.
    static QByteArray imageFormat(const QString &path);

    // Whether the file is a plain file whose content is a GIF, whatever its name.
    static bool isGif(const QString &path);

    // How many pages or frames the file holds: TIFF directories, frames of an
    // animated WebP or GIF, the frames an animated PNG announces. 1 for a still
    // image, 0 when the file cannot be read as an image. Read from the headers.
    static int imageCount(const QString &path);

    // True for an animation of more than one frame (WebP, GIF, animated PNG);
    // false for a still image, the pages of a TIFF, or no image.
    static bool isAnimation(const QString &path);

    // One page of a multi-page file that Qt reads (TIFF), upright. A null image
    // on failure, with a reason that names the file by its name only.
    static QImage readPage(const QString &path, int index, QString *error = nullptr);

    // An animation (WebP, GIF, animated PNG) frame after frame, each frame the whole
    // canvas as shown, handed to `take` with how long it stays (ms) until `take`
    // says stop. `loopCount` gets how often it plays (0: for ever) before the
    // first frame. False when the file is no animation or a frame does not
    // decode, with a reason that names the file by its name only. A GIF is
    // composed as browsers show it, and one that is cut or breaks gives its
    // frames up to there.
    static bool readFrames(const QString &path,
                           int *loopCount,
                           const std::function<bool(const QImage &frame, int durationMs)> &take,
                           QString *error = nullptr);

    // readFrames for a view of `box`: each frame scaled down (never up) to fit
    // the box where it is decoded, so that a large canvas never travels at its
    // size. `take` may change the box for the frames after the one it gets; an
    // empty box leaves the frames as they are.
    static bool readFramesScaled(const QString &path,
                                 QSize box,
                                 int *loopCount,
                                 const std::function<bool(const QImage &frame, int durationMs, QSize *box)> &take,
                                 QString *error = nullptr);

    // True for the files read here without Qt's readers: HEIF and AVIF, DNG, and
    // SVG by its name or its content (Qt's SVG reader inflates without a bound).
    // read() decodes them; a QImageReader is never to be handed one.
    static bool readsWithoutQt(const QString &path);

    // Pixel size of the first image without decoding its pixels.
    static std::optional<QSize> pixelSize(const QString &path, Orientation orientation = Orientation::Applied);

    // Whether the file's first image has an alpha channel: from the header where it
    // says, else from the decoded picture. Unknown where the file is one these
    // readers take and still cannot tell (a header or a picture that does not
    // decode, a size past the bound).
    enum class Alpha { absent, present, unknown };
    static Alpha alpha(const QString &path);
    // True when the file's first image states an alpha channel.
    static bool hasAlpha(const QString &path);

    // The ICC profile embedded in the file's first image, empty when it has none.
    static QByteArray embeddedICCProfile(const QString &path);

    // True when w × h pixels at 4 bytes each stay within maxDecodedBytes.
    static bool fitsDecodeBound(qint64 width, qint64 height);
    // Why `frames` frames of `canvas` are not worked through: past
    // maxAnimationPixels, saying the numbers, the limit and what to do. Nothing within it.
    static std::optional<QString> animationWorkRefusal(const QString &path, qint64 frames, QSize canvas);
    // Why the image is not opened, when its header states more pixels than the
    // bound, or libheif refuses the header of a HEIF or AVIF: the same text read()
    // gives. An animation's canvas is measured as it is held once decoded (two
    // canvases: the one composed and the one before it), a GIF's canvas by every
    // image it holds, and its frames counted from the headers against
    // maxAnimationPixels. Nothing when it fits or states no size.
    static std::optional<QString> openingRefusal(const QString &path);
};
