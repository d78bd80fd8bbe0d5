#pragma once

#include "jobs/job.h"
#include "jobs/runfeedback.h"

#include <QList>
#include <QObject>
#include <QSet>

#include <memory>
#include <optional>

class Defaults;
class JobManager;
class SleepCountdown;

// The second job queue: runs what arrives from outside the main window (files
// opened with the program, "open" links, watched folders) beside the main
// window's queue, with its own list and state, on the same engine and
// settings. Its jobs count in the same statistics and history. Published
// state changes on the main thread only, each followed by stateChanged.
class HUDJobManager : public QObject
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
    QList<JobPtr> jobs() const { return m_jobs; }
    // 1-based position of the running job in jobs(); absent outside a run.
    std::optional<int> currentIndex() const { return m_currentIndex; }
    JobPtr currentJob() const { return m_currentJob; }
    // 0...1: the running video's or GIF's own progress, else the job's place in the list.
    double currentProgress() const { return m_currentProgress; }
    // Whether an output of the list is being renamed by the AI service now.
    bool isAIRenaming() const;

    // --- Control (main thread).
    // A producer's batch. Joins a run that is going (also one that is just
    // ending: no batch is lost); otherwise it replaces the list of the last run
    // and starts a new run. True when it starts a new run (one handed over
    // while a cancelled run ends starts right after that run).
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
    void runFinished(const QList<JobPtr> &jobs);
    void outputRenamed(const QString &oldPath, const QString &newPath);
    // The UI shows these; the queue goes on without waiting.
    void alertRequested(const FailureAlert &alert);
    void sleepCountdownStarted(SleepCountdown *countdown);

private:
    void startEngine(const QList<JobPtr> &jobs);
    void engineJobBegan();
    void engineRunEnded();
    void finishRun();
    // At the end of a run, when a job or the settings ask for it.
    void writeOutputsToClipboard();
    void writeToClipboard(const QList<QUrl> &urls);
    void setRunning(bool running);

    Defaults &m_defaults;
    // The engine that runs the jobs: a queue of the main queue's kind, with
    // its own list, worker and cancel flag.
    std::unique_ptr<JobManager> m_engine;

    bool m_isRunning = false;
    bool m_isTerminated = false;
    QList<JobPtr> m_jobs;
    QList<JobPtr> m_waiting; // handed over while a cancelled run was ending: the next run
    QSet<Job *> m_begun; // jobs of this run whose processing has started
    JobPtr m_currentJob;
    std::optional<int> m_currentIndex;
    double m_currentProgress = 0;
};
