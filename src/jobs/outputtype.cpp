/*
 * Translates a route's flat options into the one payload that matches the input's file type, then
 * answers questions about that payload. forRoute() picks the kind of work, and the later methods
 * switch on kind() or probe the variant for the alternative held. kind() is the variant's index
 * cast to the enum, so Kind and Payload must list their entries in the same order; otherwise the
 * pointers dereferenced after a switch would be null.
 */
#include "jobs/outputtype.h"

#include "core/filetype.h"
#include "jobs/routeoptions.h"

namespace {

OutputType::Video videoFor(const RouteOptions &o)
{
    OutputType::Video video;
    video.videoQuality = o.videoQuality;
    video.videoDimension = o.videoDimension;
    video.videoDimensionValue = o.videoDimensionValue;
    video.videoFormat = o.videoFormat;
    video.targetFileSize = o.videoTargetFileSize;
    video.hasAudio = o.hasAudio;
    video.removeAudio = o.removeAudio;
    video.preserveTransparency = o.preserveTransparency;
    video.startTime = o.startTime;
    video.endTime = o.endTime;
    return video;
}

OutputType::Image imageFor(const RouteOptions &o)
{
    // A target file size is reached by the JPEG search only.
    const ImageFormat format = o.imageQuality == ImageQuality::fileSize ? ImageFormat::jpg : o.imageFormat;
    // Filled by position, so the values must follow the field order of Image. With the quality
    // fileSize, a chosen png or "same" still becomes jpg here.
    return {o.imageQuality, format, o.imageSize, o.imageSizeValue, o.imageTargetFileSize};
}

} // namespace

std::optional<OutputType> OutputType::forRoute(const RouteOptions &o, const FileType &type)
{
    switch (type.kind()) {
    case FileType::Kind::video:
        // A video job cannot write a GIF (ffmpeg would put H.264 into it): gifski makes it.
        if (o.videoFormat == VideoFormat::gif)
            return OutputType(Gif {o.videoGifQuality, o.fpsValue, o.videoGifDimension, o.videoGifDimensionValue,
                                   o.startTime, o.endTime});
        return OutputType(videoFor(o));
    // From here on the input's type alone selects the work; only a video has two possible
    // outcomes.
    case FileType::Kind::image:
        return OutputType(imageFor(o));
    case FileType::Kind::gif:
        return OutputType(GifCompress {o.gifQuality, o.gifDimension, o.gifDimensionValue});
    case FileType::Kind::pdf:
        return OutputType(PdfCompress {o.pdfQuality});
    case FileType::Kind::epub:
        return OutputType(EpubCompress {o.epubQuality});
    case FileType::Kind::notSupported:
        break;
    }
    return std::nullopt;
}

// Covers the three payloads that hold a VideoQuality; images, PDFs and EPUBs have quality types of
// their own and give an absent value.
std::optional<VideoQuality> OutputType::videoQuality() const
{
    if (const Video *v = video())
        return v->videoQuality;
    if (const Gif *g = gif())
        return g->gifQuality;
    if (const GifCompress *g = gifCompress())
        return g->gifQuality;
    return std::nullopt;
}

// Writes into the payload in place and leaves its other options alone. For image, PDF and EPUB
// work it does nothing.
void OutputType::setVideoQuality(const VideoQuality &quality)
{
    if (Video *v = std::get_if<Video>(&m_payload))
        v->videoQuality = quality;
    else if (Gif *g = std::get_if<Gif>(&m_payload))
        g->gifQuality = quality;
    else if (GifCompress *g = std::get_if<GifCompress>(&m_payload))
        g->gifQuality = quality;
}

bool OutputType::allowsKeepOriginal() const
{
    switch (kind()) {
    case Kind::video: {
        const Video &v = *video();
        // The trim tests ask whether a time is present, not what it is: a startTime of 0 already
        // counts as trimming and rules the original out.
        return v.videoFormat == VideoFormat::same && !v.removeAudio && !v.startTime && !v.endTime;
    }
    case Kind::image:
        // Image work that forRoute() built for a target file size has the format jpg, so it gives
        // false here.
        return image()->imageFormat == ImageFormat::same;
    case Kind::gif:
        return false;
    case Kind::gifCompress:
    case Kind::pdfCompress:
    case Kind::epubCompress:
        return true;
    }
    return false;
}

namespace {

// A percentage of 50 gives "50%" and a maxWidth of 480 gives "480px"; the other rules give their
// raw name and ignore the number.
QString gifDimensionLabel(GifDimension dimension, int value)
{
    switch (dimension) {
    case GifDimension::percentage:
        return QString::number(value) + QLatin1Char('%');
    case GifDimension::maxWidth:
        return QString::number(value) + QLatin1String("px");
    default:
        return rawValue(dimension);
    }
}

} // namespace

// Video and image work give the raw name of the size rule without its number; only GIF work puts
// the number in. PDF and EPUB work have no size, so their text is empty.
QString OutputType::resolutionLabel() const
{
    switch (kind()) {
    case Kind::video:
        return rawValue(video()->videoDimension);
    case Kind::image:
        return rawValue(image()->imageSize);
    case Kind::gif:
        return gifDimensionLabel(gif()->dimension, gif()->dimensionValue);
    case Kind::gifCompress:
        return gifDimensionLabel(gifCompress()->dimension, gifCompress()->dimensionValue);
    case Kind::pdfCompress:
    case Kind::epubCompress:
        break;
    }
    return {};
}

QString OutputType::qualityTitle() const
{
    switch (kind()) {
    case Kind::video:
        return video()->videoQuality.title();
    case Kind::image:
        return title(image()->imageQuality);
    case Kind::gif:
        return gif()->gifQuality.title();
    case Kind::gifCompress:
        return gifCompress()->gifQuality.title();
    case Kind::pdfCompress:
        return title(pdfCompress()->pdfQuality);
    case Kind::epubCompress:
        return title(epubCompress()->epubQuality);
    }
    return {};
}
