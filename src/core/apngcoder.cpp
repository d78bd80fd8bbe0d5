#include "core/apngcoder.h"

#include "core/codersupport.h"
#include "platform/apngwriter.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <memory>

std::optional<Failure> APNGCoder::encode(const QString &input, const QString &output, ImageSize size, int sizeValue)
{
    // The frames go to the file as they are encoded: a long animation is never held whole.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly))
        return Failure {FailureKind::notSaved,
                        QCoreApplication::translate("APNGCoder", "Failed to write PNG image: ") + file.errorString()};
    std::unique_ptr<ApngWriter> writer;
    bool encoded = true;
    QString error;
    const bool read = readDrawnFrames(
        input, size, sizeValue,
        [&](const QImage &frame, int duration, int loopCount) {
            if (!writer)
                writer = std::make_unique<ApngWriter>(loopCount, &file);
            encoded = writer->add(frame, duration);
            return encoded;
        },
        &error);
    // A frame that does not read would leave the animation short of it.
    if (!read)
        return Failure {FailureKind::damaged, error};
    // A device that failed says why; an encoder that did leaves the device whole.
    const bool deviceFailed = file.error() != QFileDevice::NoError;
    if (!deviceFailed && !(encoded && writer && writer->end()) && file.error() == QFileDevice::NoError)
        return Failure {FailureKind::other,
                        QCoreApplication::translate("APNGCoder", "Failed to encode animated PNG image")};
    if (file.error() != QFileDevice::NoError || !file.commit())
        return Failure {FailureKind::notSaved,
                        QCoreApplication::translate("APNGCoder", "Failed to write PNG image: ") + file.errorString()};
    return std::nullopt;
}
