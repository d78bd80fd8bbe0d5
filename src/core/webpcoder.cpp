#include "core/webpcoder.h"

#include <QCoreApplication>

#include <memory>

#include "core/codersupport.h"
#include "core/imagesaving.h"
#include "platform/imagedecoder.h"
#include "platform/webpencoder.h"

WebPCoder &WebPCoder::shared()
{
    static WebPCoder coder;
    return coder;
}

QByteArray WebPCoder::encodedData(const QImage &image, double quality)
{
    return WebPEncoder::encode(image, quality);
}

std::optional<Failure> WebPCoder::encode(
    const QString &input, const QString &output, ImageQuality quality, ImageSize size, int sizeValue) const
{
    if (ImageDecoder::imageCount(input) > 1) {
        if (std::optional<std::optional<Failure>> animated = encodeAnimation(input, output, quality, size, sizeValue))
            return *animated;
    }
    QString error;
    const QImage image = ImageDecoder::read(input, &error);
    if (image.isNull()) {
        const QString detail = loadFailureDetail(input, error);
        return Failure {loadFailureKind(input),
                        detail.isEmpty() ? QCoreApplication::translate("WebPCoder", "Failed to load image")
                                         : QCoreApplication::translate("WebPCoder", "Failed to load image: ") + detail};
    }
    const QImage drawn = resizedImage(image, targetPixelSize(input, size, sizeValue, image));
    const QByteArray bytes = encodedData(drawn, coderQualityFactor(quality));
    if (bytes.isEmpty())
        return Failure {FailureKind::other, QCoreApplication::translate("WebPCoder", "Failed to encode WebP image")};
    const QString writeError = writeFileBytes(output, bytes);
    if (!writeError.isEmpty())
        return Failure {FailureKind::notSaved,
                        QCoreApplication::translate("WebPCoder", "Failed to write WebP image: ") + writeError};
    return std::nullopt;
}

std::optional<std::optional<Failure>> WebPCoder::encodeAnimation(
    const QString &input, const QString &output, ImageQuality quality, ImageSize size, int sizeValue)
{
    // Each frame is drawn and encoded as it is read: a long animation is never held whole.
    std::unique_ptr<WebPEncoder::Animation> animation;
    std::optional<QSizeF> target;
    int loopCount = 0;
    int frames = 0;
    bool encoded = true;
    QString error;
    const bool read = ImageDecoder::readFrames(
        input, &loopCount,
        [&](const QImage &frame, int duration) {
            if (!target)
                target = targetPixelSize(input, size, sizeValue, frame);
            const QImage drawn = resizedImage(frame, target);
            if (!animation)
                animation
                    = std::make_unique<WebPEncoder::Animation>(drawn.size(), coderQualityFactor(quality), loopCount);
            ++frames;
            encoded = animation->add(drawn, duration);
            return encoded;
        },
        &error);
    // Not an animation Qt reads (an animated PNG): encoded as a still image.
    if (!read && frames == 0)
        return std::nullopt;
    if (!read)
        return std::optional<Failure>(Failure {FailureKind::damaged, error});
    const QByteArray bytes = encoded && animation ? animation->finish() : QByteArray();
    if (bytes.isEmpty())
        return std::optional<Failure>(
            Failure {FailureKind::other, QCoreApplication::translate("WebPCoder", "Failed to encode WebP image")});
    const QString writeError = writeFileBytes(output, bytes);
    if (!writeError.isEmpty())
        return std::optional<Failure>(
            Failure {FailureKind::notSaved,
                     QCoreApplication::translate("WebPCoder", "Failed to write WebP image: ") + writeError});
    return std::optional<Failure>();
}
