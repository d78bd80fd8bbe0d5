#pragma once

#include "jobs/takenjobs.h"

#include <QList>
#include <QSet>

#include <memory>
#include <utility>

class Job;

// A queue's job list with what is asked of it for every job, answered without
// walking the list: whether a job is in it (renaming events, the loop's release
// of a job), and the next job for the run loop. Not locked itself: the queue
// guards it with its own list lock.
class QueueJobList
{
public:
    using JobPtr = std::shared_ptr<Job>;

    const QList<JobPtr> &jobs() const { return m_jobs; }
    qsizetype size() const { return m_jobs.size(); }

    // A new list: the run loop looks for its next job from the start again.
    void replace(const QList<JobPtr> &jobs);
    // Keeps what the run loop knows: the jobs before its place are still taken.
    void append(const QList<JobPtr> &jobs);

    bool contains(const Job *job) const { return job && m_members.contains(job); }
    bool contains(const JobPtr &job) const { return contains(job.get()); }
    // Whether `job` is still in the list; `index` is where it was last seen.
    bool holds(const JobPtr &job, qsizetype index) const;

    // The first job not in `taken`, now in it, with its index; no job at the end.
    std::pair<JobPtr, int> takeNext(TakenJobs &taken) const { return taken.takeNext(m_jobs, m_version); }

private:
    void addMembers(const QList<JobPtr> &jobs);

    QList<JobPtr> m_jobs;
    QSet<const Job *> m_members; // the jobs of m_jobs; jobs leave only when the whole list is replaced
    quint64 m_version = 0; // counts the changes to m_jobs other than appending
};
