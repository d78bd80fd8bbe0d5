#include "dropzone/dropzoneoptions.h"

std::optional<OutputType> DropZoneOptions::outputType(const FileType &type, bool hasAudio) const
{
    switch (type.kind()) {
    case FileType::Kind::image:
        return OutputType(OutputType::Image {imageQuality, imageFormat, imageSize, imageSizeValue,
                                             imageQuality == ImageQuality::fileSize ? imageTargetFileSize : 0});
    case FileType::Kind::gif:
        return OutputType(OutputType::GifCompress {gifQuality, gifDimension, gifDimensionValue});
    case FileType::Kind::video: {
        OutputType::Video video;
        video.videoQuality = videoQuality;
        video.videoDimension = videoDimension;
        video.videoDimensionValue = videoDimensionValue;
        video.videoFormat = videoFormat;
        if (videoQuality.kind() == VideoQuality::Kind::fileSize)
            video.targetFileSize = videoTargetFileSize;
        video.hasAudio = hasAudio;
        video.removeAudio = removeAudio;
        return OutputType(video);
    }
    case FileType::Kind::pdf:
        if (!canCompressPdf)
            return std::nullopt;
        return OutputType(OutputType::PdfCompress {pdfQuality});
    case FileType::Kind::epub:
        return OutputType(OutputType::EpubCompress {epubQuality});
    case FileType::Kind::notSupported:
        break;
    }
    return std::nullopt;
}
