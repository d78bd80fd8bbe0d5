#pragma once

#include "core/filetype.h"
#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/videoquality.h"
#include "jobs/outputfolder.h"
#include "jobs/outputtype.h"

#include <QString>

#include <optional>

// The options a file dropped on the drop zone (or copied to the clipboard) is
// compressed with, as resolved at one moment on the main thread. A plain value,
// so that the jobs can be built on a worker from what the user had set when
// the files arrived.
struct DropZoneOptions
{
    ImageQuality imageQuality = ImageQuality::good;
    ImageFormat imageFormat = ImageFormat::same;
    ImageSize imageSize = ImageSize::same;
    int imageSizeValue = 100;
    // Bytes; the main window's target, given only with the quality "target file size".
    double imageTargetFileSize = 0;
    VideoQuality gifQuality = VideoQuality::good();
    GifDimension gifDimension = GifDimension::same;
    int gifDimensionValue = 100;
    VideoQuality videoQuality = VideoQuality::good();
    VideoFormat videoFormat = VideoFormat::same;
    VideoDimension videoDimension = VideoDimension::same;
    int videoDimensionValue = 1920;
    bool removeAudio = true;
    // Bytes; the main window's target, given only with the quality "target file size".
    double videoTargetFileSize = 0;
    PDFQuality pdfQuality = PDFQuality::balance;
    EPUBQuality epubQuality = EPUBQuality::balance;

    OutputFolder outputFolder = OutputFolder::same;
    QString customOutputFolder;
    QString nestedFolderName;
    bool removeFileAfterCompress = false;

    QString outputFileNameFormat;
    // Ghostscript is set up: PDFs can be compressed.
    bool canCompressPdf = false;

    // What to make of a file of this kind; nothing for unsupported files and for
    // PDFs without Ghostscript. `hasAudio` is the video's probed audio track.
    std::optional<OutputType> outputType(const FileType &type, bool hasAudio) const;
};
