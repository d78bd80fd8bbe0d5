/*
 * Turns an SVG file into the requested output: a byte-for-byte copy when the format stays the
 * same, or a JPEG or PNG drawn at the target size. The document is loaded before the format is
 * looked at, so an input that does not load is refused even for a plain copy. Drawing and encoding
 * happen in memory, and the output is written last, so a failure before that leaves the output
 * path untouched. Each failure returns a kind and a translated or passed-on text; nothing returned
 * means success.
 */
#include "core/svgprocessor.h"

#include "core/codersupport.h"
#include "platform/svgdocument.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <cmath>

namespace {

// Encodes into memory and returns an empty array when the writer fails, which is how process()
// recognises a failed encoding.
QByteArray encode(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

} // namespace

std::optional<Failure> SVGProcessor::process(const QString &input,
                                             const QString &output,
                                             ImageQuality quality,
                                             ImageFormat format,
                                             ImageSize size,
                                             int sizeValue)
{
    const QString outputName = QFileInfo(output).fileName();

    const auto document = SvgDocument::load(input);
    if (!document)
        return Failure {loadFailureKind(input),
                        QCoreApplication::translate("SVGProcessor", "Failed to initialize SVG")};

    switch (format) {
    case ImageFormat::same: {
        // Quality and size have no effect on this path.
        QFile source(input);
        if (!source.open(QIODevice::ReadOnly))
            return Failure {source.exists() ? FailureKind::other : FailureKind::missingInput,
                            QCoreApplication::translate("SVGProcessor", "Cannot read “%1”: %2")
                                .arg(QFileInfo(input).fileName(), source.errorString())};
        // An empty text from writeFileBytes means the write succeeded.
        const QString writeError = writeFileBytes(output, source.readAll());
        if (!writeError.isEmpty())
            return Failure {
                FailureKind::notSaved,
                QCoreApplication::translate("SVGProcessor", "Cannot write “%1”: %2").arg(outputName, writeError)};
        return std::nullopt;
    }
    case ImageFormat::webp:
    case ImageFormat::avif:
        // Nothing here draws SVG into these formats; saying so beats an output that never appears.
        return Failure {FailureKind::unsupported,
                        QCoreApplication::translate("SVGProcessor", "SVG cannot be converted to %1")
                            .arg(format == ImageFormat::webp ? "WebP" : "AVIF")};
    case ImageFormat::jpg:
    case ImageFormat::png:
        break;
    }

    const QSize source = document->pixelSize();
    const QSizeF target = targetSize(size, sizeValue, source.width(), source.height());
    // The fraction is cut off and the value clamped before the cast, because converting a double
    // that does not fit into an int is undefined; 1e9 still fits. A target of 640.7 × 0.8 becomes
    // 640 × 0 and is refused just below, where the message shows the uncut numbers.
    const QSize pixels(int(std::clamp(std::trunc(target.width()), 0.0, 1e9)),
                       int(std::clamp(std::trunc(target.height()), 0.0, 1e9)));
    if (pixels.width() < 1 || pixels.height() < 1)
        return Failure {FailureKind::other,
                        QCoreApplication::translate("SVGProcessor", "Cannot draw “%1” at %2 × %3 pixels")
                            .arg(QFileInfo(input).fileName())
                            .arg(target.width())
                            .arg(target.height())};

    const bool jpeg = format == ImageFormat::jpg;
    QString error;
    const QImage drawn = document->render(pixels, jpeg, &error);
    if (drawn.isNull())
        return Failure {FailureKind::damaged, error};

    QByteArray bytes;
    if (jpeg) {
        // Rounded because a product may land just under a whole number: a factor of 0.29 times 100
        // can come out as 28.999…, which a plain cast would turn into 28.
        bytes = encode(drawn, "jpeg", int(std::lround(coderQualityFactor(quality) * 100)));
        if (bytes.isEmpty())
            return Failure {FailureKind::other,
                            QCoreApplication::translate("SVGProcessor", "Cannot encode “%1” as JPEG").arg(outputName)};
    } else {
        // PNG is lossless, so the chosen quality is not used; -1 leaves the writer at its default.
        bytes = encode(drawn, "png", -1);
        if (bytes.isEmpty())
            return Failure {FailureKind::other,
                            QCoreApplication::translate("SVGProcessor", "Failed to initialize PNG")};
    }
    const QString writeError = writeFileBytes(output, bytes);
    if (!writeError.isEmpty())
        return Failure {
            FailureKind::notSaved,
            QCoreApplication::translate("SVGProcessor", "Cannot write “%1”: %2").arg(outputName, writeError)};
    return std::nullopt;
}
