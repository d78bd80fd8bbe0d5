#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

// An animated WebP read through libwebp's own animation decoder, which composes
// every frame on the canvas (offsets, blending and disposal) and leaves what
// no frame drew transparent, as viewers that use libwebp show it. Qt's reader
// leaves such areas undefined. Runs on any thread.
class WebPAnimation
{
public:
    // The frames an animated WebP holds; nothing for a file that is no animated
    // WebP (a still WebP included). Reads the chunk headers only.
    static std::optional<int> frameCount(const QString &path);

    // Every frame as the whole canvas in RGBA, with how long it stays (ms),
    // until `take` says stop. `loopCount` gets how often it plays (0: for ever).
    // False when a frame does not decode, with a reason that names the file by
    // its name only; a canvas larger than `maxBytes` (4 bytes a pixel) is not
    // decoded.
    static bool readFrames(const QString &path,
                           qint64 maxBytes,
                           int *loopCount,
                           const std::function<bool(const QImage &frame, int durationMs)> &take,
                           QString *error);
};
