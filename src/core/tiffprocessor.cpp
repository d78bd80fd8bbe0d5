#include "core/tiffprocessor.h"

#include <QCoreApplication>

#include "core/codersupport.h"
#include "core/imagesaving.h"
#include "platform/imagedecoder.h"
#include "platform/tiffwriter.h"

namespace {

// A page of colours alone (a CMYK scan, say) may come from the decoder with an
// alpha channel, wholly opaque: written out, it would add a channel the input
// never had.
QImage colourOnly(const QImage &image, const TiffWriter::PageTags &tags)
{
    if (tags.extraSamples || !image.hasAlphaChannel())
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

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
    // Every page goes into the output, each drawn by the size rule from its own
    // size and carrying its own page tags: a scan of many pages stays one file
    // of as many pages.
    const QList<TiffWriter::PageTags> tags = TiffWriter::readPageTags(input);
    const int pages = std::max(ImageDecoder::imageCount(input), 1);
    TiffWriter writer(output, TiffWriter::Compression::LZW);
    if (!writer.addPage(resizedImage(colourOnly(image, tags.value(0)), target), tags.value(0)))
        return Failure {FailureKind::notSaved, writer.error()};
    for (int index = 1; index < pages; ++index) {
        const QImage page = ImageDecoder::readPage(input, index, &error);
        if (page.isNull())
            return Failure {FailureKind::damaged, error};
        const QSizeF pageTarget = targetSize(size, sizeValue, page.width(), page.height());
        if (!writer.addPage(resizedImage(colourOnly(page, tags.value(index)), pageTarget), tags.value(index)))
            return Failure {FailureKind::notSaved, writer.error()};
    }
    if (!writer.finish())
        return Failure {FailureKind::notSaved, writer.error()};
    return std::nullopt;
}
