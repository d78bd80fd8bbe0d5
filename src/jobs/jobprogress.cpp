#include "jobs/jobprogress.h"

#include "core/mediaprobes.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/dockprogress.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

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

ToolProcess::RunOptions JobProgress::attach(const std::shared_ptr<Job> &job, JobManager *manager)
{
    ToolProcess::RunOptions options;
    options.progressKind = progressKind(*job);
    if (manager)
        options.cancel = manager->terminationFlag();
    const QPointer<JobManager> queue(manager);
    if (options.progressKind == ProgressParser::Kind::other)
        return options; // an image, PDF or EPUB job leaves the queue's progress alone

    onMainThread([queue] {
        if (queue)
            queue->setCurrentProgress(0);
    });
    const OutputType type = job->outputType();
    if (const OutputType::Video *video = type.video()) {
        options.startSeconds = video->startTime;
        options.endSeconds = video->endTime;
    }
    options.duration = MediaProbes::mediaDuration(job->inputFileURL().toLocalFile());
    options.progress = [queue, job](double value) { onMainThread([queue, job, value] { apply(queue, job, value); }); };
    return options;
}

void JobProgress::apply(const QPointer<JobManager> &manager, const std::shared_ptr<Job> &job, double value)
{
    const double clamped = ProgressParser::clamp(value);
    if (manager)
        manager->setCurrentProgress(clamped);
    if (const auto status = ProgressParser::statusText(progressKind(*job), clamped))
        job->setStatus(*status);
    DockProgress::shared().setProgress(clamped);
}
