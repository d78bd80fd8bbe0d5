#include "jobs/outputtype.h"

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
        return v.videoFormat == VideoFormat::same && !v.removeAudio && !v.startTime && !v.endTime;
    }
    case Kind::image:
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
