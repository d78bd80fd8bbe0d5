/*
 * Asks each source again on every paths() call, so the result follows the queues as they are then;
 * equal paths merge in the set.
 */
#include "jobs/queueoutputs.h"

void QueueOutputs::add(JobSource source)
{
    m_sources.append(std::move(source));
}

QSet<QString> QueueOutputs::paths() const
{
    QSet<QString> paths;
    for (const JobSource &source : m_sources) {
        for (const JobPtr &job : source()) {
            paths.insert(job->outputFileURL().toLocalFile());
            paths.insert(job->originalOutputURL().toLocalFile());
            paths.insert(job->targetOutputURL().toLocalFile());
        }
    }
    return paths;
}
