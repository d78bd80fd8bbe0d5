#pragma once

#include "core/imageoptions.h"
#include "jobs/toolprocess.h"

#include <QString>
#include <QStringList>

#include <memory>

class Job;
class JobManager;

// Turns one job into one external program ready to run: executable, complete
// argument list, and the error text of the tool-path checks. Reads the queue's
// settings at each use and, for videos and GIFs, runs the media probes; it
// launches nothing itself (ToolProcess::run does).
//
// Paths reach the tools as absolute paths, so a name starting with "-" is never
// an option, and a "%" in a name is never a pattern: ffmpeg reads still images
// with "-f image2 -pattern_type none" and writes them with "-update 1", and
// Ghostscript's output name has its "%" doubled.
class CommandlineHelper
{
public:
    // Blocking (probes); call it on the job's worker thread.
    static std::unique_ptr<ToolProcess> makeProcess(const Job &job, const JobManager &manager);

    // "-y" "-i" IN ["-vf" FILTERS] "-q:v" q OUT, with the still-image guards.
    static QStringList jpegArguments(const Job &job, ImageSize imageSize, qint64 value, const QString &quality);

    // Whether a tool path setting names the tool (case ignored).
    static bool isToolPath(const QString &path, const QString &tool);

    // The arguments that make ffmpeg read one still image as one file.
    static QStringList stillImageInput(const QString &path);
    // ffmpeg's decoder for the image the file holds; empty when Qt cannot tell.
    static QString stillImageDecoder(const QString &path);

    // The pixel size of an image as ffmpeg decodes it (EXIF orientation applied);
    // invalid when the file is not an image.
    static QSize orientedImageSize(const QString &path);
    static bool imageHasAlpha(const QString &path);
};
