#pragma once

#include "jobs/job.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

// Collects jobs that come in bursts (files settling in a watched folder, a
// copied list built a chunk at a time, drops) and hands them on together once
// none has come for a quiet interval. Each new job starts the interval again.
// The batch is handed on from the event loop, after whatever else waits there
// at the end of the interval. Main thread.
class JobCollector : public QObject
{
    Q_OBJECT
public:
    // Where the owners of a collector send its batches.
    using JobSink = std::function<void(const QList<JobPtr> &jobs)>;

    explicit JobCollector(int quietMs, QObject *parent = nullptr);

    // Adds jobs to the batch, after those already waiting, and starts the quiet
    // interval again (unless held). Nothing happens for none.
    void add(const QList<JobPtr> &jobs);

    // While held, jobs are kept but not handed on. Resuming starts the quiet
    // interval when jobs are waiting.
    void hold();
    void resume();
    bool isHeld() const { return m_held; }

    // The jobs waiting, in the order they came.
    const QList<JobPtr> &collected() const { return m_jobs; }
    // Takes the waiting jobs away: none of them is handed on.
    QList<JobPtr> drop();

signals:
    // The jobs collected since the last hand-off, in the order they came; never empty.
    void batchReady(const QList<JobPtr> &jobs);

private:
    void quietIntervalPassed();
    void handOn(int generation);

    QTimer m_quiet;
    QList<JobPtr> m_jobs;
    bool m_held = false;
    // Counts holds and drops: a hand-off posted before one of them is void.
    int m_generation = 0;
};
