/*
 * Scans a decoded picture's alpha samples for one that is not opaque, and separately maps an
 * input's extension to what a transparent picture is written as.
 */
#include "jobs/transparentstill.h"

#include "core/fileclassification.h"

bool TransparentStill::usesAlpha(const QImage &image)
{
    if (image.isNull() || !image.hasAlphaChannel())
        return false;
    // The copy has one byte per pixel whatever the source format, so x alone indexes a row.
    const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar *row = alpha.constScanLine(y);
        for (int x = 0; x < alpha.width(); ++x) {
            if (row[x] != 255)
                return true;
        }
    }
    return false;
}

TransparentStill::Plan TransparentStill::planFor(const QString &inputPath)
{
    const QString extension = pathExtension(inputPath);
    // libwebp and libtiff write the alpha channel; ffmpeg writes AVIF with an alpha image.
    if (extension == QLatin1String("webp") || extension == QLatin1String("tiff"))
        return {extension, ImageFormat::same, false};
    if (extension == QLatin1String("avif"))
        return {extension, ImageFormat::avif, true};
    // Every extension not matched above becomes a PNG; only these two go through a copy.
    const bool heif = extension == QLatin1String("heic") || extension == QLatin1String("heif");
    return {QStringLiteral("png"), ImageFormat::png, heif};
}
