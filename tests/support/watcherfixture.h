#pragma once

#include "jobs/job.h"
#include "monitoring/watcher.h"
#include "monitoring/watchsetting.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The watched-folder manager over real inotify events in temporary folders, its
// hand-offs collected, shared by the programs that each take a group of its cases.
class WatcherFixture
{
protected:
    // From initTestCase: the tools named, and finished outputs handed to the AI renaming as the application does.
    static void setUpProgram();
    // From init: a fresh manager whose hand-offs are collected, over a fake queue.
    void setUpCase();
    // From cleanup.
    void tearDownCase() { m_watcher.reset(); }

    // Starts monitoring these rules (stored first) and waits until the folders are watched.
    void start(const QList<WatchSetting> &rules);
    // Every job handed on until `quietMs` pass without a hand-off (first waiting up to `firstMs`).
    QList<JobPtr> collect(int firstMs = 8000, int quietMs = 2500);
    // Every job handed on once at least `count` came (or two minutes passed),
    // then until `quietMs` pass without another: a video's probe on a busy
    // machine may take longer than the usual quiet time.
    QList<JobPtr> collectAtLeast(int count, int quietMs = 2500);
    // A folder of the case's own.
    QString folder(const QString &name);

    static WatchSetting ruleFor(const QString &folder, WatchSetting::FileType type = WatchSetting::FileType::all);
    // The file names of the jobs' inputs, sorted.
    static QStringList inputNames(const QList<JobPtr> &jobs);

    QTemporaryDir m_dir;
    std::unique_ptr<Watcher> m_watcher;
    QList<QList<JobPtr>> m_batches;
    QList<JobPtr> m_queueJobs; // what a fake queue holds
    int m_case = 0;
};
