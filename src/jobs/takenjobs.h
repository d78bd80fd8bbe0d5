#pragma once

#include <QList>
#include <QSet>

#include <memory>
#include <optional>
#include <utility>

class Job;

// The jobs a run has taken off its queue's list, and where to look for the next.
// The list can change under a run (jobs removed, or appended during the run), so
// the next job is the first one not yet taken, not the next position. Taken jobs
// are held, so no new job can reuse the address of a removed one. While the list
// has only grown at its end, the search goes on from the last job found: taking
// every job of a list costs work in proportion to its length, not its square.
class TakenJobs
{
public:
    using JobPtr = std::shared_ptr<Job>;

    // `before`: jobs that count as taken already (a resumed run's finished ones).
    explicit TakenJobs(const QList<JobPtr> &before = {});

    // Under the queue's list lock: takes the first job of `list` not yet taken and
    // gives it with its index; no job at the end of the list. `listVersion` is the
    // queue's count of the list's changes other than appending.
    std::pair<JobPtr, int> takeNext(const QList<JobPtr> &list, quint64 listVersion);

    bool contains(const JobPtr &job) const { return m_taken.contains(job.get()); }
    // How many list entries the searches have looked at so far.
    qint64 entriesExamined() const { return m_examined; }

private:
    // False when the job was taken already.
    bool take(const JobPtr &job);

    // Looked up by address, held in a flat list: a long run's end frees no node per job.
    QSet<const Job *> m_taken;
    QList<JobPtr> m_held;
    qsizetype m_searchFrom = 0; // every entry before it is taken, while the list version holds
    std::optional<quint64> m_listVersion; // the version m_searchFrom belongs to; none before the first search
    qint64 m_examined = 0;
};
