/*
 * Checks which paths a FolderMonitor reports as new while entries of a temporary folder come, go
 * and change name. The tests carry the events to it: they add the watch to the InotifyHub, load
 * the first listing and change the folder, then settle() gathers the hub's events and hands the
 * created names to the monitor. The first listing has to be loaded before the change, as later
 * states are measured against it. Other tests cover a restart from a kept listing, a missing
 * folder and the hub's counting of watches.
 */
#include "monitoring/foldermonitor.h"
#include "platform/inotifyhub.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/inotify.h>

namespace {

// A failed open marks the test as failed but returns only from this helper, so the caller runs on.
// The file is flushed and closed on return, before the caller's next change.
void writeFile(const QString &path, const QByteArray &bytes = "data")
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

} // namespace

// A monitor driven by real inotify events of one temporary folder.
class TestFolderMonitor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reportsNewEntries_data();
    void reportsNewEntries();
    void hiddenAndPartialNamesAtStart();
    void restartReportsWhatArrivedMeanwhile();
    void newSubfolderIsReportedButNotItsFiles();
    void deletedFolderEndsItsWatch();
    void unlistableFolderReportsNothing();
    void oneInstanceForManyFolders();

private:
    // Waits for the events of the last change and returns what the monitor reports.
    QStringList settle();
    QString path(const QString &name) const { return m_folder + "/" + name; }

    QTemporaryDir m_dir;
    QString m_folder;
    std::unique_ptr<InotifyHub> m_hub;
    std::unique_ptr<FolderMonitor> m_monitor;
    // Numbers the folders watched1, watched2 and so on, since all cases share m_dir.
    int m_case = 0;
};

// Runs before each test function and each data row, so every case starts with an empty folder and
// a hub without watches. Tests that need a watch add it themselves, after writing the files that
// should already be there.
void TestFolderMonitor::init()
{
    m_folder = m_dir.filePath(QString("watched%1").arg(++m_case));
    QVERIFY(QDir().mkpath(m_folder));
    m_hub = std::make_unique<InotifyHub>();
    QVERIFY(m_hub->isValid());
    m_monitor = std::make_unique<FolderMonitor>(m_folder);
}

void TestFolderMonitor::cleanup()
{
    m_monitor.reset();
    m_hub.reset();
}

QStringList TestFolderMonitor::settle()
{
    // The spy can start after the change because the hub's signal arrives only once wait() runs
    // the event loop. Without any signal in two seconds the result is empty and the monitor is not
    // asked.
    QSignalSpy events(m_hub.get(), &InotifyHub::eventsRead);
    if (!events.wait(2000))
        return {};
    // Events of one change may arrive in more than one read.
    while (events.wait(100)) { }
    // Only IN_CREATE names are collected. A rename or a move into the folder raises IN_MOVED_TO
    // instead, so the monitor has to find those from its listing.
    QSet<QString> created;
    for (const QList<QVariant> &batch : events) {
        for (const InotifyHub::Event &event : batch[0].value<QList<InotifyHub::Event>>()) {
            if (event.mask & IN_CREATE)
                created.insert(event.name);
        }
    }
    return m_monitor->handleFolderEvent(created);
}

void TestFolderMonitor::reportsNewEntries_data()
{
    QTest::addColumn<QStringList>("atStart");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("one new file") << QStringList {"old.png"} << "create a.png" << QStringList {"a.png"};
    QTest::newRow("three at once, in listing order")
        << QStringList {} << "create a.png b.png c.png" << QStringList {"a.png", "b.png", "c.png"};
    QTest::newRow("moved in from elsewhere") << QStringList {} << "movein x.mp4" << QStringList {"x.mp4"};
    QTest::newRow("deletion") << QStringList {"old.png"} << "delete old.png" << QStringList {};
    QTest::newRow("rename inside") << QStringList {"old.png"} << "rename old.png new.png" << QStringList {};
    QTest::newRow("hidden name") << QStringList {} << "create .hidden.png" << QStringList {};
    QTest::newRow("partial download") << QStringList {} << "create movie.mp4.crdownload" << QStringList {};
    // The partial name is known from the start, yet its rename counts as an arrival, unlike the
    // rename of old.png to new.png above.
    QTest::newRow("partial download finishing")
        << QStringList {"movie.mp4.crdownload"} << "rename movie.mp4.crdownload movie.mp4" << QStringList {"movie.mp4"};
    QTest::newRow("hidden file and image at start, a second image")
        << QStringList {".DS_Store", "one.png"} << "create two.png" << QStringList {"two.png"};
    QTest::newRow("atomic rename from a temporary name")
        << QStringList {} << "create photo.jpg.tmp; rename photo.jpg.tmp photo.jpg"
        << QStringList {"photo.jpg.tmp", "photo.jpg"};
    QTest::newRow("atomic rename from a hidden temporary name")
        << QStringList {} << "create .photo.jpg.XXXX; rename .photo.jpg.XXXX photo.jpg" << QStringList {"photo.jpg"};
    // The names before and after are the same as in "rename inside", but here new.png raises
    // IN_CREATE, so it is expected as a new file.
    QTest::newRow("deleted and another created at once")
        << QStringList {"old.png"} << "delete old.png, create new.png" << QStringList {"new.png"};
}

void TestFolderMonitor::reportsNewEntries()
{
    QFETCH(QStringList, atStart);
    QFETCH(QString, change);
    QFETCH(QStringList, reported);
    for (const QString &name : atStart)
        writeFile(path(name));
    QTemporaryDir outside;
    // The starting files are written before the watch exists, so their creation raises no events
    // that settle() could mistake for the change.
    QVERIFY(m_hub->addWatch(m_folder) >= 0);
    m_monitor->loadInitialFileList();

    // Steps separated by ";" each get their own events and listing; actions
    // separated by "," share one listing.
    QStringList all;
    // For example, "create photo.jpg.tmp; rename photo.jpg.tmp photo.jpg" calls settle() twice,
    // once per step, while "delete old.png, create new.png" calls it once after both actions.
    for (const QString &step : change.split(';')) {
        for (const QString &action : step.split(',')) {
            // Trimming drops the space that follows a separator; otherwise the first word would be
            // empty and the action would match no verb.
            const QStringList words = action.trimmed().split(' ');
            const QString verb = words[0];
            if (verb == "create") {
                for (const QString &name : words.mid(1))
                    writeFile(path(name));
            } else if (verb == "movein") {
                // Written outside the watched folder first, so that the watch sees a move and not
                // a creation.
                writeFile(outside.filePath(words[1]));
                QVERIFY(QFile::rename(outside.filePath(words[1]), path(words[1])));
            } else if (verb == "delete") {
                QVERIFY(QFile::remove(path(words[1])));
            } else if (verb == "rename") {
                QVERIFY(QFile::rename(path(words[1]), path(words[2])));
            }
        }
        all << settle();
    }
    QStringList expected;
    for (const QString &name : reported)
        expected << path(name);
    // Sorting leaves the order of reports out of the comparison, but a missing, extra or repeated
    // path still fails it.
    all.sort();
    expected.sort();
    QCOMPARE(all, expected);
}

void TestFolderMonitor::hiddenAndPartialNamesAtStart()
{
    // The first listing keeps hidden and partial names; removing them later reports nothing.
    writeFile(path(".partial"));
    writeFile(path("clip.mov.crdownload"));
    QVERIFY(m_hub->addWatch(m_folder) >= 0);
    m_monitor->loadInitialFileList();
    QCOMPARE(m_monitor->listing().entries.size(), 2);
    QVERIFY(QFile::remove(path(".partial")));
    QCOMPARE(settle(), QStringList());
}

void TestFolderMonitor::restartReportsWhatArrivedMeanwhile()
{
    writeFile(path("before.png"));
    m_monitor->loadInitialFileList();
    const FolderMonitor::Listing kept = m_monitor->listing();
    // No monitor runs while these change.
    writeFile(path("during.png"));
    QVERIFY(QFile::rename(path("before.png"), path("renamed.png")));
    FolderMonitor next(m_folder);
    // Given the kept listing, the new monitor returns what was added since. The renamed file is
    // left out because it was already listed as before.png.
    QCOMPARE(next.loadInitialFileList(kept), QStringList {path("during.png")});
}

void TestFolderMonitor::newSubfolderIsReportedButNotItsFiles()
{
    QVERIFY(m_hub->addWatch(m_folder) >= 0);
    m_monitor->loadInitialFileList();
    QVERIFY(QDir().mkdir(path("sub")));
    QCOMPARE(settle(), QStringList {path("sub")});
    // settle() has already waited for a quiet spell, so no late event of the mkdir can reach the
    // spy below.
    writeFile(path("sub/inner.png"));
    QSignalSpy events(m_hub.get(), &InotifyHub::eventsRead);
    QVERIFY(!events.wait(500)); // the folder's own watch does not see inside its subfolders
}

void TestFolderMonitor::deletedFolderEndsItsWatch()
{
    const int wd = m_hub->addWatch(m_folder);
    QVERIFY(wd >= 0);
    QSignalSpy events(m_hub.get(), &InotifyHub::eventsRead);
    QVERIFY(QDir(m_folder).removeRecursively());
    QVERIFY(events.wait(2000));
    while (events.wait(100)) { }
    // The deletion may come in any of the recorded reads, so all are searched for this watch's own
    // descriptor.
    bool deleted = false;
    for (const QList<QVariant> &batch : events) {
        for (const InotifyHub::Event &event : batch[0].value<QList<InotifyHub::Event>>())
            deleted = deleted || (event.wd == wd && (event.mask & IN_DELETE_SELF));
    }
    QVERIFY(deleted);
    // The test never calls removeWatch(): the hub must drop the watch by itself when the folder
    // goes.
    QCOMPARE(m_hub->watchCount(), 0);
}

void TestFolderMonitor::unlistableFolderReportsNothing()
{
    FolderMonitor missing(m_folder + "/nowhere");
    missing.loadInitialFileList();
    QCOMPARE(missing.handleFolderEvent(), QStringList());
    QCOMPARE(m_hub->addWatch(m_folder + "/nowhere"), -1);
}

void TestFolderMonitor::oneInstanceForManyFolders()
{
    // 200 folders on one inotify instance, past the per-user limit of 128 instances.
    QList<int> descriptors;
    for (int i = 0; i < 200; ++i) {
        const QString folder = m_folder + QString("/f%1").arg(i);
        QVERIFY(QDir().mkpath(folder));
        const int wd = m_hub->addWatch(folder);
        QVERIFY(wd >= 0);
        descriptors << wd;
    }
    // Exactly 200, because m_folder itself is not watched in this test.
    QCOMPARE(m_hub->watchCount(), 200);
    // The same folder twice is one watch, held twice.
    QCOMPARE(m_hub->addWatch(m_folder + "/f0"), descriptors[0]);
    // f0 is held twice, so the first removal leaves the count at 200 and only the second brings it
    // to 199.
    m_hub->removeWatch(descriptors[0]);
    QCOMPARE(m_hub->watchCount(), 200);
    m_hub->removeWatch(descriptors[0]);
    QCOMPARE(m_hub->watchCount(), 199);
}

QTEST_GUILESS_MAIN(TestFolderMonitor)
#include "tst_foldermonitor.moc"
