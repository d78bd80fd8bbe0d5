#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

struct WebPConfig;
struct WebPAnimEncoder;

// Lossy WebP through libwebp: the default preset at a quality of 0…1, several
// threads, alpha kept when the image has an alpha channel, and the image's ICC
// profile written as an ICCP chunk when its colour space carries one.
class WebPEncoder
{
public:
    // The file bytes, or empty when libwebp cannot encode the image (for
    // example a side above 16,383 pixels).
    // A picture handed over (moved) is let go once libwebp has taken its
    // pixels, so that a large one is not held beside libwebp's own copy.
    static QByteArray encode(QImage image, double quality);

    // An animation built frame after frame, each frame the whole canvas, so that
    // a long one is never held whole. The ICC profile is the first frame's.
    class Animation
    {
    public:
        // Played `loopCount` times (0: for ever).
        Animation(QSize canvas, double quality, int loopCount);
        ~Animation();
        Animation(const Animation &) = delete;
        Animation &operator=(const Animation &) = delete;

        // Shown for `durationMs` after the frames before it. False when libwebp
        // cannot encode it (or the frame is not the canvas size).
        bool add(const QImage &frame, int durationMs);
        // The file bytes; empty when no frame was added or libwebp failed.
        QByteArray finish();

    private:
        QSize m_canvas;
        WebPConfig *m_config = nullptr;
        WebPAnimEncoder *m_encoder = nullptr;
        int m_timestamp = 0;
        int m_frames = 0;
        bool m_failed = false;
        bool m_transparent = false; // some frame has a pixel that is not opaque
        QByteArray m_profile;
    };
};
