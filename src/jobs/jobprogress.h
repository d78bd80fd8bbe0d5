#pragma once

#include "jobs/toolprocess.h"

#include <QPointer>

#include <memory>

class Job;
class JobManager;

// Connects a job's tool output to the queue that runs it: the queue's
// currentProgress, the job's status text and the launcher icon, all written on
// the main thread.
class JobProgress
{
public:
    // Blocking (probes the input's duration): call it on the job's worker thread
    // just before the run. Resets the queue's progress to 0 for video and GIF jobs
    // and gives the run options that read the progress, with the queue's cancel
    // flag; the queue may be null.
    static ToolProcess::RunOptions attach(const std::shared_ptr<Job> &job, JobManager *manager);

    // Publishes one value (main thread): clamped into currentProgress while the
    // queue exists, the status text, and the launcher icon in any case.
    static void apply(const QPointer<JobManager> &manager, const std::shared_ptr<Job> &job, double value);

    static ProgressParser::Kind progressKind(const Job &job);
};
