#pragma once

#include "jobs/runcontext.h"
#include "jobs/takenjobs.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

class Job;
class QThread;

// The run loop of a queue: takes the queue's jobs one after another on a worker
// thread and runs each job's steps with the run's context. The loop holds the
// state of one run (its worker, its cancel flag and its context); the job list
// and what views see stay with the queue, reached through Queue. Each queue
// has its own loop, so two queues can run at once; the computer is kept awake
// while any of them runs (the idle-sleep lock is counted).
class JobRunLoop
{
public:
    using JobPtr = std::shared_ptr<Job>;

    // What the loop asks of its queue.
    class Queue
    {
    public:
        virtual ~Queue() = default;
        // Any thread: the first job of the list that is not in `taken` (see
        // TakenJobs::takeNext), with its index, now held by the loop; no job at
        // the end of the list.
        virtual std::pair<JobPtr, int> takeNextJob(TakenJobs &taken) = 0;
        // Any thread: the loop is done with a job it took at `index`.
        virtual void releaseJob(const JobPtr &job, int index) = 0;
        // Any thread: the jobs before `index` (a resumed run counts them as done).
        virtual QList<JobPtr> jobsBefore(int index) const = 0;
        // Main thread: the run's worker is up.
        virtual void runStarted() = 0;
        // Main thread: before the job's steps; false pauses the run there.
        virtual bool beginJob(const JobPtr &job, int index) = 0;
        // Main thread: the job's steps are done, or it was cancelled.
        virtual void jobDone(const JobPtr &job, bool cancelled) = 0;
        // Worker thread: before the first job, and after the last one.
        virtual void beforeFirstJob() { }
        virtual void afterLastJob() { }
        // Main thread: the loop ends (a pause ends it too).
        virtual void loopEnded() = 0;
    };

    // `mainThread` is the object on whose thread the queue's calls run; both outlive the loop.
    JobRunLoop(Queue &queue, QObject &mainThread);
    ~JobRunLoop();

    JobRunLoop(const JobRunLoop &) = delete;
    JobRunLoop &operator=(const JobRunLoop &) = delete;

    // Main thread: runs the queue's jobs from `startIndex` on a new worker;
    // `ended` follows on the main thread once the worker is gone.
    void start(int startIndex, RunContext context, std::function<void()> ended);
    bool hasWorker() const { return m_worker != nullptr; }
    // Main thread: waits for the worker; the loop's own calls to the main thread
    // are served meanwhile, so waiting there during a run cannot deadlock.
    bool wait(int timeoutMs = -1);

    // Set by a cancel on the main thread; read between steps and by the running program.
    void cancel() { m_isTerminated = true; }
    bool isTerminated() const { return m_isTerminated.load(); }
    const std::atomic_bool *terminationFlag() const { return &m_isTerminated; }

    // The running job's partial output, unless it is a user's file.
    static void removePartialOutput(const JobPtr &job);

private:
    void run(int startIndex);
    void runSteps(const JobPtr &job);
    void onMainThread(const std::function<void()> &work);

    Queue &m_queue;
    QObject &m_mainThread;
    RunContext m_context; // written by start() before the worker exists, then read by the worker only
    std::atomic_bool m_isTerminated = false; // set by cancel on the main thread, read by the loop
    QThread *m_worker = nullptr; // main thread only; the thread of the current run
};
