#pragma once

#include <QString>

#include <optional>

// Why a metadata copy failed. The queues ignore these; they exist for logs and tests.
struct MetadataCopyError
{
    enum Code {
        CannotOpenImages = 1, // "Unable to create image sources"
        CannotCreateDestination = 2, // "Unable to create image destination"
        CopyFailed = 3 // "Failed to copy image metadata"
    };
    static inline const QString domain = QStringLiteral("com.tidalbyte.MetadataCopy");
    int code = CopyFailed;
    QString description;
};

// Copies the EXIF, XMP and IPTC of the input into the output, which keeps its
// own pixels: the copied pixel size becomes the output's, the orientation 1.
// Only JPEG, PNG, TIFF and Photoshop outputs take it; other outputs, a missing
// output or an input without metadata are left alone without an error. The
// output is rewritten through a temporary file beside it, never half-written.
std::optional<MetadataCopyError> copyImageMetadata(const QString &inputPath, const QString &outputPath);
