#include "core/apngcoder.h"

#include "core/codersupport.h"
#include "platform/apngwriter.h"

#include <QCoreApplication>

#include <memory>

std::optional<Failure> APNGCoder::encode(const QString &input, const QString &output, ImageSize size, int sizeValue)
{
    std::unique_ptr<ApngWriter> writer;
    bool encoded = true;
    QString error;
    const bool read = readDrawnFrames(
        input, size, sizeValue,
        [&](const QImage &frame, int duration, int loopCount) {
            if (!writer)
                writer = std::make_unique<ApngWriter>(loopCount);
            encoded = writer->add(frame, duration);
            return encoded;
        },
        &error);
    // A frame that does not read would leave the animation short of it.
    if (!read)
        return Failure {FailureKind::damaged, error};
    const QByteArray bytes = encoded && writer ? writer->finish() : QByteArray();
    if (bytes.isEmpty())
        return Failure {FailureKind::other,
                        QCoreApplication::translate("APNGCoder", "Failed to encode animated PNG image")};
    const QString writeError = writeFileBytes(output, bytes);
    if (!writeError.isEmpty())
        return Failure {FailureKind::notSaved,
                        QCoreApplication::translate("APNGCoder", "Failed to write PNG image: ") + writeError};
    return std::nullopt;
}
