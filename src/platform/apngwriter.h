#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// An animated PNG (APNG) built frame after frame, each frame the whole canvas
// (drawn in place of the one before). Qt encodes each frame as a PNG; its image
// data becomes the frame's. The file is put together at the end, once the
// number of frames is known. The colour chunks (profile, gamma) are the first frame's.
class ApngWriter
{
public:
    // Played `loopCount` times (0: for ever).
    explicit ApngWriter(int loopCount);

    // Shown for `durationMs` after the frames before it. False when Qt cannot
    // encode it, or it is not the size of the first frame.
    bool add(const QImage &frame, int durationMs);
    // The file bytes; empty when no frame was added or one failed.
    QByteArray finish();

private:
    QByteArray frameControl(int durationMs);

    int m_loopCount = 0;
    quint32 m_frames = 0;
    quint32 m_sequence = 0; // shared by the frame controls and the frame data
    bool m_failed = false;
    QImage::Format m_format = QImage::Format_Invalid; // every frame's, so that all share one PNG header
    QSize m_canvas;
    QByteArray m_header; // IHDR data
    QByteArray m_colour; // the first frame's chunks before its image data
    QByteArray m_body; // the frames' controls and data
};
