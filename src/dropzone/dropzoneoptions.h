#pragma once

#include "core/filetype.h"
#include "jobs/outputfolder.h"
#include "jobs/outputtype.h"
#include "jobs/routeoptions.h"

#include <QString>

#include <optional>

// The options a file dropped on the drop zone (or copied to the clipboard) is
// compressed with, as resolved at one moment on the main thread. A plain value,
// so that the jobs can be built on a worker from what the user had set when
// the files arrived.
struct DropZoneOptions
{
    // What each file is made into. The target sizes are the main window's, given
    // only with the quality "target file size"; hasAudio is asked of each video.
    RouteOptions route;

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
