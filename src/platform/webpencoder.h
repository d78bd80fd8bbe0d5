#pragma once

#include <QByteArray>
#include <QImage>

// Lossy WebP through libwebp: the default preset at a quality of 0…1, several
// threads, alpha kept when the image has an alpha channel, and the image's ICC
// profile written as an ICCP chunk when its colour space carries one.
class WebPEncoder
{
public:
    // The file bytes, or empty when libwebp cannot encode the image (for
    // example a side above 16,383 pixels).
    static QByteArray encode(const QImage &image, double quality);
};
