#pragma once

#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/videoquality.h"

#include <optional>

struct FileSettingsOverride;

// The options a way into the queues (the main window, the drop zone and the
// clipboard, links, watched folders) gives the jobs it builds, as that route
// resolves them for one input. The defaults are the main window's own, so a
// route that has no say over an option builds what the window would.
struct RouteOptions
{
    // Videos.
    VideoQuality videoQuality = VideoQuality::high();
    VideoDimension videoDimension = VideoDimension::same;
    int videoDimensionValue = 1920;
    VideoFormat videoFormat = VideoFormat::same; // gif makes the video-to-GIF job
    double videoTargetFileSize = 0; // bytes
    bool hasAudio = true;
    bool removeAudio = false;
    bool preserveTransparency = false;
    // Trim window in seconds from the start; absent means no trimming.
    std::optional<double> startTime;
    std::optional<double> endTime;

    // Videos made into animated GIFs.
    VideoQuality videoGifQuality = VideoQuality::high();
    int fpsValue = 30; // the window's slider starts here
    GifDimension videoGifDimension = GifDimension::same;
    int videoGifDimensionValue = 100;

    // Still images.
    ImageQuality imageQuality = ImageQuality::highest;
    ImageFormat imageFormat = ImageFormat::same;
    ImageSize imageSize = ImageSize::same;
    int imageSizeValue = 100;
    double imageTargetFileSize = 0; // bytes

    // Animated GIF inputs.
    VideoQuality gifQuality = VideoQuality::high();
    GifDimension gifDimension = GifDimension::same;
    int gifDimensionValue = 100;

    PDFQuality pdfQuality = PDFQuality::balance;
    EPUBQuality epubQuality = EPUBQuality::balance;

    // These options with every field that one file's override sets put in
    // place of the route's value.
    RouteOptions overriddenBy(const FileSettingsOverride &override) const;
};
