#pragma once

#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/videoquality.h"

#include <optional>

// The options the user set for one input; an absent field means the option in
// force for the run applies. Held in memory only, one per input URL.
struct FileSettingsOverride
{
    std::optional<VideoQuality> videoQuality;
    std::optional<VideoDimension> videoDimension;
    std::optional<int> videoDimensionValue;
    // gif makes a video-to-GIF job.
    std::optional<VideoFormat> videoFormat;
    std::optional<double> targetFileSize; // bytes
    std::optional<bool> removeAudio;
    std::optional<bool> preserveTransparency;
    std::optional<int> fpsValue;
    std::optional<VideoQuality> videoGifQuality;
    std::optional<GifDimension> videoGifDimension;
    std::optional<int> videoGifDimensionValue;
    std::optional<ImageQuality> imageQuality;
    std::optional<ImageFormat> imageFormat;
    std::optional<ImageSize> imageSize;
    std::optional<int> imageSizeValue;
    std::optional<VideoQuality> gifQuality;
    std::optional<GifDimension> gifDimension;
    std::optional<int> gifDimensionValue;
    std::optional<PDFQuality> pdfQuality;
    std::optional<EPUBQuality> epubQuality;

    bool isEmpty() const { return *this == FileSettingsOverride(); }

    bool operator==(const FileSettingsOverride &other) const = default;
};
