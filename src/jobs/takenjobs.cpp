#include "jobs/takenjobs.h"

TakenJobs::TakenJobs(const QList<JobPtr> &before)
{
    m_taken.reserve(before.size());
    for (const JobPtr &job : before)
        take(job);
}

bool TakenJobs::take(const JobPtr &job)
{
    if (m_taken.contains(job.get()))
        return false;
    m_taken.insert(job.get());
    m_held.append(job);
    return true;
}

std::pair<TakenJobs::JobPtr, int> TakenJobs::takeNext(const QList<JobPtr> &list, quint64 listVersion)
{
    // Removed, replaced or reordered entries: what lies before the old place is no longer known to be taken.
    if (m_listVersion != listVersion) {
        m_listVersion = listVersion;
        m_searchFrom = 0;
    }
    for (qsizetype i = m_searchFrom; i < list.size(); ++i) {
        ++m_examined;
        const JobPtr &job = list.at(i);
        if (take(job)) {
            m_searchFrom = i + 1;
            return {job, int(i)};
        }
    }
    m_searchFrom = list.size();
    return {nullptr, -1};
}
