#pragma once

#include "core/settingsoptions.h"
#include "jobs/stalepartialsweep.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class Defaults;
class Job;
class OutputRenamer;

// What the steps of one run read, taken once when the run starts: the tool
// paths, the options of the steps, the run's cancel flag and where its progress
// and results go. The steps take this instead of the queue, so any queue can
// run them and the worker never waits on the main thread to read a setting.
struct RunContext
{
    QString ffmpegPath;
    QString pngquantPath;
    QString gifskiPath;
    QString ghostscriptPath;

    bool hardwareAccelerationEnabled = false;
    Codec encodingCodec = Codec::libx264;
    TargetVideoFPS targetVideoFPS = TargetVideoFPS::same;
    CoreCount coreCount = CoreCount::max;
    bool retainImageMetadata = false;
    bool preserveColorProfile = false;
    bool retainCreationDate = false;
    bool retainModificationDate = false;
    // Tags added to every output; empty when none are to be added.
    QStringList defaultFinderTags;

    // Set on the main thread to stop the run; null when nothing can cancel.
    const std::atomic_bool *cancel = nullptr;
    // Main thread: the running job's progress (0...1), for the queue's own state;
    // nothing when the job's length is unknown and no progress will come.
    std::function<void(std::optional<double>)> publishProgress;
    // Main thread: the outputs the queue holds now (AI renaming keeps clear of them).
    std::function<QList<QUrl>()> queuedOutputs;
    // Renames finished outputs; null when none is installed. Lives as long as the application.
    OutputRenamer *renamer = nullptr;
    // Where counters and the history go (written on the main thread); gone with its store.
    QPointer<Defaults> statistics;
    // The output folders the run has cleared of left-over partial files; a queue
    // hands the same one to every part of a run it goes on with.
    std::shared_ptr<StalePartialSweep> partialSweep = std::make_shared<StalePartialSweep>();

    // The settings as stored now, with the tool paths as found (ToolPaths) and the installed renamer.
    static RunContext snapshot(Defaults &defaults);

    bool isCancelled() const { return cancel && cancel->load(); }
};

// `queuedOutputs` of a queue that has `jobs()`; empty once the queue is gone.
template<typename Queue> std::function<QList<QUrl>()> outputsOfQueue(const QPointer<Queue> &queue)
{
    return [queue] {
        QList<QUrl> outputs;
        if (queue) {
            for (const auto &job : queue->jobs())
                outputs << job->outputFileURL();
        }
        return outputs;
    };
}
