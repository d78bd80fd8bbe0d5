/*
 * Keeps the list and a set of its non-null job pointers in step, so that membership is a hash
 * lookup.
 */
#include "jobs/queuejoblist.h"

void QueueJobList::replace(const QList<JobPtr> &jobs)
{
    m_jobs = jobs;
    m_members.clear();
    addMembers(jobs);
    ++m_version;
}

void QueueJobList::append(const QList<JobPtr> &jobs)
{
    m_jobs.append(jobs);
    addMembers(jobs);
}

void QueueJobList::addMembers(const QList<JobPtr> &jobs)
{
    m_members.reserve(m_members.size() + jobs.size());
    for (const JobPtr &job : jobs) {
        if (job)
            m_members.insert(job.get());
    }
}

bool QueueJobList::holds(const JobPtr &job, qsizetype index) const
{
    // The set finds a job whose index has changed.
    return m_jobs.value(index) == job || contains(job);
}
