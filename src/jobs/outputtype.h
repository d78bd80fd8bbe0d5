#pragma once

#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/videoquality.h"

#include <QString>

#include <optional>
#include <variant>

class FileType;
struct RouteOptions;

// What to make of one input, with every option of that kind of work.
class OutputType
{
public:
    enum class Kind { video, image, gif, gifCompress, pdfCompress, epubCompress };

    // Compress or convert a video, or extract its audio (format mp3).
    struct Video
    {
        VideoQuality videoQuality = VideoQuality::good();
        VideoDimension videoDimension = VideoDimension::same;
        int videoDimensionValue = 0; // pixels, for the max rules
        VideoFormat videoFormat = VideoFormat::same;
        double targetFileSize = 0; // bytes, with the quality fileSize
        bool hasAudio = true;
        bool removeAudio = false;
        bool preserveTransparency = false;
        // Trim window in seconds from the start; absent means no trimming.
        std::optional<double> startTime;
        std::optional<double> endTime;
    };
    // Compress, resize or convert a still image.
    struct Image
    {
        ImageQuality imageQuality = ImageQuality::good;
        ImageFormat imageFormat = ImageFormat::same;
        ImageSize imageSize = ImageSize::same;
        int imageSizeValue = 100; // percent or pixels
        double targetFileSize = 0; // bytes, with the quality fileSize
    };
    // Convert a video to an animated GIF.
    struct Gif
    {
        VideoQuality gifQuality = VideoQuality::good();
        int fpsValue = 10;
        GifDimension dimension = GifDimension::same;
        int dimensionValue = 0;
        // Trim window in seconds from the start; absent means the whole video.
        std::optional<double> startTime;
        std::optional<double> endTime;
    };
    // Recompress an animated GIF.
    struct GifCompress
    {
        VideoQuality gifQuality = VideoQuality::good();
        GifDimension dimension = GifDimension::same;
        int dimensionValue = 0;
    };
    struct PdfCompress
    {
        PDFQuality pdfQuality = PDFQuality::balance;
    };
    struct EpubCompress
    {
        EPUBQuality epubQuality = EPUBQuality::balance;
    };

    using Payload = std::variant<Video, Image, Gif, GifCompress, PdfCompress, EpubCompress>;

    OutputType(const Video &video)
        : m_payload(video)
    {
    }
    OutputType(const Image &image)
        : m_payload(image)
    {
    }
    OutputType(const Gif &gif)
        : m_payload(gif)
    {
    }
    OutputType(const GifCompress &gifCompress)
        : m_payload(gifCompress)
    {
    }
    OutputType(const PdfCompress &pdfCompress)
        : m_payload(pdfCompress)
    {
    }
    OutputType(const EpubCompress &epubCompress)
        : m_payload(epubCompress)
    {
    }

    // The work one route's options ask for an input of this kind; nothing for
    // unsupported files. Every way into the queues builds its jobs here.
    static std::optional<OutputType> forRoute(const RouteOptions &options, const FileType &type);

    Kind kind() const { return Kind(m_payload.index()); }
    const Payload &payload() const { return m_payload; }
    Payload &payload() { return m_payload; }

    // The options of one kind, or null when the work is of another kind.
    const Video *video() const { return std::get_if<Video>(&m_payload); }
    const Image *image() const { return std::get_if<Image>(&m_payload); }
    const Gif *gif() const { return std::get_if<Gif>(&m_payload); }
    const GifCompress *gifCompress() const { return std::get_if<GifCompress>(&m_payload); }
    const PdfCompress *pdfCompress() const { return std::get_if<PdfCompress>(&m_payload); }
    const EpubCompress *epubCompress() const { return std::get_if<EpubCompress>(&m_payload); }

    // The quality level of video and GIF work; absent for the other kinds.
    std::optional<VideoQuality> videoQuality() const;
    // Replaces the quality of video and GIF work (the retry one step lower).
    void setVideoQuality(const VideoQuality &quality);

    // Whether the original may be kept when the output does not shrink: only
    // when nothing but compression was asked.
    bool allowsKeepOriginal() const;
    // The text of the "{resolution}" token.
    QString resolutionLabel() const;
    // The text of the "{quality}" token: the title of the quality level.
    QString qualityTitle() const;

private:
    Payload m_payload;
};
