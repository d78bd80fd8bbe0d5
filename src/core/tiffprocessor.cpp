#include "core/tiffprocessor.h"

#include <QCoreApplication>

#include "core/codersupport.h"
#include "core/imagesaving.h"
#include "platform/imagedecoder.h"
#include "platform/tiffwriter.h"

std::optional<Failure>
TIFFProcessor::recompress(const QString &input, const QString &output, ImageQuality, ImageSize size, int sizeValue)
{
    // The quality level has no say: LZW is lossless.
    const auto target = targetPixelSizeOfFile(input, size, sizeValue);
    QString error;
    const QImage image = ImageDecoder::read(input, &error);
    if (image.isNull()) {
        const QString detail = loadFailureDetail(input, error);
        return Failure {loadFailureKind(input),
                        detail.isEmpty()
                            ? QCoreApplication::translate("TIFFProcessor", "Failed to initialize TIFF")
                            : QCoreApplication::translate("TIFFProcessor", "Failed to initialize TIFF: ") + detail};
    }
    const QImage drawn = resizedImage(image, target);
    if (!TiffWriter::write(drawn, output, TiffWriter::Compression::LZW, &error))
        return Failure {FailureKind::notSaved, error};
    return std::nullopt;
}
