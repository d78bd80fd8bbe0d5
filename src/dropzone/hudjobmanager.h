#pragma once

#include "jobs/job.h"
#include "jobs/jobrunloop.h"
#include "jobs/queuejoblist.h"
#include "jobs/runfeedback.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>

#include <optional>

class Defaults;
class SleepCountdown;

// The second job queue: runs what arrives from outside the main window (files
// opened with the program, "open" links, watched folders) beside the main
// window's queue, on a run loop of its own with the same steps and settings.
// Its jobs count in the same statistics and history. Published state changes
// on the main thread only, each followed by stateChanged.
class HUDJobManager : public QObject, private JobRunLoop::Queue
{
    Q_OBJECT
public:
    // The one heads-up queue of the process, over the shared settings.
    static HUDJobManager &shared();

    // A queue over its own settings store (tests); `defaults` must outlive it.
    explicit HUDJobManager(Defaults &defaults, QObject *parent = nullptr);
    ~HUDJobManager() override;

    // --- Published state (main thread).
    bool isRunning() const { return m_isRunning; }
    // The jobs of the current or the last run, in processing order.
    QList<JobPtr> jobs() const;
    // 1-based position of the running job in jobs(); absent outside a run.
    std::optional<int> currentIndex() const { return m_currentIndex; }
    JobPtr currentJob() const { return m_currentJob; }
    // 0...1: the running video's or GIF's own progress, else the job's place in the list.
    double currentProgress() const { return m_currentProgress; }
    // False while the running video's length is unknown: its progress stays at 0.
    bool isProgressKnown() const { return m_isProgressKnown; }
    // Whether an output of the list is being renamed by the AI service now.
    bool isAIRenaming() const;

    // --- Control (main thread).
    // A producer's batch. Joins a run that is going (also one whose loop has
    // already looked at its list for the last time: no batch is lost);
    // otherwise it replaces the list of the last run and starts a new run.
    // True when it starts a new run (one handed over while a cancelled run
    // ends starts right after that run).
    bool handOver(const QList<JobPtr> &jobs);
    // Stops the run: the running job's program ends and its unfinished output
    // goes; the jobs after it are dropped unprocessed. Only during a run.
    void cancel();
    // Gives the single output of a finished one-job run a new base name (the
    // extension stays), never replacing a file. True when the file moved.
    bool renameOutput(const QString &newName);

    // Waits, serving the event loop, until no run is going (tests, shutdown).
    bool waitUntilIdle(int timeoutMs);

    static constexpr int maxNameLength = 100;

signals:
    // Any published value changed.
    void stateChanged();
    void isRunningChanged(bool isRunning);
    // A job's steps are done (also those of a cancelled job).
    void jobFinished(const JobPtr &job);
    void runFinished(const QList<JobPtr> &jobs);
    void outputRenamed(const QString &oldPath, const QString &newPath);
    // The UI shows these; the queue goes on without waiting.
    void alertRequested(const FailureAlert &alert);
    void sleepCountdownStarted(SleepCountdown *countdown);

private:
    // What the run loop asks of this queue.
    std::pair<JobPtr, int> takeNextJob(TakenJobs &taken) override;
    void releaseJob(const JobPtr &job, int index) override;
    QList<JobPtr> jobsBefore(int index) const override;
    void runStarted() override;
    bool beginJob(const JobPtr &job, int index) override;
    void jobDone(const JobPtr &job, bool cancelled) override;
    void loopEnded() override;

    void startLoop(int startIndex);
    void loopFinished();
    void finishRun();
    void postRunFeedback(bool cancelled);
    // Puts outputs on the clipboard and marks that change as seen by the clipboard watcher.
    void writeToClipboard(const QList<QUrl> &urls);
    void setRunning(bool running);
    void replaceJobs(const QList<JobPtr> &jobs);
    void aiRenamingChanged(const JobPtr &job);

    Defaults &m_defaults;

    bool m_isRunning = false;
    bool m_isTerminated = false;
    mutable QMutex m_jobsMutex; // guards m_jobs: the loop reads the list from its thread
    QueueJobList m_jobs;
    QSet<const Job *> m_aiRenaming; // main thread only; the jobs of the list being renamed now
    QList<JobPtr> m_waiting; // handed over while a cancelled run was ending: the next run
    QSet<Job *> m_begun; // jobs of this run whose processing has started
    // The folders this run has cleared of left-over partial files, over all its loops.
    std::shared_ptr<StalePartialSweep> m_partialSweep = std::make_shared<StalePartialSweep>();
    JobPtr m_currentJob;
    std::optional<int> m_currentIndex;
    double m_currentProgress = 0;
    bool m_isProgressKnown = true;

    JobRunLoop m_loop; // last: it calls back into the fields above
};
