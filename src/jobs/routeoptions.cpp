/*
 * Lays one file's overrides over the general options and returns the result as a new value,
 * leaving both inputs unchanged. Each field is decided by itself, so an override may set a single
 * one.
 */
#include "jobs/routeoptions.h"

#include "jobs/filesettingsoverride.h"

RouteOptions RouteOptions::overriddenBy(const FileSettingsOverride &o) const
{
    // Starting from a copy keeps the value of any option not assigned below.
    RouteOptions r = *this;
    r.videoQuality = o.videoQuality.value_or(videoQuality);
    r.videoDimension = o.videoDimension.value_or(videoDimension);
    r.videoDimensionValue = o.videoDimensionValue.value_or(videoDimensionValue);
    r.videoFormat = o.videoFormat.value_or(videoFormat);
    r.videoTargetFileSize = o.targetFileSize.value_or(videoTargetFileSize);
    // What counts is whether the override is set, not its value: false in `o` over true here gives
    // false, and an unset one leaves true.
    r.removeAudio = o.removeAudio.value_or(removeAudio);
    r.preserveTransparency = o.preserveTransparency.value_or(preserveTransparency);
    r.fpsValue = o.fpsValue.value_or(fpsValue);
    r.videoGifQuality = o.videoGifQuality.value_or(videoGifQuality);
    r.videoGifDimension = o.videoGifDimension.value_or(videoGifDimension);
    r.videoGifDimensionValue = o.videoGifDimensionValue.value_or(videoGifDimensionValue);
    r.imageQuality = o.imageQuality.value_or(imageQuality);
    r.imageFormat = o.imageFormat.value_or(imageFormat);
    r.imageSize = o.imageSize.value_or(imageSize);
    r.imageSizeValue = o.imageSizeValue.value_or(imageSizeValue);
    r.gifQuality = o.gifQuality.value_or(gifQuality);
    r.gifDimension = o.gifDimension.value_or(gifDimension);
    r.gifDimensionValue = o.gifDimensionValue.value_or(gifDimensionValue);
    r.pdfQuality = o.pdfQuality.value_or(pdfQuality);
    r.epubQuality = o.epubQuality.value_or(epubQuality);
    return r;
}
