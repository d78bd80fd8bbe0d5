/*
 * Works out target sizes, feeds animation frames to encoders, sorts load failures and writes
 * results for the image coders. Size rules run on the dimensions the file states, with the loaded
 * image as the fallback where there is one. Both failure helpers ask the decoder for the size
 * again and apply the same decode bound, so the kind and the detail agree on what is too large.
 */
#include "core/codersupport.h"

#include "core/imagesaving.h"
#include "core/inputreadability.h"
#include "platform/imagedecoder.h"

#include <QFileInfo>
#include <QSaveFile>

double coderQualityFactor(ImageQuality quality)
{
    switch (quality) {
    case ImageQuality::highest:
        return 0.9;
    case ImageQuality::high:
        return 0.8;
    case ImageQuality::good:
        return 0.7;
    case ImageQuality::medium:
        return 0.6;
    case ImageQuality::acceptable:
        return 0.3;
    case ImageQuality::fileSize:
        return 0.9;
    }
    return 0.9;
}

std::optional<QSizeF> targetPixelSizeOfFile(const QString &inputPath, ImageSize rule, int value)
{
    const auto size = ImageDecoder::pixelSize(inputPath);
    // A side of zero or less counts as no size stated.
    if (!size || size->width() <= 0 || size->height() <= 0)
        return std::nullopt;
    return targetSize(rule, value, size->width(), size->height());
}

QSizeF targetPixelSize(const QString &inputPath, ImageSize rule, int value, const QImage &image)
{
    QSizeF source = image.size();
    if (const auto size = ImageDecoder::pixelSize(inputPath); size && size->width() > 0 && size->height() > 0)
        source = *size;
    return targetSize(rule, value, source.width(), source.height());
}

bool readDrawnFrames(const QString &inputPath,
                     ImageSize rule,
                     int value,
                     const std::function<bool(const QImage &, int, int)> &take,
                     QString *error)
{
    std::optional<QSizeF> target;
    int loopCount = 0;
    return ImageDecoder::readFrames(
        inputPath, &loopCount,
        [&](const QImage &frame, int durationMs) {
            // Worked out once, from the first frame, so later frames are drawn to the same target.
            if (!target)
                target = targetPixelSize(inputPath, rule, value, frame);
            // loopCount is read at each call, so readFrames must have set it before it hands over
            // a frame.
            return take(resizedImage(frame, target), durationMs, loopCount);
        },
        error);
}

QString loadFailureDetail(const QString &inputPath, const QString &decoderError)
{
    const auto size = ImageDecoder::pixelSize(inputPath);
    if (size && !ImageDecoder::fitsDecodeBound(size->width(), size->height()))
        return decoderError;
    return {};
}

FailureKind loadFailureKind(const QString &inputPath)
{
    // Checked first because the later tests need a file to read; a directory also counts as
    // missing.
    if (!QFileInfo(inputPath).isFile())
        return FailureKind::missingInput;
    const auto size = ImageDecoder::pixelSize(inputPath);
    if (size && !ImageDecoder::fitsDecodeBound(size->width(), size->height()))
        return FailureKind::other;
    // Only data that a reader calls damaged is: a whole file of a sample format or
    // kind the coder's reader does not take is one it cannot convert.
    return InputReadability::ofImage(inputPath) == InputReadability::Verdict::broken ? FailureKind::damaged
                                                                                     : FailureKind::unsupported;
}

QString writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // A short write counts as a failure. QSaveFile replaces the file only in commit(), so an
    // earlier failure leaves the old contents in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}
