#pragma once

#include <QString>

#include <optional>

// Why a metadata copy failed; the output is left as it was. The queues write these to the log.
struct MetadataCopyError
{
    enum Code {
        CannotOpenImages = 1, // "Unable to create image sources"
        CannotCreateDestination = 2, // "Unable to create image destination"
        CopyFailed = 3, // "Failed to copy image metadata"
        OutputCannotHoldIt = 4 // the input has metadata, the output's format takes none from us
    };
    static inline const QString domain = QStringLiteral("com.tidalbyte.MetadataCopy");
    int code = CopyFailed;
    QString description;
};

// Copies the EXIF, XMP and IPTC of the input into the output, which keeps its
// own pixels: the copied pixel size becomes the output's, the orientation 1.
// JPEG, PNG, TIFF and Photoshop outputs take all three, WebP outputs EXIF and
// XMP; any other output (AVIF, GIF…) is left alone with OutputCannotHoldIt. A
// missing output or an input without metadata is no error. The output is
// rewritten through a temporary file beside it, never half-written.
std::optional<MetadataCopyError> copyImageMetadata(const QString &inputPath, const QString &outputPath);
