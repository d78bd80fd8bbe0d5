#pragma once

#include "core/failure.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class Job;
class MediaInfo;
struct RunContext;
class QProcess;

// Turns one job into its output file: chooses the engine (an in-process coder,
// the EPUB compressor, the JPEG size search, or an external program), runs it,
// and retries a video or GIF one quality step lower while its output does not
// shrink. The result is the failure, or nothing when the output was made.
// Runs on the queue's thread; the run's cancel flag stops the running program
// and every later step.
class JobProcessor
{
public:
    static std::optional<Failure> processJob(const std::shared_ptr<Job> &job, const RunContext &context);
    // Whether `job` is being run again one quality step lower now, its output having not shrunk.
    static bool isRetrying(const Job &job);

    // One ffmpeg JPEG encode at the scale (2...31): its failure and the output size.
    static std::pair<std::optional<Failure>, qint64>
    encodeJPEGWithQScale(int scale, Job &job, const RunContext &context);
    // A resized temporary copy of a PNG for pngquant, or nothing when none is needed or made.
    static std::optional<QString> resizePNGToTemp(const Job &job, const RunContext &context);
    // Ghostscript's run with the page check of its output.
    static std::optional<Failure>
    compressPDF(const std::shared_ptr<Job> &job, bool retry, const RunContext &context, bool *lowered);

    // Metadata, colour profile and density of an image job's output, written
    // while the output is still the tools' hidden file.
    static void applyImagePostSteps(Job &job, const RunContext &context);

    // The time limit of every program a job runs; -1 (the default) gives each run
    // its usual limit from the media duration. Tests set a short one.
    static void setTimeoutMs(int timeoutMs);

    // The failure of a still image whose data is cut short or damaged (read from
    // the file, on the calling thread); nothing when its picture is whole.
    static std::optional<Failure> damagedImageFailure(const QString &path);

private:
    // Chooses the engine for the job and runs it.
    // `lowered` is set when the attempt lowered the job's quality for another one.
    static std::optional<Failure>
    processJobRoad(const std::shared_ptr<Job> &job, bool retry, const RunContext &context, bool *lowered);
    // Runs the encode with the damage check of the job's input beside it; the
    // check's failure wins, and then the encode's output is removed.
    static std::optional<Failure>
    besideDamageCheck(Job &job, bool *lowered, const std::function<std::optional<Failure>()> &encode);
    // An image job: its encode, with the damage check of its input beside it.
    static std::optional<Failure>
    processImageRoad(const std::shared_ptr<Job> &job, bool retry, const RunContext &context, bool *lowered);
    static std::optional<Failure>
    encodeImage(const std::shared_ptr<Job> &job, bool retry, const RunContext &context, bool *lowered);
    static std::optional<Failure> searchJPEGSize(Job &job, const RunContext &context);
    static std::optional<Failure>
    runExternalProgram(const std::shared_ptr<Job> &job, bool retry, const RunContext &context, bool *lowered);
    static std::optional<Failure> exportWithTransparency(const std::shared_ptr<Job> &job, const RunContext &context);
    // For a long, lean video: encodes a sample and lowers the quality while the
    // sample says the output would not be smaller than the input.
    static void lowerQualityFromSample(Job &job, const RunContext &context, const std::optional<MediaInfo> &info);
    // Runs a configured program; the failure of a program that did not start,
    // was stopped, crashed or exited with an error. The failure of an error exit
    // is settled by its cause when the input and the output are given.
    static std::optional<Failure> run(QProcess &process,
                                      const RunContext &context,
                                      double duration = 0,
                                      const QString &input = {},
                                      const QString &output = {},
                                      qint64 memoryLimitBytes = 0);
    // The memory ffmpeg may take for a video of the probe's frame size; the
    // default limit of every tool where none is stated.
    static qint64 ffmpegMemoryLimit(const std::optional<MediaInfo> &info);
    // The memory ffmpeg may take for a still image of the size its header states.
    static qint64 stillMemoryLimit(const QString &input);
    // The limit for one run over media of this many seconds (0 for a still image).
    static int timeoutFor(double duration);
};
