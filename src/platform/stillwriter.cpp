/*
 * Decodes one picture, notes whether it has a pixel that is not opaque and, where an output is
 * named, scales, converts, encodes and saves it. Where ReaderClient forwards, it takes over the
 * whole request. Otherwise the first step that fails ends the work and is named in the result.
 */
#include "platform/stillwriter.h"

#include "platform/imagedecoder.h"
#include "platform/readerclient.h"
#include "platform/webpencoder.h"

#include <QColorSpace>
#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

namespace {

bool usesAlpha(const QImage &image)
{
    if (image.isNull() || !image.hasAlphaChannel())
        return false;
    // Read row by row because scan lines are padded to four bytes: a width of 5 takes 8.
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

// Smooth scaling filters every source pixel; the picture keeps its colour space.
QImage scaled(QImage image, QSizeF size)
{
    const double w = std::trunc(size.width());
    const double h = std::trunc(size.height());
    // Sizes are cut to whole pixels, so 99.9 becomes 99 and 0.5 leaves the picture unscaled. The
    // cap keeps the casts of huge lengths defined.
    if (!size.isValid() || !(w >= 1 && h >= 1)
        || !ImageDecoder::fitsDecodeBound(qint64(std::min(w, 1e12)), qint64(std::min(h, 1e12))))
        return image;
    const QColorSpace space = image.colorSpace();
    // A picture with 16 bits per channel drops to 8 here.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32
        && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = std::move(image).convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                         : QImage::Format_RGB32);
    QImage drawn = image.scaled(int(w), int(h), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (drawn.isNull())
        return image;
    drawn.setColorSpace(space);
    return drawn;
}

} // namespace

StillWriter::Result StillWriter::write(const QString &path, const Options &options)
{
    if (ReaderClient::forwards())
        return ReaderClient::writeStill(path, options);
    Result result;
    QImage image = ImageDecoder::read(path, &result.error);
    if (image.isNull()) {
        result.failedAt = ImageDecoder::lastReadPassedLibraryLimit() ? Step::libraryLimit : Step::reading;
        return result;
    }
    // Measured before scaling, so the answer is the same with or without an output.
    result.usesAlpha = usesAlpha(image);
    if (options.output.isEmpty()) {
        result.written = true;
        return result;
    }
    image = scaled(std::move(image), options.size);
    // A picture without a colour space is left as it is.
    if (options.sRgb && image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    // With "jpeg" and "png" as the fallback, a single pixel of alpha 254 is enough to choose PNG.
    const QByteArray format
        = result.usesAlpha && !options.formatIfTransparent.isEmpty() ? options.formatIfTransparent : options.format;
    // Writes go to a temporary file; each return before commit() leaves an existing output
    // untouched.
    QSaveFile file(options.output);
    if (!file.open(QIODevice::WriteOnly)) {
        result.failedAt = Step::writing;
        result.error = file.errorString();
        return result;
    }
    if (format == "webp") {
        const QByteArray bytes = WebPEncoder::encode(std::move(image), options.quality < 0 ? 0.75 : options.quality);
        if (bytes.isEmpty()) {
            result.failedAt = Step::encoding;
            return result;
        }
        file.write(bytes);
    } else {
        QImageWriter writer(&file, format);
        // Rounded, since 0.29 * 100 falls just below 29 and a plain cast would give 28.
        if (options.quality >= 0)
            writer.setQuality(int(std::lround(options.quality * 100)));
        if (!writer.write(image)) {
            // A device error means the file could not take the bytes; others count against the
            // encoding.
            result.failedAt = writer.error() == QImageWriter::DeviceError ? Step::writing : Step::encoding;
            result.error = writer.errorString();
            return result;
        }
    }
    // A failed write above also surfaces here, as QSaveFile remembers it and refuses to commit.
    if (!file.commit()) {
        result.failedAt = Step::writing;
        result.error = file.errorString();
        return result;
    }
    result.written = true;
    return result;
}
