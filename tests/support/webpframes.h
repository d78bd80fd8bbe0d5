#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The frames of an animated WebP as libwebp's own decoder shows them: each
// the whole canvas after the frame is drawn (offsets, blending and disposal
// applied), in RGBA.
class WebPFrames
{
public:
    // Empty when the file cannot be read or decoded.
    static QList<QImage> composited(const QString &path);
};
