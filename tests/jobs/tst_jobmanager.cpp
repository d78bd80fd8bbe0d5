/*
 * Checks the bookkeeping of JobManager without running a job: reading settings, the overall
 * percentage, reset, folder mirroring and redraws after renames. StateJobManager lets the tests
 * set running, paused and current-job states by hand, and null job pointers stand in where only
 * the number of jobs counts. Settings live in a fresh temporary folder for each case.
 * FileStatusStore::shared() and the installed OutputRenamer are shared by the whole process, so
 * the tests that touch them leave them cleared.
 */
#include "jobs/filestatusstore.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "jobs/outputrenamer.h"
#include "platform/defaults.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Opens the state setters that only the run loop uses.
class StateJobManager : public JobManager
{
public:
    using JobManager::JobManager;
    using JobManager::setCurrentJob;
    using JobManager::setPaused;
    using JobManager::setRunning;
};

// Stands in for the renaming the application installs; only its signal is used.
class SignalOnlyRenamer : public OutputRenamer
{
public:
    // With no renaming and an empty startRenaming, jobRenamingChanged comes only when a test emits
    // it.
    bool renamesOutputs() const override { return false; }
    void startRenaming(const std::shared_ptr<Job> &, QueueOutputs) override { }
};

using Reader = std::function<QVariant(const Defaults &)>;
// Lets a std::function be kept in a QTest column. Each row brings its own reader that returns a
// QVariant, so one test body covers settings of different types.
Q_DECLARE_METATYPE(Reader)

class TestJobManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void storedSettingsAreRead_data();
    void storedSettingsAreRead();
    void overallProgress_data();
    void overallProgress();
    void resetRules();
    void mirrorPlanOnlyInMirrorMode();
    void pendingMirrorWorkIsTakenOnce();
    void renamingOfOwnJobsRedraws_data();
    void renamingOfOwnJobsRedraws();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
};

void TestJobManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
}

void TestJobManager::storedSettingsAreRead_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QVariant>("expected");
    // The setting's key in the file differs from its field name in JobSettings. This row and the
    // next pin that down: the value is found under the stored key, while the same value under the
    // field name is ignored and the default false is read.
    QTest::newRow("clipboard switch under its own key")
        << "copyOutputFilesToClipboard" << QVariant(true)
        << Reader([](const Defaults &d) { return JobSettings::copyCompressedFilesToClipboard.value(d); })
        << QVariant(true);
    QTest::newRow("field name is not the key")
        << "copyCompressedFilesToClipboard" << QVariant(true)
        << Reader([](const Defaults &d) { return JobSettings::copyCompressedFilesToClipboard.value(d); })
        << QVariant(false);
    QTest::newRow("codec") << "encodingCodec" << QVariant("libx265")
                           << Reader([](const Defaults &d) { return rawValue(JobSettings::encodingCodec.value(d)); })
                           << QVariant("libx265");
    // Text that matches no codec must not fail or pass through; it falls back to libx264.
    QTest::newRow("unknown codec text reads as default")
        << "encodingCodec" << QVariant("h264")
        << Reader([](const Defaults &d) { return rawValue(JobSettings::encodingCodec.value(d)); })
        << QVariant("libx264");
    // The stored text is "thirdty" and has to be matched letter for letter; only the title shown
    // for it is "30".
    QTest::newRow("fps stored spelling") << "targetVideoFPS" << QVariant("thirdty") << Reader([](const Defaults &d) {
        return title(JobSettings::targetVideoFPS.value(d));
    }) << QVariant("30");
    QTest::newRow("core count") << "coreCount" << QVariant("4")
                                << Reader([](const Defaults &d) { return rawValue(JobSettings::coreCount.value(d)); })
                                << QVariant("4");
    // Five billion exceeds the 32-bit limit of 2,147,483,647, so the counter has to stay 64 bits
    // wide from storing to reading.
    QTest::newRow("big counter") << "sizeReduced" << QVariant(qint64(5'000'000'000))
                                 << Reader([](const Defaults &d) { return JobSettings::sizeReduced.value(d); })
                                 << QVariant(qint64(5'000'000'000));
}

void TestJobManager::storedSettingsAreRead()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(Reader, read);
    QFETCH(QVariant, expected);
    m_defaults->setValue(key, stored);
    // The value has to be in the file before a second store opens it.
    m_defaults->sync();
    // Through a fresh store: values come back as text, as after a restart.
    Defaults reopened(m_defaults->fileName());
    QCOMPARE(read(reopened), expected);
}

// The index counts from 1, and only jobs before the current one count as done. The third of 8
// gives 2 * 100 / 8 = 25, and the third of 3 gives 200 / 3, cut to 66 rather than rounded to 67.
// An empty list must give 0 instead of dividing by zero.
void TestJobManager::overallProgress_data()
{
    QTest::addColumn<int>("jobCount");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("3 of 8") << 8 << 3 << 25;
    QTest::newRow("first") << 5 << 1 << 0;
    QTest::newRow("truncated") << 3 << 3 << 66;
    QTest::newRow("empty list") << 0 << 1 << 0;
}

void TestJobManager::overallProgress()
{
    QFETCH(int, jobCount);
    QFETCH(int, index);
    QFETCH(int, expected);
    StateJobManager manager(*m_defaults);
    // Without a current index there is no percentage at all, which is different from 0 percent.
    QCOMPARE(manager.overallProgressPercent(), std::nullopt);
    // This makes jobCount null pointers; the percentage needs only the length of the list.
    manager.setJobs(QList<JobManager::JobPtr>(jobCount));
    manager.setCurrentJob(nullptr, index);
    QCOMPARE(manager.overallProgressPercent(), std::optional<int>(expected));
}

void TestJobManager::resetRules()
{
    StateJobManager manager(*m_defaults);
    // Gives every value that reset clears something to lose, so the same checks mean something
    // both while running and when idle. The job pointer itself stays null, and only its index is
    // set.
    auto fill = [&] {
        manager.setInputFileURLs({QUrl::fromLocalFile("/in/a.png")});
        manager.setJobs(QList<JobManager::JobPtr>(2));
        manager.setCurrentJob(nullptr, 2);
        manager.setCurrentProgress(0.5);
        manager.addPendingMirrorWork({{"/a", "/b"}}, {{"/a/x", "/b/x"}});
    };
    fill();
    FileStatusStore::shared().setStatus("/in/a.png", FileStatus::compressed("1%"));

    // Running (also paused): nothing changes.
    manager.setRunning(true);
    manager.setPaused(true);
    manager.reset();
    QCOMPARE(manager.jobs().size(), 2);
    QCOMPARE(manager.currentIndex(), std::optional<int>(2));
    QCOMPARE(manager.pendingMirrorCopies().size(), 1);
    // Clearing the status store is a queued task, so a wrongly queued one gets its chance to run
    // before the store is checked.
    QCoreApplication::processEvents();
    QCOMPARE(FileStatusStore::shared().statuses().size(), 1);

    // Idle: everything empties; the pause flags stay as they are.
    manager.setRunning(false);
    manager.setShouldPause(true);
    manager.reset();
    QVERIFY(manager.jobs().isEmpty());
    QVERIFY(manager.inputFileURLs().isEmpty());
    QCOMPARE(manager.currentIndex(), std::nullopt);
    QCOMPARE(manager.currentJob(), nullptr);
    QCOMPARE(manager.currentProgress(), 0.0);
    QVERIFY(manager.pendingMirrorDirectories().isEmpty());
    QVERIFY(manager.pendingMirrorCopies().isEmpty());
    QVERIFY(manager.isPaused());
    QVERIFY(manager.shouldPause());
    // The store is cleared by a task behind the current work.
    QCOMPARE(FileStatusStore::shared().statuses().size(), 1);
    // Runs the event loop until the queued task has emptied the store, which also keeps this
    // status from leaking into later tests.
    QTRY_COMPARE(FileStatusStore::shared().statuses().size(), 0);
}

void TestJobManager::mirrorPlanOnlyInMirrorMode()
{
    QTemporaryDir tree;
    QDir().mkpath(tree.filePath("A/Photos"));
    QDir().mkpath(tree.filePath("D"));
    // One manager serves all three calls, so the plan must follow the settings as they are at each
    // call, not as they were at construction.
    JobManager manager(*m_defaults);
    const QStringList dropped {tree.filePath("A/Photos")};
    QVERIFY(!manager.makeFolderMirror(dropped, {}));
    m_defaults->setValue("outputFolder", "mirror");
    m_defaults->setValue("mirrorDestinationFolder", "");
    QVERIFY(!manager.makeFolderMirror(dropped, {}));
    m_defaults->setValue("mirrorDestinationFolder", tree.filePath("D"));
    const std::optional<FolderMirror> plan = manager.makeFolderMirror(dropped, {});
    QVERIFY(plan);
    // The dropped folder keeps only its own name below the destination: A/Photos dropped with
    // destination D becomes D/Photos, without the A.
    QCOMPARE(plan->mirrorRoots().first().mirror, tree.filePath("D/Photos"));
}

// Follows one folder pair through its two stages. flushPendingMirrorWork creates the mirror folder
// with its parents, empties the pending list and notes the pair for its dates;
// applyMirrorFolderDates then uses up that note. The dates are a separate, later step because
// writing files into a folder changes its modification date.
void TestJobManager::pendingMirrorWorkIsTakenOnce()
{
    QTemporaryDir tree;
    JobManager manager(*m_defaults);
    // The source folder is never created, and the mirror folder must still be made.
    manager.addPendingMirrorWork({{tree.filePath("src"), tree.filePath("mirror/sub")}}, {});
    manager.flushPendingMirrorWork();
    QVERIFY(QFileInfo(tree.filePath("mirror/sub")).isDir());
    QVERIFY(manager.pendingMirrorDirectories().isEmpty());
    QCOMPARE(manager.mirrorFolderDates().size(), 1);
    manager.applyMirrorFolderDates();
    QVERIFY(manager.mirrorFolderDates().isEmpty());
}

// The macro needs only the class declaration, so test functions may be defined after it.
QTEST_GUILESS_MAIN(TestJobManager)
// A rename event redraws the queue only for a job that is in its list now, however
// the list came to hold it or let it go.
void TestJobManager::renamingOfOwnJobsRedraws_data()
{
    QTest::addColumn<QList<int>>("list"); // jobs given with setJobs, of the four made
    QTest::addColumn<QList<int>>("appended");
    QTest::addColumn<QList<int>>("redrawn"); // the jobs whose rename event redraws
    QTest::newRow("one list") << QList<int> {0, 1} << QList<int> {} << QList<int> {0, 1};
    QTest::newRow("appended") << QList<int> {0} << QList<int> {2, 3} << QList<int> {0, 2, 3};
    // Every row starts from an earlier list with jobs 0 and 1, so this row also proves that
    // replaced jobs no longer cause a redraw.
    QTest::newRow("list replaced") << QList<int> {3} << QList<int> {} << QList<int> {3};
    QTest::newRow("emptied") << QList<int> {} << QList<int> {} << QList<int> {};
}

void TestJobManager::renamingOfOwnJobsRedraws()
{
    QFETCH(QList<int>, list);
    QFETCH(QList<int>, appended);
    QFETCH(QList<int>, redrawn);
    QList<JobManager::JobPtr> jobs;
    for (int i = 0; i < 4; ++i)
        jobs << Job::create(QUrl::fromLocalFile(m_dir->filePath(QString("job %1.png").arg(i))),
                            OutputType(OutputType::Image {}), OutputFolder::same, QString(), QString(), QString(),
                            false);
    // Hands out the same shared pointers, not new jobs, so the queue holds the very objects whose
    // events are emitted below.
    const auto pick = [&](const QList<int> &indices) {
        QList<JobManager::JobPtr> picked;
        for (int i : indices)
            picked << jobs.at(i);
        return picked;
    };
    SignalOnlyRenamer renamer;
    OutputRenamer::install(&renamer);
    // A failing QCOMPARE returns from the function early, and the guard covers that path too.
    // Locals are destroyed in reverse order, so the queue goes first, then the renamer is
    // uninstalled, and only then is it destroyed; no pointer to a dead object stays installed.
    const auto uninstall = qScopeGuard([] { OutputRenamer::install(nullptr); });
    JobManager queue(*m_defaults);
    queue.setJobs(jobs.mid(0, 2)); // an earlier list
    queue.setJobs(pick(list));
    queue.appendJobs(pick(appended));
    // The spy starts after the list is set up, so signals from setJobs and appendJobs are not
    // counted.
    QSignalSpy changed(&queue, &JobManager::jobsChanged);
    for (int i = 0; i < jobs.size(); ++i) {
        emit renamer.jobRenamingChanged(jobs.at(i));
        // Only whether a redraw happens matters, not how many signals it takes. The spy is cleared
        // after each job so that one job's signal is not credited to the next.
        QCOMPARE(changed.count() > 0, redrawn.contains(i));
        changed.clear();
    }
}

#include "tst_jobmanager.moc"
