/*
 * Gathers jobs until a single-shot timer runs out, then passes them on through a queued call that
 * first checks whether a hold or drop came in between.
 */
#include "monitoring/jobcollector.h"

JobCollector::JobCollector(int quietMs, QObject *parent)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMs);
    connect(&m_quiet, &QTimer::timeout, this, &JobCollector::quietIntervalPassed);
}

void JobCollector::add(const QList<JobPtr> &jobs)
{
    if (jobs.isEmpty())
        return;
    m_jobs.append(jobs);
    if (!m_held)
        m_quiet.start();
}

void JobCollector::hold()
{
    m_held = true;
    ++m_generation;
    m_quiet.stop();
}

void JobCollector::resume()
{
    m_held = false;
    if (!m_jobs.isEmpty())
        m_quiet.start();
}

QList<JobPtr> JobCollector::drop()
{
    ++m_generation;
    m_quiet.stop();
    return std::exchange(m_jobs, {});
}

void JobCollector::quietIntervalPassed()
{
    // Jobs added between a timeout and its queued call leave with that batch, so the timer they
    // restarted can find nothing here.
    if (m_jobs.isEmpty())
        return;
    // Jobs whose building ended in the same moment are still on their way through
    // the event loop: they join this batch.
    const int generation = m_generation;
    QMetaObject::invokeMethod(
        this, [this, generation] { handOn(generation); }, Qt::QueuedConnection);
}

void JobCollector::handOn(int generation)
{
    // A call posted at generation 4 finds 5 after hold(); the jobs stay for resume().
    if (generation != m_generation || m_jobs.isEmpty())
        return;
    emit batchReady(std::exchange(m_jobs, {}));
}
