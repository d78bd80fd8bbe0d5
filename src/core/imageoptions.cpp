#include "core/imageoptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double maxSide = 2147483647.0;

QSizeF unclampedTargetSize(ImageSize rule, double v, double width, double height);

QSizeF limitWidth(double value, double width, double height)
{
    if (value >= width)
        return {width, height};
    return {value, height * value / width};
}

QSizeF limitHeight(double value, double width, double height)
{
    if (value >= height)
        return {width, height};
    return {width * value / height, value};
}

} // namespace

QSizeF targetSize(ImageSize rule, qint64 value, double width, double height)
{
    const QSizeF size = unclampedTargetSize(rule, double(value), width, height);
    // Callers round to whole pixels in an int: keep every side within that range.
    const auto clamp = [](double side) { return std::isnan(side) ? 0.0 : std::clamp(side, 0.0, maxSide); };
    return {clamp(size.width()), clamp(size.height())};
}

namespace {

QSizeF unclampedTargetSize(ImageSize rule, double v, double width, double height)
{
    switch (rule) {
    case ImageSize::same:
        return {width, height};
    case ImageSize::percentage:
        return {width * v / 100, height * v / 100};
    case ImageSize::maxWidth:
        return limitWidth(v, width, height);
    case ImageSize::maxHeight:
        return limitHeight(v, width, height);
    case ImageSize::maxLongEdge:
        // A square counts as landscape: its width is the long edge.
        return height > width ? limitHeight(v, width, height) : limitWidth(v, width, height);
    case ImageSize::maxShortEdge:
        return height <= width ? limitHeight(v, width, height) : limitWidth(v, width, height);
    }
    return {width, height};
}

} // namespace

qint64 outputWidth(GifDimension rule, qint64 inputWidth, qint64 value)
{
    const auto cut = [](double w) -> qint64 {
        // 2^63 itself is out of range; NaN cannot arise from finite inputs but is caught anyway.
        if (!(w < 9223372036854775808.0))
            return std::numeric_limits<qint64>::max();
        if (w < 1)
            return 1;
        return qint64(std::trunc(w));
    };
    const double w = double(inputWidth);
    switch (rule) {
    case GifDimension::same:
        return std::max<qint64>(1, inputWidth);
    case GifDimension::threeQuarters:
        return cut(w * 0.75);
    case GifDimension::half:
        return cut(w * 0.5);
    case GifDimension::oneQuarter:
        return cut(w * 0.25);
    case GifDimension::percentage:
        return cut(w * double(value) / 100);
    case GifDimension::maxWidth:
        return std::max<qint64>(1, std::min(inputWidth, value));
    }
    return std::max<qint64>(1, inputWidth);
}

qint64 gifWidthWithin(VideoDimension rule, qint64 value, double width, double height)
{
    const auto fitInto = [width, height](double frameWidth, double frameHeight) {
        return width * std::min({1.0, frameWidth / width, frameHeight / height});
    };
    double bounded = width;
    switch (rule) {
    case VideoDimension::same:
        break;
    case VideoDimension::ultraHD:
        bounded = fitInto(3840, 2160);
        break;
    case VideoDimension::fullHD:
        bounded = fitInto(1920, 1080);
        break;
    case VideoDimension::HD:
        bounded = fitInto(1280, 720);
        break;
    case VideoDimension::maxWidth:
        bounded = targetSize(ImageSize::maxWidth, value, width, height).width();
        break;
    case VideoDimension::maxHeight:
        bounded = targetSize(ImageSize::maxHeight, value, width, height).width();
        break;
    case VideoDimension::maxLongEdge:
        bounded = targetSize(ImageSize::maxLongEdge, value, width, height).width();
        break;
    case VideoDimension::maxShortEdge:
        bounded = targetSize(ImageSize::maxShortEdge, value, width, height).width();
        break;
    }
    if (!(bounded >= 1)) // also a NaN from an empty size
        return 1;
    // Down, so that the height derived from the width stays within the bound too;
    // the sliver keeps a quotient that lands a hair below a whole number whole.
    return qint64(std::floor(std::min(bounded + 1e-6, maxSide)));
}
