#pragma once

// The real queue driven as the window drives it, for benchmarks that sweep files
// through it one job at a time.
#include "jobs/jobmanager.h"

#include <QEventLoop>

namespace BenchQueue {

// Runs the manager's jobs until their run ends and its thread is done; false when
// the run could not start.
inline bool runToEnd(JobManager &manager)
{
    QEventLoop loop;
    QObject::connect(&manager, &JobManager::runEnded, &loop, &QEventLoop::quit);
    if (!manager.start())
        return false;
    loop.exec();
    manager.waitForRunThread();
    return true;
}

} // namespace BenchQueue
