#pragma once

#include "core/settingsoptions.h"
#include "jobs/compressionhistory.h"
#include "jobs/foldermirror.h"
#include "jobs/jobrunloop.h"
#include "jobs/outputfolder.h"
#include "jobs/queuejoblist.h"
#include "jobs/runfeedback.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class Defaults;
class Job;
class QThread;
class SleepCountdown;

// The queue behind the main window; the settings that the job engine reads
// are defined in jobsettings.h. Published state changes on the main thread only, each with its signal;
// the run itself works on a worker thread.
class JobManager : public QObject, private JobRunLoop::Queue
{
    Q_OBJECT
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY isPausedChanged)
    Q_PROPERTY(bool shouldPause READ shouldPause WRITE setShouldPause NOTIFY shouldPauseChanged)
    Q_PROPERTY(double currentProgress READ currentProgress NOTIFY currentProgressChanged)

public:
    using JobPtr = std::shared_ptr<Job>;

    // The one queue of the main window, made on first use.
    static JobManager &shared();

    // A queue over its own settings store (tests); `defaults` must outlive it.
    explicit JobManager(Defaults &defaults, QObject *parent = nullptr);
    ~JobManager() override;

    Defaults &defaults() const { return m_defaults; }

    // The history of finished jobs, as stored.
    QList<CompressionHistory> compressionHistories() const;

    // --- Published run state (main thread).
    bool isRunning() const { return m_isRunning; }
    bool isPaused() const { return m_isPaused; }
    bool shouldPause() const { return m_shouldPause; }
    void setShouldPause(bool value);
    double currentProgress() const { return m_currentProgress; }
    void setCurrentProgress(double value);
    // False while the running job's length is unknown: its progress stays at 0.
    bool isProgressKnown() const { return m_isProgressKnown; }
    QList<QUrl> inputFileURLs() const { return m_inputFileURLs; }
    void setInputFileURLs(const QList<QUrl> &urls);
    QList<JobPtr> jobs() const;
    void setJobs(const QList<JobPtr> &jobs);
    void appendJobs(const QList<JobPtr> &jobs);
    // The jobs of the list that have written their output or kept their original,
    // in the order they finished: views that look for outputs on the disk look
    // at these, not at every job of a long list.
    QList<JobPtr> jobsWithOutput() const { return m_jobsWithOutput; }
    // How many jobs "Cancel all" took off the list when it stopped the last run:
    // the one it stopped and those that had not begun. 0 when the list was not cut
    // short by a cancel; back to 0 when a run starts or the list is replaced.
    int cancelledJobCount() const { return m_cancelledJobCount; }
    // 1-based position of the running (or paused-at) job.
    std::optional<int> currentIndex() const { return m_currentIndex; }
    JobPtr currentJob() const;

    // The share of the jobs before the running one, in whole percent; absent
    // while no job is current, 0 for an empty list.
    std::optional<int> overallProgressPercent() const;

    // Empties the queue while it is idle; does nothing while a run goes or is paused.
    void reset();

    // --- Mirror work planned by the main window (main thread).
    QList<FolderMirror::Pair> pendingMirrorDirectories() const { return m_pendingMirrorDirectories; }
    QList<FolderMirror::Pair> pendingMirrorCopies() const { return m_pendingMirrorCopies; }
    QList<FolderMirror::Pair> mirrorFolderDates() const { return m_mirrorFolderDates; }
    void addPendingMirrorWork(const QList<FolderMirror::Pair> &directories, const QList<FolderMirror::Pair> &copies);

    // A plan for the dropped items and the input files, or none when the output
    // folder mode is not mirror or no destination is set.
    std::optional<FolderMirror> makeFolderMirror(const QStringList &droppedItems, const QStringList &inputFiles) const;
    // Creates the pending folders and copies (blocking; called from the run's thread).
    void flushPendingMirrorWork();
    // Gives the created folders their sources' dates (blocking; from the run's thread).
    void applyMirrorFolderDates();

    // --- Control (main thread).
    // Runs the jobs in the list from the first, on a worker thread; runEnded
    // follows when the run ends or pauses. False, doing nothing, while a run
    // goes or is paused.
    bool start();
    // Continues a paused run from the first job without an output file.
    bool resume();
    // Stops the running job and ends the run; the jobs before it stay in the list.
    void cancel();
    // Waits for the worker of the current run (tests, shutdown).
    bool waitForRunThread(int timeoutMs = -1);
    // A cancelled run reads as idle at once, but its program may still be
    // stopping. Waits for that run to end, its end reported; true when no run
    // is left, false while a run goes or when the wait timed out.
    bool waitForEndingRun(int timeoutMs = 15000);

    // Starts the sleep countdown when "sleepWhenFinish" is on.
    void sleepAfterFinishIfEnabled();

    // Cancel flag of the current run; read by the loop between steps and by the process runner.
    bool isTerminated() const { return m_loop.isTerminated(); }
    const std::atomic_bool *terminationFlag() const { return m_loop.terminationFlag(); }

    // What a run of this queue hands its steps: the settings as stored now, this
    // queue's cancel flag, and its progress and job list as the places results go.
    RunContext runContext();

signals:
    void isRunningChanged(bool isRunning);
    void isPausedChanged(bool isPaused);
    void shouldPauseChanged(bool shouldPause);
    void currentProgressChanged(double progress);
    void inputFileURLsChanged();
    void jobsChanged();
    void currentJobChanged();
    void currentIndexChanged();
    // A run ended or paused; `jobs` is the list at that moment.
    void runEnded(const QList<std::shared_ptr<Job>> &jobs);
    // The UI shows these; the engine goes on without waiting.
    void alertRequested(const FailureAlert &alert);
    void sleepCountdownStarted(SleepCountdown *countdown);

protected:
    void setRunning(bool value);
    void setPaused(bool value);
    // Before the progress that follows: views read it when that changes.
    void setProgressKnown(bool known) { m_isProgressKnown = known; }
    void setCurrentJob(const JobPtr &job, std::optional<int> index);

    // Runs on the main thread and waits for it (the mirror work's hops).
    void onMainThread(const std::function<void()> &work);

    void finishRun();
    void launchRun(int startIndex);
    static QString statusPath(const Job &job);

    // What the run loop asks of this queue.
    std::pair<JobPtr, int> takeNextJob(TakenJobs &taken) override;
    void releaseJob(const JobPtr &job, int index) override;
    QList<JobPtr> jobsBefore(int index) const override;
    void runStarted() override;
    bool beginJob(const JobPtr &job, int index) override;
    void jobDone(const JobPtr &job, bool cancelled) override;
    void beforeFirstJob() override;
    void afterLastJob() override;
    void loopEnded() override;

private:
    Defaults &m_defaults;

    bool m_isRunning = false;
    bool m_isPaused = false;
    bool m_shouldPause = false;
    double m_currentProgress = 0;
    bool m_isProgressKnown = true;
    QList<QUrl> m_inputFileURLs;
    mutable QMutex m_jobsMutex; // guards m_jobs, m_currentJob and m_takenJob: the loop re-reads them from its thread
    QueueJobList m_jobs;
    QList<JobPtr> m_jobsWithOutput; // main thread only
    JobPtr m_currentJob;
    JobPtr m_takenJob; // the job the run loop holds, from taking it off the list until it is done with it
    std::optional<int> m_currentIndex;
    int m_cancelledJobCount = 0; // main thread only

    // Main thread only; the file work gets copies.
    QList<FolderMirror::Pair> m_pendingMirrorDirectories;
    QList<FolderMirror::Pair> m_pendingMirrorCopies;
    QList<FolderMirror::Pair> m_mirrorFolderDates;

    JobRunLoop m_loop; // the run's worker, cancel flag and context
    // The folders the current run (with its resumptions) has cleared of left-over partial files.
    std::shared_ptr<StalePartialSweep> m_partialSweep = std::make_shared<StalePartialSweep>();
};
