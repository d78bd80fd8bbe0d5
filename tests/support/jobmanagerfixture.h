#pragma once

#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "support/queuefixture.h"

#include <memory>

// The main queue over a queue fixture, with the jobs its tests hand it and a
// run waited for to its end.
class JobManagerFixture : public QueueFixture
{
protected:
    // runTimeoutMs: how long a run of this program's cases may take.
    explicit JobManagerFixture(int runTimeoutMs)
        : m_runTimeoutMs(runTimeoutMs)
    {
    }

    // From init: the folder, the settings store and a queue over them.
    void setUpCase();
    // From cleanup: stops a run the case left going; false when its thread did not end.
    bool tearDownCase();

    JobPtr job(const QString &input,
               const OutputType &type,
               OutputFolder folder = OutputFolder::same,
               bool removeInput = false);
    static OutputType image(ImageFormat format = ImageFormat::same);
    // An image scaled to 50 %.
    static OutputType halfSize();
    // Starts the queue; true when the run ended within the time.
    bool runToEnd() { return runToEnd(m_runTimeoutMs); }
    bool runToEnd(int timeoutMs);

    std::unique_ptr<JobManager> m_manager;

private:
    int m_runTimeoutMs;
};
