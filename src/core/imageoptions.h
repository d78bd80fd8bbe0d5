#pragma once

#include "core/formatoptions.h"
#include "platform/optiontraits.h"

#include <QSizeF>
#include <QtGlobal>

// Options of image, GIF and EPUB outputs.

enum class ImageFormat { same, jpg, png, webp, avif };

enum class ImageQuality { highest, high, good, medium, acceptable, fileSize };

enum class ImageSize { same, percentage, maxWidth, maxHeight, maxLongEdge, maxShortEdge };

enum class GifDimension { same, threeQuarters, half, oneQuarter, percentage, maxWidth };

enum class EPUBQuality { best, high, balance, low };

// The kind of a still-image input; never stored.
enum class ImageType { jpg, png };

template<> struct OptionTraits<ImageFormat> : TableOptionTraits<ImageFormat, OptionTraits<ImageFormat>>
{
    static constexpr const char *context = "ImageFormat";
    static constexpr OptionCase<ImageFormat> cases[] = {
        {ImageFormat::same, "same", QT_TRANSLATE_NOOP("ImageFormat", "Same as input")},
        {ImageFormat::jpg, "jpg", QT_TRANSLATE_NOOP("ImageFormat", "JPG")},
        {ImageFormat::png, "png", QT_TRANSLATE_NOOP("ImageFormat", "PNG")},
        {ImageFormat::webp, "webp", QT_TRANSLATE_NOOP("ImageFormat", "WebP")},
        {ImageFormat::avif, "avif", QT_TRANSLATE_NOOP("ImageFormat", "AVIF")},
    };
};

template<> struct OptionTraits<ImageQuality> : TableOptionTraits<ImageQuality, OptionTraits<ImageQuality>>
{
    static constexpr const char *context = "ImageQuality";
    static constexpr OptionCase<ImageQuality> cases[] = {
        {ImageQuality::highest, "highest", QT_TRANSLATE_NOOP("ImageQuality", "Highest")},
        {ImageQuality::high, "high", QT_TRANSLATE_NOOP("ImageQuality", "High")},
        {ImageQuality::good, "good", QT_TRANSLATE_NOOP("ImageQuality", "Good")},
        {ImageQuality::medium, "medium", QT_TRANSLATE_NOOP("ImageQuality", "Medium")},
        {ImageQuality::acceptable, "acceptable", QT_TRANSLATE_NOOP("ImageQuality", "Acceptable")},
        {ImageQuality::fileSize, "fileSize", QT_TRANSLATE_NOOP("ImageQuality", "Target file size")},
    };
};

template<> struct OptionTraits<ImageSize> : TableOptionTraits<ImageSize, OptionTraits<ImageSize>>
{
    static constexpr const char *context = "ImageSize";
    static constexpr OptionCase<ImageSize> cases[] = {
        {ImageSize::same, "same", QT_TRANSLATE_NOOP("ImageSize", "Same as input")},
        {ImageSize::percentage, "percentage", QT_TRANSLATE_NOOP("ImageSize", "Percentage")},
        {ImageSize::maxWidth, "maxWidth", QT_TRANSLATE_NOOP("ImageSize", "Max width")},
        {ImageSize::maxHeight, "maxHeight", QT_TRANSLATE_NOOP("ImageSize", "Max height")},
        {ImageSize::maxLongEdge, "maxLongEdge", QT_TRANSLATE_NOOP("ImageSize", "Max long edge")},
        {ImageSize::maxShortEdge, "maxShortEdge", QT_TRANSLATE_NOOP("ImageSize", "Max short edge")},
    };
};

template<> struct OptionTraits<GifDimension> : TableOptionTraits<GifDimension, OptionTraits<GifDimension>>
{
    static constexpr const char *context = "GifDimension";
    static constexpr OptionCase<GifDimension> cases[] = {
        {GifDimension::same, "same", QT_TRANSLATE_NOOP("GifDimension", "Same as input")},
        {GifDimension::threeQuarters, "threeQuarters", QT_TRANSLATE_NOOP("GifDimension", "75%")},
        {GifDimension::half, "half", QT_TRANSLATE_NOOP("GifDimension", "50%")},
        {GifDimension::oneQuarter, "oneQuarter", QT_TRANSLATE_NOOP("GifDimension", "25%")},
        {GifDimension::percentage, "percentage", QT_TRANSLATE_NOOP("GifDimension", "Percentage")},
        {GifDimension::maxWidth, "maxWidth", QT_TRANSLATE_NOOP("GifDimension", "Max width")},
    };
};

template<> struct OptionTraits<EPUBQuality> : TableOptionTraits<EPUBQuality, OptionTraits<EPUBQuality>>
{
    static constexpr const char *context = "EPUBQuality";
    static constexpr OptionCase<EPUBQuality> cases[] = {
        {EPUBQuality::best, "best", QT_TRANSLATE_NOOP("EPUBQuality", "Best")},
        {EPUBQuality::high, "high", QT_TRANSLATE_NOOP("EPUBQuality", "High")},
        {EPUBQuality::balance, "balance", QT_TRANSLATE_NOOP("EPUBQuality", "Balance")},
        {EPUBQuality::low, "low", QT_TRANSLATE_NOOP("EPUBQuality", "Low")},
    };
};

// The target width and height for an input of width × height under the rule,
// unrounded; callers round. Never enlarges except through a percentage above 100.
// Each side is kept within 0...2147483647 so that rounding it to an int is defined.
QSizeF targetSize(ImageSize rule, qint64 value, double width, double height);

// The output width of a GIF, at least 1. A percentage so large that the width
// leaves the 64-bit range gives the largest 64-bit value.
qint64 outputWidth(GifDimension rule, qint64 inputWidth, qint64 value);

// The width of a GIF made from a video of width × height that the video size
// rule bounds: the max rules as for images, and a preset to its frame (1280 ×
// 720 for HD) with the aspect ratio kept. Never enlarges; at least 1.
qint64 gifWidthWithin(VideoDimension rule, qint64 value, double width, double height);
