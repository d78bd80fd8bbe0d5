#pragma once

#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/videoquality.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A named snapshot of the fourteen compression options. Three are built in;
// the user's own are kept as a JSON list under "savedCompressionPresets".
struct CompressionPreset
{
    QString id;
    QString name;
    bool isBuiltIn = false;
    ImageQuality imageQuality = ImageQuality::highest;
    ImageFormat imageFormat = ImageFormat::same;
    ImageSize imageSize = ImageSize::same;
    int imageSizeValue = 100;
    VideoQuality videoQuality = VideoQuality::high();
    VideoFormat videoFormat = VideoFormat::same;
    VideoDimension videoDimension = VideoDimension::same;
    int videoDimensionValue = 1920;
    bool removeAudio = false;
    VideoQuality gifQuality = VideoQuality::high();
    GifDimension gifDimension = GifDimension::same;
    int gifDimensionValue = 100;
    PDFQuality pdfQuality = PDFQuality::balance;
    EPUBQuality epubQuality = EPUBQuality::balance;

    static const QList<CompressionPreset> &builtInPresets();

    // A new random id in the upper-case 36-character UUID form.
    static QString makeId();

    // The name to show: a built-in preset's in the user's language, a saved one's as it was typed.
    QString displayName() const;

    // "Image: Good/WebP | Video: Good/MP4 | GIF: Good | PDF: Balance | EPUB: Balance", in the user's language.
    QString summary() const;

    QJsonObject toJson() const;
    // Nothing when a required key is missing, a value has the wrong JSON type
    // or an option text names no value.
    static std::optional<CompressionPreset> fromJson(const QJsonObject &object);

    friend bool operator==(const CompressionPreset &, const CompressionPreset &) = default;
};

// Combines every field in field order; options through their stored texts.
size_t qHash(const CompressionPreset &preset, size_t seed = 0);
