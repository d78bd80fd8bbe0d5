#pragma once

#include "core/imageoptions.h"
#include "jobs/outputtype.h"
#include "jobs/soundarguments.h"
#include "jobs/toolprocess.h"
#include "platform/mediainfo.h"

#include <QString>
#include <QStringList>

#include <memory>

class Job;
struct RunContext;

// Turns one job into one external program ready to run: executable, complete
// argument list, and the error text of the tool-path checks, from the run's
// context and, for videos and GIFs, the attempt's probe of the input; it
// launches nothing itself (ToolProcess::run does).
//
// Paths reach the tools as absolute paths, so a name starting with "-" is never
// an option, and a "%" in a name is never a pattern: ffmpeg reads still images
// with "-f image2 -pattern_type none" and writes them with "-update 1", and
// Ghostscript's output name has its "%" doubled.
class CommandlineHelper
{
public:
    // Blocking (reads images and, without `info`, probes a video or GIF input);
    // call it on the job's worker thread. `info` is the attempt's probe of the input.
    static std::unique_ptr<ToolProcess> makeProcess(const Job &job, const RunContext &context);
    static std::unique_ptr<ToolProcess>
    makeProcess(const Job &job, const RunContext &context, const std::optional<MediaInfo> &info);
    // Whether the command line of this kind of work asks about the input's media.
    static bool readsMedia(const OutputType &outputType);

    // "-y" "-i" IN ["-vf" FILTERS] "-q:v" q OUT, with the still-image guards.
    static QStringList jpegArguments(const Job &job, ImageSize imageSize, qint64 value, const QString &quality);

    // Whether a tool path setting names the tool (case ignored).
    static bool isToolPath(const QString &path, const QString &tool);

    // The arguments that make ffmpeg read one still image as one file.
    static QStringList stillImageInput(const QString &path);
    // ffmpeg's decoder for the image the file holds, or else for the kind its name
    // says; empty when neither tells.
    static QString stillImageDecoder(const QString &path);

    // The pixel size of an image as ffmpeg decodes it (EXIF orientation applied);
    // invalid when the file is not an image.
    static QSize orientedImageSize(const QString &path);
    static bool imageHasAlpha(const QString &path);

    // gifski's "--quality" for a GIF quality level.
    static int gifskiQuality(const VideoQuality &quality);
    // The memory gifski takes for `frames` frames of `frame`'s size.
    static qint64 gifskiMemoryNeed(QSize frame, qint64 frames);
    // Why gifski is not started on the input: its frames would take more memory
    // than a tool may. Nothing when they fit.
    static std::optional<QString> gifskiMemoryRefusal(const QString &path, QSize frame, qint64 frames);

private:
    // One per kind of output.
    static std::unique_ptr<ToolProcess>
    makeMP3Process(const Job &job, const RunContext &context, const std::optional<MediaInfo> &info);
    static std::unique_ptr<ToolProcess>
    makeVideoProcess(const Job &job, const RunContext &context, const std::optional<MediaInfo> &info);
    static std::unique_ptr<ToolProcess>
    makeGifProcess(const Job &job, const RunContext &context, const std::optional<MediaInfo> &info);
    // A GIF of one frame, which gifski cannot make; width only when it shrinks.
    static std::unique_ptr<ToolProcess> makeStillGifProcess(const Job &job,
                                                            const RunContext &context,
                                                            const VideoQuality &quality,
                                                            std::optional<qint64> width);
    static QStringList
    stillGifArguments(const QString &in, const QString &out, const VideoQuality &quality, std::optional<qint64> width);
    // ffmpeg's palette and GIF of a GIF's pictures, read from the frame folder.
    static ToolProcess::PictureSequence
    pictureSequence(const QString &ffmpeg, const QString &out, const VideoQuality &quality);
    static std::unique_ptr<ToolProcess> makeImageProcess(const Job &job, const RunContext &context);
    static std::unique_ptr<ToolProcess> makePdfProcess(const Job &job, const RunContext &context);

    static std::unique_ptr<ToolProcess>
    ffmpegProcess(const RunContext &context, const QStringList &arguments, const char *wrongPathText);
    // The seconds a trimmed job starts and ends at, as ffmpeg's filters read them.
    static std::optional<std::pair<QString, QString>> trimOf(const OutputType::Video &video);
    static QStringList videoFilterArguments(const OutputType::Video &video,
                                            const std::optional<MediaInfo> &info,
                                            const QString &in,
                                            const QStringList &soundChains);
    static std::optional<SoundArguments::Request> videoSoundRequest(const Job &job,
                                                                    const std::optional<MediaInfo> &info,
                                                                    const std::optional<QString> &audioBitrate,
                                                                    bool webm);
    static std::optional<QString> pictureSizeRefusal(const QString &in, const std::optional<MediaInfo> &info);
    static QStringList pngOrAvifArguments(const Job &job, const OutputType::Image &image);
};
