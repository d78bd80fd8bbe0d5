/*
 * Saves images as PNG or JPEG and makes scaled or square versions of them. Saving encodes into
 * memory first and opens the target only once there are bytes to write, so a failed encoding
 * leaves an existing file as it was. The resizing and cropping functions return a new image, or
 * the given one when there is nothing to do.
 */
#include "core/imagesaving.h"

#include "platform/imagedecoder.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool writeBytes(const QByteArray &bytes, const QString &path)
{
    QFile file(path);
    // Opening already empties an existing file, so its old content is gone even if the write then
    // fails.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::printf("Failed to save image: %s\n", qPrintable(file.errorString()));
        std::fflush(stdout);
        return false;
    }
    return true;
}

QByteArray encoded(const QImage &image, const char *format, int quality)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality leaves the writer's default in place.
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return bytes;
}

} // namespace

bool saveImageAsPNG(const QImage &image, const QString &path)
{
    const QByteArray bytes = encoded(image, "png", -1);
    return !bytes.isEmpty() && writeBytes(bytes, path);
}

bool saveImageAsJPEG(const QImage &image, const QString &path, float compressionFactor)
{
    // Clamped before scaling to Qt's range of 0 to 100: 0.85 gives 85, and 1.7 gives 100.
    const int quality = int(std::lround(std::clamp(compressionFactor, 0.0f, 1.0f) * 100));
    const QByteArray bytes = encoded(image, "jpeg", quality);
    return !bytes.isEmpty() && writeBytes(bytes, path);
}

QImage resizedImage(const QImage &image, std::optional<QSizeF> size)
{
    if (!size || image.isNull())
        return image;
    const double w = std::trunc(size->width());
    const double h = std::trunc(size->height());
    // The negated test also catches NaN. The cap of 1e12 comes before the cast, because converting
    // a double too large for qint64 is undefined.
    if (!(w >= 1 && h >= 1) || !ImageDecoder::fitsDecodeBound(qint64(std::min(w, 1e12)), qint64(std::min(h, 1e12))))
        return image;
    // Smooth scaling filters every source pixel (a plain bilinear draw skips
    // most of them when shrinking a photo several times).
    QImage source = image;
    // Other formats, such as indexed or 16-bit ones, are brought to 8 bits per channel.
    // Premultiplied alpha keeps the colour of transparent pixels from bleeding into visible edges.
    if (source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32
        && source.format() != QImage::Format_ARGB32_Premultiplied)
        source = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                 : QImage::Format_RGB32);
    QImage scaled = source.scaled(int(w), int(h), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return image;
    // The pixel values are still those of the original's colour space, so the result must carry
    // the same one.
    scaled.setColorSpace(image.colorSpace());
    return scaled;
}

QImage squareCroppedImage(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    if (w == h)
        return image;
    // 1920 × 1080 is cut from x = 420 to a side of 1080. An odd difference rounds down, leaving
    // the extra pixel to be cut on the right or bottom.
    const QRect square = w < h ? QRect(0, (h - w) / 2, w, w) : QRect((w - h) / 2, 0, h, h);
    return image.copy(square);
}

bool imageHasAlpha(const QString &path)
{
    return ImageDecoder::hasAlpha(path);
}
