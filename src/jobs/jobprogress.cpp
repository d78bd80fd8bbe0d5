/*
 * Turns the progress a tool reports on the worker thread into updates of the job, the queue and
 * the launcher icon. Both attach overloads build the options of one run: parser kind, cancel flag
 * and, for a video or GIF, its time range and duration. When the length is known they also install
 * a callback that queues apply on the main thread. The queued calls may run after attach has
 * returned, so they hold the job, the publish function and the retry flag themselves.
 */
#include "jobs/jobprogress.h"

#include "core/mediaprobes.h"
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/jobprocessor.h"
#include "jobs/runcontext.h"
#include "platform/dockprogress.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// Posts the work without waiting, so a slow view does not hold up the thread that reads the tool.
// Calls posted from one thread run in the order they were posted. Without an application object
// the work is dropped.
void onMainThread(std::function<void()> work)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

} // namespace

ProgressParser::Kind JobProgress::progressKind(const Job &job)
{
    switch (job.outputType().kind()) {
    case OutputType::Kind::video:
        return ProgressParser::Kind::video;
    case OutputType::Kind::gif:
    case OutputType::Kind::gifCompress:
        return ProgressParser::Kind::gif;
    default:
        return ProgressParser::Kind::other;
    }
}

ToolProcess::RunOptions JobProgress::attach(const std::shared_ptr<Job> &job, const RunContext &context)
{
    std::optional<MediaInfo> info;
    if (CommandlineHelper::readsMedia(job->outputType()))
        info = MediaInfo::read(job->inputFileURL().toLocalFile(), MediaInfo::Detail::headers);
    return attach(job, context, info);
}

ToolProcess::RunOptions JobProgress::attach(const std::shared_ptr<Job> &job,
                                            const RunContext &context,
                                            const std::optional<MediaInfo> &info,
                                            bool tellsProgress)
{
    ToolProcess::RunOptions options;
    // With tellsProgress false even a video takes the early return below: it still gets the cancel
    // flag, but neither a time range nor a callback.
    options.progressKind = tellsProgress ? progressKind(*job) : ProgressParser::Kind::other;
    options.cancel = context.cancel;
    if (options.progressKind == ProgressParser::Kind::other)
        return options; // an image, PDF or EPUB job leaves the queue's progress alone

    const std::function<void(std::optional<double>)> publish = context.publishProgress;
    // The values arrive on the main thread after the worker has gone on, maybe
    // past the end of this attempt: each one says itself which attempt it is of.
    const bool retry = JobProcessor::isRetrying(*job);
    const OutputType type = job->outputType();
    if (const OutputType::Video *video = type.video()) {
        options.startSeconds = video->startTime;
        options.endSeconds = video->endTime;
    } else if (const OutputType::Gif *gif = type.gif()) {
        options.startSeconds = gif->startTime;
        options.endSeconds = gif->endTime;
    }
    options.duration = MediaProbes::mediaDuration(job->inputFileURL().toLocalFile(), info);
    if (options.duration <= 0) {
        // Without a length, "time=" tells no share of the whole: the queue shows it is busy.
        if (publish)
            onMainThread([publish, job, retry] {
                job->setProgressIsRetry(retry);
                publish(std::nullopt);
            });
        return options;
    }
    if (publish)
        onMainThread([publish, job, retry] {
            job->setProgressIsRetry(retry);
            publish(0.0);
        });
    options.progress = [publish, job, retry](double value) {
        onMainThread([publish, job, value, retry] { apply(publish, job, value, retry); });
    };
    return options;
}

void JobProgress::apply(const std::function<void(std::optional<double>)> &publish,
                        const std::shared_ptr<Job> &job,
                        double value,
                        bool retry)
{
    // Clamped once, so the queue, the status text and the icon show the same value.
    const double clamped = ProgressParser::clamp(value);
    job->setProgressIsRetry(retry);
    if (publish)
        publish(clamped);
    // Where there is no text for the value, the job keeps the status it has.
    if (const auto status = ProgressParser::statusText(progressKind(*job), clamped))
        job->setStatus(*status);
    DockProgress::shared().setProgress(clamped);
}
