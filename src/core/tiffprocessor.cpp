#include "core/tiffprocessor.h"

#include <QCoreApplication>

#include "core/codersupport.h"
#include "core/imagesaving.h"
#include "jobs/job.h"
#include "platform/imagedecoder.h"
#include "platform/tiffwriter.h"

std::optional<QString> TIFFProcessor::recompress(const Job &job, ImageQuality, ImageSize size, int sizeValue)
{
    // The quality level has no say: LZW is lossless.
    const QString input = job.inputFileURL().toLocalFile();
    const auto target = targetPixelSizeForJob(job, size, sizeValue);
    QString error;
    const QImage image = ImageDecoder::read(input, &error);
    if (image.isNull()) {
        const QString detail = loadFailureDetail(input, error);
        return detail.isEmpty() ? QCoreApplication::translate("TIFFProcessor", "Failed to initialize TIFF")
                                : QCoreApplication::translate("TIFFProcessor", "Failed to initialize TIFF: ") + detail;
    }
    const QImage drawn = resizedImage(image, target);
    if (!TiffWriter::write(drawn, job.outputFileURL().toLocalFile(), TiffWriter::Compression::LZW, &error))
        return error;
    return std::nullopt;
}
