/*
 * Writes WebP files by one of two routes, chosen by whether the input is an animation. A still is
 * handed over as a path with options, and StillWriter does the reading, encoding and writing; its
 * result names the step that failed, which encode turns into a Failure. An animation is drawn
 * frame by frame into one encoder, and its bytes are written in a single call once the last frame
 * is in.
 */
#include "core/webpcoder.h"

#include <QCoreApplication>

#include <memory>

#include "core/codersupport.h"
#include "core/imagesaving.h"
#include "platform/imagedecoder.h"
#include "platform/stillwriter.h"
#include "platform/webpencoder.h"

WebPCoder &WebPCoder::shared()
{
    // Built at the first call, which C++ keeps to one thread; the object has no fields, so callers
    // share no state through it.
    static WebPCoder coder;
    return coder;
}

QByteArray WebPCoder::encodedData(const QImage &image, double quality)
{
    // The quality goes to the encoder unchanged; only the two job routes convert an ImageQuality
    // with coderQualityFactor.
    return WebPEncoder::encode(image, quality);
}

std::optional<Failure> WebPCoder::encode(
    const QString &input, const QString &output, ImageQuality quality, ImageSize size, int sizeValue) const
{
    if (ImageDecoder::isAnimation(input))
        return encodeAnimation(input, output, quality, size, sizeValue);
    // Decoded, scaled and encoded where it is read: the picture never comes here.
    StillWriter::Options options;
    options.output = output;
    options.format = "webp";
    options.quality = coderQualityFactor(quality);
    options.size = targetPixelSize(input, size, sizeValue, QImage());
    const StillWriter::Result result = StillWriter::write(input, options);
    switch (result.failedAt) {
    case StillWriter::Step::none:
        return std::nullopt;
    case StillWriter::Step::reading: {
        const QString detail = loadFailureDetail(input, result.error);
        // The failure kind is worked out from the input file, the detail from the file and the
        // reader's error together.
        return Failure {loadFailureKind(input),
                        detail.isEmpty() ? QCoreApplication::translate("WebPCoder", "Failed to load image")
                                         : QCoreApplication::translate("WebPCoder", "Failed to load image: ") + detail};
    }
    case StillWriter::Step::libraryLimit:
        return Failure {FailureKind::other, result.error};
    // Leaves the switch for the general encoding failure at the end, which carries no detail.
    case StillWriter::Step::encoding:
        break;
    case StillWriter::Step::writing:
        return Failure {FailureKind::notSaved,
                        QCoreApplication::translate("WebPCoder", "Failed to write WebP image: ") + result.error};
    }
    return Failure {FailureKind::other, QCoreApplication::translate("WebPCoder", "Failed to encode WebP image")};
}

std::optional<Failure> WebPCoder::encodeAnimation(
    const QString &input, const QString &output, ImageQuality quality, ImageSize size, int sizeValue)
{
    std::unique_ptr<WebPEncoder::Animation> animation;
    bool encoded = true;
    QString error;
    const bool read = readDrawnFrames(
        input, size, sizeValue,
        [&](const QImage &frame, int duration, int loopCount) {
            // The encoder waits for the first frame because its size and loop count are known only
            // then. Loop counts passed with later frames are not used.
            if (!animation)
                animation
                    = std::make_unique<WebPEncoder::Animation>(frame.size(), coderQualityFactor(quality), loopCount);
            encoded = animation->add(frame, duration);
            return encoded;
        },
        &error);
    // A frame that does not read would leave an animation short of it.
    if (!read)
        return Failure {FailureKind::damaged, error};
    // An input that yields no frames leaves `animation` null. That, a refused frame and an empty
    // result from finish all end as empty bytes, caught before the output is touched.
    const QByteArray bytes = encoded && animation ? animation->finish() : QByteArray();
    if (bytes.isEmpty())
        return Failure {FailureKind::other, QCoreApplication::translate("WebPCoder", "Failed to encode WebP image")};
    // The returned text is the error; empty means the file was written.
    const QString writeError = writeFileBytes(output, bytes);
    if (!writeError.isEmpty())
        return Failure {FailureKind::notSaved,
                        QCoreApplication::translate("WebPCoder", "Failed to write WebP image: ") + writeError};
    return std::nullopt;
}
