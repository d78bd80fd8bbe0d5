#pragma once

#include "jobs/job.h"
#include "jobs/jobmanager.h"

#include <QFile>
#include <QUrl>

// The real main queue with its published run state set by hand, so that a
// view can be shown each moment of a run (the third of twelve jobs, paused
// after the current file, …) without waiting for tools to reach it.
class StagedJobQueue : public JobManager
{
public:
    using JobManager::JobManager;
    using JobManager::setCurrentJob;
    using JobManager::setPaused;
    using JobManager::setProgressKnown;
    using JobManager::setRunning;

    // A job for an existing (possibly empty) file; images by default.
    static JobPtr jobFor(const QString &path, const OutputType &type = OutputType::Image {})
    {
        return Job::create(QUrl::fromLocalFile(path), type, OutputFolder::same, QString(), QStringLiteral("compressed"),
                           QStringLiteral("-out"), false);
    }

    static void touch(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
};
