#pragma once

#include <QSize>
#include <QString>

#include <optional>

// The area a GIF's pictures are drawn on and how many pictures there are, read
// from its block headers without decoding any: the logical screen grown to
// every image rectangle (readers widen the canvas for an image that reaches
// past it rather than cut it). Reads the file through a small window; runs on
// any thread.
class GifCanvas
{
public:
    QSize size;
    QSize screen; // the logical screen as the file states it, on which browsers compose the frames
    int images = 0;

    // Nothing when the file is no GIF. The walk stops where the blocks end, are
    // cut, or stop making sense; what was read up to there counts.
    static std::optional<GifCanvas> read(const QString &path);

    // The bytes the decoded frames hold at once, at 4 bytes a pixel: one canvas
    // for a still, two for an animation, which composes each frame on the one
    // before it and keeps that one beside it (a frame may restore it, and the
    // encoder compares neighbours).
    qint64 decodedBytes() const;
};
