#include "core/filehelpers.h"
#include "monitoring/watcher.h"
#include "platform/foreignname.h"
#include "support/fixtures.h"
#include "support/logcapture.h"
#include "support/watcherfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <cstdio>

// The watched-folder manager over real inotify events in temporary folders: how
// files and folders arrive (written slowly, renamed in, in subfolders that appear,
// past the bounds of a path, named in no encoding) and go.
class TestWatchedArrivals : public QObject, protected WatcherFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { setUpProgram(); }
    void init() { setUpCase(); }
    void cleanup() { tearDownCase(); }

    void slowWriterGivesOneJobAfterItCloses();
    void arrivalByRenameFromATemporaryName();
    void renamedInputIsNotTakenAgain();
    void subfolderDepthIsWatched();
    void subfolderThatAppearsIsWatched_data();
    void subfolderThatAppearsIsWatched();
    void whatIsNoFileIsOnlyLogged();
    void pathsPastTheLimitAreLogged();
    void foldersThatAppearPastTheLimitAreSaid();
    void namesNoLinkReachesAreSaid();
    void deletedFolderIsReportedOnceAndWatchedAgain();
};

void TestWatchedArrivals::slowWriterGivesOneJobAfterItCloses()
{
    const QString watched = folder("watched");
    WatchSetting rule = ruleFor(watched, WatchSetting::FileType::video);
    rule.fileSettleSeconds = 0;
    start({rule});
    // ffmpeg at real-time speed writes one frame every two seconds, holding the file open:
    // between its pieces the size stands still for longer than the settle time.
    QProcess writer;
    writer.start(Fixtures::toolPath("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
                  "testsrc=size=160x120:rate=0.5:duration=5", "-c:v", "mjpeg", "-flush_packets", "1", "-y",
                  watched + "/recording.mkv"});
    QVERIFY(writer.waitForStarted());
    QVERIFY(writer.waitForFinished(30000));
    QCOMPARE(writer.exitCode(), 0);
    const QList<JobPtr> jobs = collect(10000, 3000);
    QCOMPARE(inputNames(jobs), QStringList {"recording.mkv"});
    QCOMPARE(jobs[0]->inputFileSize(), fileSize(watched + "/recording.mkv"));
}

void TestWatchedArrivals::arrivalByRenameFromATemporaryName()
{
    const QString watched = folder("watched");
    start({ruleFor(watched)});
    // Written under a name no rule takes, then given its final name in the same folder.
    const QString source = Fixtures::makeImage(folder("elsewhere"), "photo.png");
    QVERIFY(QFile::copy(source, watched + "/photo.download"));
    QTest::qWait(1500);
    QVERIFY(QFile::rename(watched + "/photo.download", watched + "/photo.png"));
    QCOMPARE(inputNames(collect()), QStringList {"photo.png"});
}

void TestWatchedArrivals::renamedInputIsNotTakenAgain()
{
    const QString watched = folder("watched");
    start({ruleFor(watched)});
    Fixtures::makeImage(watched, "a.png");
    QCOMPARE(inputNames(collect()), QStringList {"a.png"});
    m_batches.clear();
    QVERIFY(QFile::rename(watched + "/a.png", watched + "/b.png"));
    QCOMPARE(collect(3000), QList<JobPtr>());
}

void TestWatchedArrivals::subfolderDepthIsWatched()
{
    const QString root = folder("root");
    QDir().mkpath(root + "/a/b");
    WatchSetting rule = ruleFor(root);
    rule.subfolderProcessing = SubfolderProcessing::custom;
    rule.subfolderProcessingLimit = 2;
    start({rule});
    Fixtures::makeImage(root, "top.png");
    Fixtures::makeImage(root + "/a", "level1.png");
    Fixtures::makeImage(root + "/a/b", "level2.png");
    QCOMPARE(inputNames(collect()), (QStringList {"level1.png", "top.png"}));
}

void TestWatchedArrivals::subfolderThatAppearsIsWatched_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("made in place") << "made";
    QTest::newRow("moved in with its files") << "moved";
}

// With every level watched, a folder made after the start is watched as well,
// and what it holds when it appears is taken as new: nothing else would see it.
void TestWatchedArrivals::subfolderThatAppearsIsWatched()
{
    QFETCH(QString, how);
    const QString root = folder("root");
    WatchSetting rule = ruleFor(root);
    rule.subfolderProcessing = SubfolderProcessing::all;
    start({rule});
    if (how == "made") {
        QVERIFY(QDir().mkpath(root + "/new/deeper"));
    } else {
        const QString outside = folder("outside");
        QVERIFY(QDir().mkpath(outside + "/new/deeper"));
        Fixtures::makeImage(outside + "/new", "inside.png");
        Fixtures::makeImage(outside + "/new/deeper", "deeper.png");
        QVERIFY(QDir().rename(outside + "/new", root + "/new"));
    }
    // Files that arrive later in the new folders are taken too.
    QTest::qWait(500);
    Fixtures::makeImage(root + "/new", "later.png");
    Fixtures::makeImage(root + "/new/deeper", "later-deeper.png");
    const QStringList expected = how == "made"
        ? QStringList {"later-deeper.png", "later.png"}
        : QStringList {"deeper.png", "inside.png", "later-deeper.png", "later.png"};
    QCOMPARE(inputNames(collect()), expected);
}

// A FIFO, socket, device or folder named like a video never settles into one: it
// makes no job, and one line in the log names what arrived together.
void TestWatchedArrivals::whatIsNoFileIsOnlyLogged()
{
    const QString watched = folder("watched");
    start({ruleFor(watched)});
    m_watcher->stopMonitoring();
    m_watcher->waitForMonitoringThread();
    // Arrived while monitoring restarts: taken in one go.
    for (const auto &[name, what] : {std::pair {"pipe.mp4", "fifo"}, std::pair {"socket.mp4", "socket"},
                                     std::pair {"zero.mp4", "zero"}, std::pair {"folder.mp4", "folder"}})
        QVERIFY2(Fixtures::makeNonFile(watched + "/" + name, what), name);
    Fixtures::makeImage(watched, "photo.png");
    LogCapture log;
    QVERIFY(log.isActive());
    start({ruleFor(watched)});
    QCOMPARE(inputNames(collect()), QStringList {"photo.png"});
    const QStringList lines = log.linesContaining("not files Tidalbyte can compress");
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QString("Warning: 4 of the items in the watched folder \"%1\" are not files "
                                              "Tidalbyte can compress")
                                          .arg(watched)),
             qPrintable(lines.first()));
    for (const char *name : {"pipe.mp4", "socket.mp4", "zero.mp4", "folder.mp4"})
        QVERIFY2(lines.first().contains(name), name);
}

// A watched folder deep enough that a file's path in it is past what Linux
// opens: the file makes no job, and the log names it rather than nothing.
void TestWatchedArrivals::pathsPastTheLimitAreLogged()
{
    const QString fileName = QString(240, 'p') + ".png";
    const QString base = folder("deep");
    const QString watched = Fixtures::makeDeepPath(base, 20);
    QVERIFY(!watched.isEmpty());
    const auto removeTree = qScopeGuard([&] { Fixtures::removeDeepTree(base); });
    start({ruleFor(watched)});
    LogCapture log;
    QVERIFY(log.isActive());
    QSignalSpy said(m_watcher.get(), &Watcher::pathsTooLong);
    const QString deep = Fixtures::makeDeepPath(base, 20, fileName, Fixtures::imageBytes("PNG"));
    QVERIFY(QFile::encodeName(deep).size() >= PATH_MAX);
    QCOMPARE(collect(3000), QList<JobPtr>());
    // The user hears it too (a notification), not the log alone.
    QCOMPARE(said.size(), 1);
    QCOMPARE(said[0][0].toString(), watched);
    QCOMPARE(said[0][1].toStringList(), QStringList {fileName});
    const QStringList lines = log.linesContaining("longer than Linux opens");
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(QString("Warning: 1 of the files in the watched folder \"%1").arg(watched)));
    QVERIFY(lines.first().contains(": " + fileName.left(100))); // long names are cut for the log
}

// Folders made below a folder watched at every level until one is past what
// Linux opens: that one can be neither watched nor listed, and it is said.
void TestWatchedArrivals::foldersThatAppearPastTheLimitAreSaid()
{
    const QString base = folder("deep");
    const auto removeTree = qScopeGuard([&] { Fixtures::removeDeepTree(base); });
    WatchSetting rule = ruleFor(base);
    rule.subfolderProcessing = SubfolderProcessing::all;
    start({rule});
    QSignalSpy said(m_watcher.get(), &Watcher::pathsTooLong);
    // 21 levels of 200 bytes: the last ones' paths pass 4,096 bytes.
    const QString deepest = Fixtures::makeDeepPath(base, 21);
    QVERIFY(!deepest.isEmpty());
    QVERIFY(QFile::encodeName(deepest).size() >= PATH_MAX);
    QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 10000);
    QTest::qWait(500);
    QCOMPARE(said.size(), 1);
    const QString parent = said[0][0].toString();
    QVERIFY(fitsPathLimit(parent));
    QVERIFY(!fitsPathLimit(parent + "/" + said[0][1].toStringList().value(0)));
    QVERIFY(deepest.startsWith(parent + "/" + said[0][1].toStringList().value(0)));
}

// A name that is no UTF-8 is reached through a link in a private folder; when
// none can be made there, the file is named as left out rather than lost.
void TestWatchedArrivals::namesNoLinkReachesAreSaid()
{
    const QString watched = folder("watched");
    // A first link makes the folder of links; then a plain file takes its place.
    const QByteArray first = QFile::encodeName(folder("first")) + "/first\xe9.png";
    QVERIFY(Fixtures::writeFile(folder("first") + "/made.png", Fixtures::imageBytes("PNG")));
    QCOMPARE(::rename(QFile::encodeName(folder("first") + "/made.png").constData(), first.constData()), 0);
    const QString link = ForeignName::reachable(first);
    QVERIFY(!link.isEmpty());
    const QString links = QFileInfo(QFileInfo(link).path()).path();
    QVERIFY(links.contains("/names-"));
    QVERIFY(QDir().rename(links, links + ".aside"));
    QVERIFY(Fixtures::writeFile(links, "no folder"));
    const auto restore = qScopeGuard([&] {
        QFile::remove(links);
        QDir().rename(links + ".aside", links);
    });
    start({ruleFor(watched)});
    QSignalSpy said(m_watcher.get(), &Watcher::namesUnreachable);
    QVERIFY(Fixtures::writeFile(watched + "/made.png", Fixtures::imageBytes("PNG")));
    QCOMPARE(::rename(QFile::encodeName(watched + "/made.png").constData(),
                      (QFile::encodeName(watched) + "/caf\xe9.png").constData()),
             0);
    QCOMPARE(collect(3000), QList<JobPtr>());
    QCOMPARE(said.size(), 1);
    QCOMPARE(said[0][0].toString(), watched);
    QCOMPARE(said[0][1].toStringList(), QStringList {"caf\\xE9.png"});
}

void TestWatchedArrivals::deletedFolderIsReportedOnceAndWatchedAgain()
{
    const QString watched = folder("watched");
    const QList<WatchSetting> rules {ruleFor(watched)};
    start(rules);
    QSignalSpy gone(m_watcher.get(), &Watcher::folderGone);
    QVERIFY(QDir(watched).removeRecursively());
    QVERIFY(gone.wait(5000));
    QCOMPARE(gone[0][0].toString(), watched);
    QVERIFY(QDir().mkpath(watched));
    QTest::qWait(300);
    QCOMPARE(gone.size(), 1);
    start(rules);
    Fixtures::makeImage(watched, "back.png");
    QCOMPARE(inputNames(collect()), QStringList {"back.png"});
}

QTEST_MAIN(TestWatchedArrivals)
#include "tst_watchedarrivals.moc"
