#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSize>

class QIODevice;

// An animated PNG (APNG) built frame after frame, each frame the whole canvas
// (drawn in place of the one before). Qt encodes each frame as a PNG; its image
// data becomes the frame's. Written into a device as the frames come, so that
// a long animation is never held whole; the frame count, which comes before the
// first frame, is put in at the end. The colour chunks (profile, gamma) are
// the first frame's.
class ApngWriter
{
public:
    // Played `loopCount` times (0: for ever). Without a device the file is made in memory.
    explicit ApngWriter(int loopCount, QIODevice *out = nullptr);

    // Shown for `durationMs` after the frames before it. False when Qt cannot
    // encode it, it is not the size of the first frame, or the device fails.
    bool add(const QImage &frame, int durationMs);
    // Ends the file in the device (which must be able to seek back to its
    // start); false when no frame was added, one failed or the device fails.
    bool end();
    // Ends the file made in memory: its bytes; empty when end() fails.
    QByteArray finish();

private:
    QByteArray frameControl(int durationMs);
    QByteArray animationControl() const;
    bool write(const QByteArray &bytes);

    int m_loopCount = 0;
    quint32 m_frames = 0;
    quint32 m_sequence = 0; // shared by the frame controls and the frame data
    bool m_failed = false;
    QImage::Format m_format = QImage::Format_Invalid; // every frame's, so that all share one PNG header
    QSize m_canvas;
    QByteArray m_header; // IHDR data
    QBuffer m_memory;
    QIODevice *m_out = nullptr;
    qint64 m_start = 0; // where the file starts in the device
    qint64 m_controlAt = 0; // where the animation control chunk starts in the device
};
