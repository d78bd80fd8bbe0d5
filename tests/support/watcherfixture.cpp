/*
 * Drives a Watcher through one test case at a time. Rules are stored and read back before
 * monitoring starts, the job sink appends each hand-off to m_batches as one batch, and the
 * collecting methods wait for hand-offs to stop, then flatten the batches in order. setUpCase has
 * to run before start, because it creates the watcher and attaches the sink. Batches stay until
 * the next setUpCase, so a second collection in the same case returns the earlier jobs again.
 */
#include "support/watcherfixture.h"

#include "ai/airenamingmanager.h"
#include "monitoring/watchsettingstore.h"
#include "platform/defaults.h"
#include "support/fixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

void WatcherFixture::setUpProgram()
{
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    Fixtures::setToolPaths(Defaults::shared());
    // As the application does at start: finished outputs go to the AI renaming.
    OutputRenamer::install(&AIRenamingManager::shared());
}

void WatcherFixture::setUpCase()
{
    // The number keeps cases apart inside the one temporary folder: "in" becomes case1/in, then
    // case2/in.
    ++m_case;
    m_batches.clear();
    m_queueJobs.clear();
    Defaults::shared().remove("outputFileNameFormat");
    m_watcher = std::make_unique<Watcher>(Defaults::shared());
    m_watcher->setJobSink([this](const QList<JobPtr> &jobs) { m_batches << jobs; });
    // The list is read at each call, so a test can change m_queueJobs after set-up.
    m_watcher->addOutputSource([this] { return m_queueJobs; });
}

QString WatcherFixture::folder(const QString &name)
{
    const QString path = m_dir.filePath(QString("case%1/%2").arg(m_case).arg(name));
    QDir().mkpath(path);
    return path;
}

void WatcherFixture::start(const QList<WatchSetting> &rules)
{
    WatchSettingStore::write(Defaults::shared(), rules);
    QSignalSpy started(m_watcher.get(), &Watcher::monitoringStarted);
    m_watcher->startMonitoring(WatchSettingStore::read(Defaults::shared()));
    // A failure here returns from this helper only; the calling test goes on.
    QVERIFY(started.wait(10000));
}

QList<JobPtr> WatcherFixture::collect(int firstMs, int quietMs)
{
    QSignalSpy dispatched(m_watcher.get(), &Watcher::jobsDispatched);
    // The spy counts from its creation, so batches that came earlier must be looked for in
    // m_batches.
    if (m_batches.isEmpty())
        dispatched.wait(firstMs);
    // Each hand-off restarts the quiet time: with 2500 ms, hand-offs at 0 s and 2 s end the wait
    // at 4.5 s.
    while (dispatched.wait(quietMs)) { }
    QList<JobPtr> all;
    for (const QList<JobPtr> &batch : std::as_const(m_batches))
        all << batch;
    return all;
}

QList<JobPtr> WatcherFixture::collectAtLeast(int count, int quietMs)
{
    QSignalSpy dispatched(m_watcher.get(), &Watcher::jobsDispatched);
    const auto handedOn = [this] {
        qsizetype jobs = 0;
        for (const QList<JobPtr> &batch : std::as_const(m_batches))
            jobs += batch.size();
        return jobs;
    };
    const QDeadlineTimer deadline(120000);
    // The count covers jobs, not batches, and includes those handed on before this call.
    while (handedOn() < count && !deadline.hasExpired())
        dispatched.wait(1000);
    while (dispatched.wait(quietMs)) { }
    QList<JobPtr> all;
    for (const QList<JobPtr> &batch : std::as_const(m_batches))
        all << batch;
    return all;
}

WatchSetting WatcherFixture::ruleFor(const QString &folder, WatchSetting::FileType type)
{
    WatchSetting rule;
    rule.folder = folder;
    rule.fileType = type;
    return rule;
}

QStringList WatcherFixture::inputNames(const QList<JobPtr> &jobs)
{
    QStringList names;
    for (const JobPtr &job : jobs)
        names << QFileInfo(job->inputFileURL().toLocalFile()).fileName();
    names.sort();
    return names;
}
