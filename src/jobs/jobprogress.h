#pragma once

#include "jobs/toolprocess.h"
#include "platform/mediainfo.h"

#include <functional>
#include <memory>
#include <optional>

class Job;
struct RunContext;

// Connects a job's tool output to the queue that runs it: the queue's
// currentProgress, the job's status text and the launcher icon, all written on
// the main thread.
class JobProgress
{
public:
    // Blocking (probes the input's duration): call it on the job's worker thread
    // just before the run. Resets the run's progress to 0 for video and GIF jobs
    // and gives the run options that read the progress, with the run's cancel
    // flag; a context without a run publishes to the launcher icon only. A video
    // or GIF whose length is unknown is published as such and reads no progress.
    // `info` is the attempt's probe of the input; `tellsProgress` is false for a
    // tool whose output tells none (one still frame), whose input is not probed.
    static ToolProcess::RunOptions attach(const std::shared_ptr<Job> &job,
                                          const RunContext &context,
                                          const std::optional<MediaInfo> &info,
                                          bool tellsProgress = true);
    // The same, probing the input itself.
    static ToolProcess::RunOptions attach(const std::shared_ptr<Job> &job, const RunContext &context);

    // Publishes one value (main thread): clamped into the run's progress, the
    // status text, and the launcher icon. `retry`: whether the value comes from a
    // run one quality step lower, as the worker knew it when it read the value.
    static void apply(const std::function<void(std::optional<double>)> &publish,
                      const std::shared_ptr<Job> &job,
                      double value,
                      bool retry = false);

    static ProgressParser::Kind progressKind(const Job &job);
};
