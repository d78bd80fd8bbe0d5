#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class Job;

// What the queues ask of the renaming of finished outputs. The renaming itself
// lives above the job engine: the application installs it at start, before any
// queue is made. Without one, outputs keep the names the queue gave them.
class OutputRenamer : public QObject
{
    Q_OBJECT
public:
    // The outputs of the queue a job belongs to, in its job order, read on the main thread.
    using QueueOutputs = std::function<QList<QUrl>()>;

    // The installed renamer, or null. Set once on the main thread at start; it lives
    // as long as the application.
    static OutputRenamer *installed();
    static void install(OutputRenamer *renamer);

    // Whether finished outputs are to be renamed now. Any thread.
    virtual bool renamesOutputs() const = 0;
    // Starts renaming a finished output; nobody waits for it. Main thread.
    virtual void startRenaming(const std::shared_ptr<Job> &job, QueueOutputs queueOutputs) = 0;

signals:
    // A job's renaming fields changed: the queues that hold it redraw.
    void jobRenamingChanged(const std::shared_ptr<Job> &job);

protected:
    using QObject::QObject;
};
