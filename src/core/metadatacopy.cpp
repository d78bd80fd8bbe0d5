/*
 * Carries the metadata of an input image over to an output that is already written. The work
 * happens on a temporary copy beside the output, which takes the output's place by a rename only
 * after the metadata is written and the pages are counted; until then a failure leaves the output
 * as it was. An empty result means success or that there was nothing to do.
 */
#include "core/metadatacopy.h"

#include "platform/imagedecoder.h"
#include "platform/imagemetadata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>

namespace {

// The output types that exiv2 writes metadata into, known by their first bytes.
// exiv2 0.27 opens AVIF and HEIF but writes nothing into them, without an error.
bool acceptsMetadata(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Twelve bytes reach to the end of the longest mark, the "WEBP" at offset 8 of a RIFF file.
    // The big-endian TIFF mark is given with its length because a plain literal would end at its
    // zero byte.
    const QByteArray head = file.read(12);
    return head.startsWith("\xFF\xD8\xFF") || head.startsWith("\x89PNG\r\n\x1A\n") || head.startsWith("II*\0")
        || head.startsWith(QByteArray("MM\0*", 4)) || head.startsWith("8BPS")
        || (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP");
}

MetadataCopyError error(MetadataCopyError::Code code)
{
    switch (code) {
    case MetadataCopyError::CannotOpenImages:
        return {code, QCoreApplication::translate("MetadataCopy", "Unable to create image sources")};
    case MetadataCopyError::CannotCreateDestination:
        return {code, QCoreApplication::translate("MetadataCopy", "Unable to create image destination")};
    case MetadataCopyError::OutputCannotHoldIt:
        return {code, QCoreApplication::translate("MetadataCopy", "The output format cannot take image metadata")};
    case MetadataCopyError::CopyFailed:
        break;
    }
    return {code, QCoreApplication::translate("MetadataCopy", "Failed to copy image metadata")};
}

} // namespace

std::optional<MetadataCopyError> copyImageMetadata(const QString &inputPath, const QString &outputPath)
{
    const QFileInfo output(outputPath);
    if (!output.exists())
        return std::nullopt;

    auto metadata = ImageMetadata::read(inputPath);
    // The output's metadata is read only to learn whether it can be opened; the result is dropped.
    if (!metadata || !ImageMetadata::read(outputPath))
        return error(MetadataCopyError::CannotOpenImages);
    // Comes before the format check, so an input without metadata causes no error for an output
    // that could not hold any.
    if (metadata->isEmpty())
        return std::nullopt;
    if (!acceptsMetadata(outputPath))
        return error(MetadataCopyError::OutputCannotHoldIt);

    // The metadata still describes the input, whose pixel size may differ from the output's.
    if (const auto size = ImageDecoder::pixelSize(outputPath, ImageDecoder::Orientation::AsStored))
        metadata->setPixelSize(*size);

    // Beside the output, so that the rename that replaces it stays on one file system.
    const QString temporary = output.dir().filePath(
        QStringLiteral(".%1.%2").arg(QUuid::createUuid().toString(QUuid::WithoutBraces), output.suffix()));
    if (!QFile::copy(outputPath, temporary)) {
        QFile::remove(temporary);
        return error(MetadataCopyError::CannotCreateDestination);
    }
    QString reason;
    if (!metadata->writeTo(temporary, &reason)) {
        QFile::remove(temporary);
        MetadataCopyError failed = error(MetadataCopyError::CopyFailed);
        // The reason may name the temporary file, which the user has never seen, so the output's
        // name is put in its place.
        if (!reason.isEmpty())
            failed.description
                += QStringLiteral(": ") + reason.replace(QFileInfo(temporary).fileName(), output.fileName());
        return failed;
    }
    // exiv2 rewrites a TIFF with its first four pages only: a copy that lost pages is no copy.
    if (const int pages = ImageDecoder::imageCount(outputPath);
        pages > 1 && ImageDecoder::imageCount(temporary) < pages) {
        QFile::remove(temporary);
        return error(MetadataCopyError::CopyFailed);
    }
    // On POSIX systems std::rename replaces an existing file in one step, whereas QFile::rename
    // refuses when the target exists.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(outputPath).constData()) != 0) {
        QFile::remove(temporary);
        return error(MetadataCopyError::CopyFailed);
    }
    return std::nullopt;
}
