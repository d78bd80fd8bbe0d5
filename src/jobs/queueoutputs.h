#pragma once

#include "jobs/job.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

// The jobs of the queues, asked for at the moment a file turns up, so that
// what the queues write (or have planned, or renamed) is never taken for a
// new file to compress.
class QueueOutputs
{
public:
    // A queue's current jobs.
    using JobSource = std::function<QList<JobPtr>()>;

    void add(JobSource source);
    // Every job's output as planned, as written and as renamed afterwards.
    QSet<QString> paths() const;

private:
    QList<JobSource> m_sources;
};
