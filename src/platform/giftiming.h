#pragma once

#include <QList>
#include <QString>

#include <optional>

// How a GIF plays, read from its blocks without decoding a picture: the delay
// each frame states and the loop count of its NETSCAPE2.0 (or ANIMEXTS1.0)
// block. Reading stops at the trailer or where the file ends.
class GifTiming
{
public:
    // Nothing when the file cannot be opened or is no GIF.
    static std::optional<GifTiming> read(const QString &path);

    // The delay as players and ffmpeg take it: below 2 cs a frame stays 10 cs.
    static int shownDelay(int statedCentiseconds);

    // How the frames of a rewritten GIF are disposed of: as its encoder wrote
    // them, or each one cleared before the next (for frames that each hold the
    // whole picture, so that none shows through the transparent pixels of the next).
    enum class Disposal { asWritten, clearEach };

    // The longest delay one frame states; a longer one takes several frames.
    static constexpr int MaxDelay = 0xFFFF;

    // Writes `timing` into the GIF at `path`: each frame's delay into the graphic
    // control block before it, and the loop block after the colour table (none
    // when `timing` has no count). A frame held longer than MaxDelay is written
    // again as often as it takes, its time shared out among the copies. False,
    // and the file left as it was, when the file is no whole GIF, a frame has no
    // control block or the counts differ.
    static bool rewrite(const QString &path, const GifTiming &timing, Disposal disposal = Disposal::asWritten);

    QList<int> delays; // centiseconds as stated, one per frame; 0 without a control block
    // The block's count: 0 plays for ever, N repeats N times after the first
    // play; nothing when the file has no such block and plays once.
    std::optional<int> loopCount;
};
