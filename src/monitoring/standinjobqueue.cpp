#include "monitoring/standinjobqueue.h"

#include "jobs/jobmanager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

StandInJobQueue::StandInJobQueue(Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_queue(std::make_unique<JobManager>(defaults))
{
    connect(m_queue.get(), &JobManager::runEnded, this, [this](const QList<JobPtr> &jobs) {
        // Appended after the loop's last look: never processed.
        for (const JobPtr &job : jobs) {
            if (job->totalTime() == 0 && !job->error() && !m_waiting.contains(job))
                m_waiting.append(job);
        }
        startWaiting();
    });
}

StandInJobQueue::~StandInJobQueue()
{
    if (!m_queue->isRunning())
        return;
    m_queue->cancel();
    // The run's thread hops to this thread while it ends, so this thread keeps serving it meanwhile.
    QDeadlineTimer deadline(30000);
    while (!m_queue->waitForRunThread(20) && !deadline.hasExpired())
        QCoreApplication::processEvents();
    if (!m_queue->waitForRunThread(0))
        (void)m_queue.release(); // still running: leaving it is safer than deleting it under its thread
}

QList<JobPtr> StandInJobQueue::jobs() const
{
    return m_queue->jobs() + m_waiting;
}

void StandInJobQueue::take(const QList<JobPtr> &jobs)
{
    if (jobs.isEmpty())
        return;
    if (m_queue->isRunning()) {
        m_queue->appendJobs(jobs);
        return;
    }
    m_waiting.append(jobs);
    startWaiting();
}

void StandInJobQueue::startWaiting()
{
    if (m_waiting.isEmpty() || m_queue->isRunning())
        return;
    m_queue->setJobs(m_waiting);
    // Refused while the last run's thread is still ending; runEnded comes next and tries again.
    if (m_queue->start())
        m_waiting.clear();
}
