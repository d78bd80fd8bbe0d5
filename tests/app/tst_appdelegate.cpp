/*
 * Exercises AppDelegate and the ways into and out of it: clicks on notifications, the choice to
 * present one, and the path from arguments and links to jobs or to the main window. Jobs are
 * watched through the jobsParsed signal, whose own receivers are disconnected first so that
 * nothing runs; files meant for the window arrive at the paste handler of OpenWithHandler. A mock
 * notification daemon and a fake file manager record what was announced or revealed. Settings,
 * factories and handlers are shared by the whole process, so the order of setup and the undoing
 * afterwards matter.
 */
#include "app/appdelegate.h"
#include "app/appwindow.h"
#include "app/openwithhandler.h"
#include "app/vantaflowapp.h"
#include "app/windowcontentfactory.h"
#include "dropzone/dropzonemanager.h"
#include "platform/defaults.h"
#include "platform/desktopnotifier.h"
#include "support/dbusmock.h"
#include "support/fakefilemanager.h"
#include "support/fixtures.h"
#include "support/trayhost.h"
#include "support/x11testmain.h"

#include <QFile>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

#include <fcntl.h>
#include <unistd.h>
#include <utime.h>

// The program launched with a plain main window (the compress view would install
// its own hand-off each time it shows), and the files handed to that window.
class PlainMainWindowApp
{
public:
    PlainMainWindowApp()
    {
        // Registered before the launch, which builds the main window from this factory.
        WindowContentFactory::registerFactory(
            "mainWindow", [](const WindowContentRequest &, QWidget *parent) { return new QWidget(parent); });
        m_app = std::make_unique<VantaflowApp>();
        m_app->launch();
        // Set after the launch, so that this handler is the one in place. It captures this, so the
        // destructor has to clear it.
        OpenWithHandler::shared().setPasteHandler([this](const QList<QUrl> &urls) { handed << urls; });
    }
    ~PlainMainWindowApp()
    {
        // Runs before m_app is destroyed, so nothing that happens while the app shuts down can
        // still write to handed.
        OpenWithHandler::shared().setPasteHandler({});
        WindowContentFactory::registerFactory("mainWindow", {});
    }

    VantaflowApp &app() { return *m_app; }
    // One inner list for each call of the handler, so the tests can tell one call with two files
    // from two calls.
    QList<QList<QUrl>> handed;

private:
    std::unique_ptr<VantaflowApp> m_app;
};

class TestAppDelegate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void clickOnAFinishNotificationRevealsTheNewestFolder();
    void presentation_data();
    void presentation();
    void argumentsBecomeURLTexts();
    void openedFilesBecomeJobsAndImportLinksReachTheMainWindow();
    void filesThatNothingRunsAreAnnounced_data();
    void filesThatNothingRunsAreAnnounced();
    void linkPathsNotInUTF8BecomeJobs();
    void linkPathsPastTheLimitAreAnnounced();
    void dropZoneOpenInAppRestoresTheMainWindowWithTheFiles();

private:
    QString touch(const QString &path, qint64 folderAge);
};

// Runs before each data row as well as each test, which gives the rows of presentation() that
// store nothing a clean start.
void TestAppDelegate::init()
{
    Defaults::shared().setValue("updateFeedURL", "http://127.0.0.1:9/feed.json");
    Defaults::shared().remove("notifyOnlyWhenInBackground");
}

// Creates the file with its folders and dates both back by folderAge seconds. The dates are set
// last, because creating a file in a folder renews the folder's modification time.
QString TestAppDelegate::touch(const QString &path, qint64 folderAge)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
    file.close();
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    struct utimbuf times
    {
    };
    times.actime = times.modtime = time(nullptr) - folderAge;
    utime(folder.constData(), &times);
    utime(QFile::encodeName(path).constData(), &times);
    return path;
}

void TestAppDelegate::clickOnAFinishNotificationRevealsTheNewestFolder()
{
    // The mock daemon and the file manager are up before the app launches, so its calls reach them
    // from the start.
    DBusMock daemon("notification_daemon");
    QVERIFY(daemon.isRunning());
    FakeFileManager manager;
    QVERIFY(manager.isRegistered());

    QTemporaryDir dir;
    const QString old1 = touch(dir.filePath("old/a.mp4"), 3600);
    const QString newer = touch(dir.filePath("new/b #1.png"), 10);
    // Never created. It sits in the folder that wins, so it has to be left out for being gone and
    // not for its folder's age.
    const QString gone = dir.filePath("new/deleted.png");

    VantaflowApp app;
    app.launch();
    DesktopNotifier &notifier = DesktopNotifier::shared();
    QSignalSpy posted(&notifier, &DesktopNotifier::posted);
    const QStringList urls {QUrl::fromLocalFile(old1).toString(), QUrl::fromLocalFile(newer).toString(),
                            QUrl::fromLocalFile(gone).toString(), "not a url ::"};
    notifier.post("compress.finish.1234", "Compression finished", "3 files", {{"fileURLs", urls}});
    // Carries the same files as the first notification, so only the identifier can make the
    // difference between the two clicks.
    notifier.post("other.thing", "Something else", "", {{"fileURLs", urls}});
    QTRY_COMPARE(posted.size(), 2);
    QHash<QString, uint> ids;
    for (const auto &arguments : posted)
        ids.insert(arguments[0].toString(), arguments[1].toUInt());
    const uint finishId = ids.value("compress.finish.1234");
    const uint otherId = ids.value("other.thing");
    // value() gives 0 for an identifier that was not posted. Without two distinct ids the clicks
    // below would prove nothing.
    QVERIFY(finishId && otherId && finishId != otherId);

    // Plays the daemon's part: ActionInvoked carries the notification id as an unsigned integer
    // and the action key as a string, which is the signature "us".
    auto click = [&daemon](uint id, const char *action) {
        return daemon.emitSignal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked",
                                 "us", {id, QString(action)});
    };
    // Clicks that reveal nothing: another kind of notification, a button, another program's id.
    QVERIFY(click(otherId, "default"));
    QVERIFY(click(finishId, "details"));
    // Lies beyond both ids in use; with ids 1 and 2 it would be 102.
    QVERIFY(click(qMax(finishId, otherId) + 100, "default"));
    // That nothing happens cannot be polled for, so the test gives a wrong reveal time to arrive.
    QTest::qWait(300);
    QVERIFY(manager.shown.isEmpty());

    QVERIFY(click(finishId, "default"));
    QTRY_COMPARE(manager.shown.size(), 1);
    // Only the existing outputs of the most recently modified folder.
    QCOMPARE(manager.shown[0].size(), 1);
    // Compared as a local path, since the space and the # in the name are escaped in the URL. This
    // folder is 10 seconds old, the other one 3600.
    QCOMPARE(QUrl(manager.shown[0][0]).toLocalFile(), newer);
}

void TestAppDelegate::presentation_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QVariant>("onlyInBackground");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("shown");
    // Only one combination holds a notification back: a compress.finish identifier, the setting
    // stored as true, and the program in front. Each other row changes one of these.
    QTest::newRow("front, not stored") << "compress.finish.x" << QVariant() << true << true;
    QTest::newRow("front, stored false") << "compress.finish.x" << QVariant(false) << true << true;
    QTest::newRow("front, stored true") << "compress.finish.x" << QVariant(true) << true << false;
    QTest::newRow("background, stored true") << "compress.finish.x" << QVariant(true) << false << true;
    QTest::newRow("other notification") << "watch.finish.x" << QVariant(true) << true << true;
}

void TestAppDelegate::presentation()
{
    QFETCH(QString, identifier);
    QFETCH(QVariant, onlyInBackground);
    QFETCH(bool, active);
    QFETCH(bool, shown);
    if (onlyInBackground.isValid())
        Defaults::shared().setValue("notifyOnlyWhenInBackground", onlyInBackground);
    QCOMPARE(AppDelegate::shouldPresentNotification(identifier, active), shown);
}

void TestAppDelegate::argumentsBecomeURLTexts()
{
    QTemporaryDir dir;
    // The colon makes the name look like a URL with a scheme, and the # like the start of a
    // fragment. The file exists, so it can be told from a link; c.mp4 is never created and must
    // still resolve.
    QFile file(dir.filePath("a:b #2.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QStringList texts = AppDelegate::urlTextsFromArguments(
        {"tidalbyte://Import?path=/x", "a:b #2.png", "sub/../c.mp4", "/abs/d.pdf"}, dir.path());
    QCOMPARE(texts.size(), 4);
    // A link passes through unchanged, including the capital letter in Import.
    QCOMPARE(texts[0], QString("tidalbyte://Import?path=/x"));
    QCOMPARE(QUrl(texts[1]).toLocalFile(), dir.filePath("a:b #2.png"));
    // The ".." is resolved in the text alone, as the folder sub does not exist.
    QCOMPARE(QUrl(texts[2]).toLocalFile(), dir.filePath("c.mp4"));
    QCOMPARE(QUrl(texts[3]).toLocalFile(), QString("/abs/d.pdf"));
}

void TestAppDelegate::openedFilesBecomeJobsAndImportLinksReachTheMainWindow()
{
    QTemporaryDir dir;
    const QString file = Fixtures::makeImage(dir.path(), "photo #1.png");
    PlainMainWindowApp launched;
    VantaflowApp &app = launched.app();
    const QList<QList<QUrl>> &handed = launched.handed;
    // Opened files become jobs of the heads-up queue; here they are only looked at.
    QObject::disconnect(app.delegate(), &AppDelegate::jobsParsed, nullptr, nullptr);
    // The spy has to come after the disconnect, which removes all receivers of the signal and
    // would remove the spy too.
    QSignalSpy parsed(app.delegate(), &AppDelegate::jobsParsed);
    // Hidden first, so that its being visible below shows that the import link brought it back.
    app.mainWindow()->hide();
    app.delegate()->openURLs(
        {QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded), "tidalbyte://import?path=" + dir.path()});
    QTRY_COMPARE(handed.size(), 1);
    QCOMPARE(handed[0].size(), 1);
    // The imported path is a folder, and its URL ends in a slash.
    QCOMPARE(handed[0][0].toLocalFile(), dir.path() + "/");
    QVERIFY(app.mainWindow()->isVisible());
    QTRY_COMPARE(parsed.size(), 1);
    const auto jobs = parsed[0][0].value<QList<JobPtr>>();
    QCOMPARE(jobs.size(), 1);
    // The # survives the trip: it is escaped as %23 in the opened text and is a plain character
    // again in the job's URL.
    QCOMPARE(jobs[0]->inputFileURL(), QUrl::fromLocalFile(file));
}

void TestAppDelegate::linkPathsNotInUTF8BecomeJobs()
{
    DBusMock daemon("notification_daemon");
    QVERIFY(daemon.isRunning());
    QTemporaryDir dir;
    const QString photo = Fixtures::makeImage(dir.path(), "photo.png");
    // A name written in Latin-1, as older tools and other systems leave them.
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/caf\xe9.mp4";
    // Created with the system call because QFile would encode the name itself. The single byte E9
    // is not valid UTF-8, so no QString names this file exactly.
    const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
    PlainMainWindowApp launched;
    VantaflowApp &app = launched.app();
    QObject::disconnect(app.delegate(), &AppDelegate::jobsParsed, nullptr, nullptr);
    QSignalSpy parsed(app.delegate(), &AppDelegate::jobsParsed);
    QSignalSpy posted(&DesktopNotifier::shared(), &DesktopNotifier::posted);

    // %E9 stands for that one raw byte, and the | separates the two paths of the link.
    app.delegate()->openURLs({"tidalbyte://open?path=" + dir.path() + "/caf%E9.mp4|" + photo});

    // Both run: the Latin-1 one through a link that reaches it.
    QTRY_COMPARE(parsed.size(), 1);
    const auto jobs = parsed[0][0].value<QList<JobPtr>>();
    QCOMPARE(jobs.size(), 2);
    // The job's path differs from the original name, so the two are compared by inode. stat
    // follows symbolic links and therefore reports the file at the far end.
    struct stat reached
    {
    };
    struct stat own
    {
    };
    QCOMPARE(::stat(QFile::encodeName(jobs[0]->inputFileURL().toLocalFile()).constData(), &reached), 0);
    QCOMPARE(::stat(latin1.constData(), &own), 0);
    QCOMPARE(reached.st_ino, own.st_ino);
    QCOMPARE(jobs[1]->inputFileURL(), QUrl::fromLocalFile(photo));
    // Leaves time for a late notification; for a file that does run there must be none.
    QTest::qWait(200);
    QCOMPARE(posted.size(), 0);
    // The original is still there under its old name, so it was not renamed to make it reachable.
    QCOMPARE(::access(latin1.constData(), F_OK), 0);
}

void TestAppDelegate::linkPathsPastTheLimitAreAnnounced()
{
    DBusMock daemon("notification_daemon");
    QVERIFY(daemon.isRunning());
    QTemporaryDir dir;
    const QString photo = Fixtures::makeImage(dir.path(), "photo.png");
    // Deeper than Linux opens by one path: no program can reach the file that way.
    const QString deep = dir.path() + QString("/" + QString("d").repeated(200)).repeated(21) + "/clip.mp4";
    PlainMainWindowApp launched;
    VantaflowApp &app = launched.app();
    QObject::disconnect(app.delegate(), &AppDelegate::jobsParsed, nullptr, nullptr);
    QSignalSpy parsed(app.delegate(), &AppDelegate::jobsParsed);
    QSignalSpy posted(&DesktopNotifier::shared(), &DesktopNotifier::posted);

    // The deep path has 21 folders of 201 characters each with the slash, 4221 before the file
    // name, and Linux stops at 4096. Each folder name alone is within the limit of 255. The file
    // need not exist for this.
    app.delegate()->openURLs({"tidalbyte://open?path=" + deep + "|" + photo});

    QTRY_COMPARE(parsed.size(), 1);
    const auto jobs = parsed[0][0].value<QList<JobPtr>>();
    // The unreachable path costs only its own job; the photo beside it still runs.
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0]->inputFileURL(), QUrl::fromLocalFile(photo));
    QTRY_COMPARE(posted.size(), 1);
    const QList<DBusMock::Call> calls = daemon.calls("/org/freedesktop/Notifications");
    QCOMPARE(calls.size(), 1);
    // In a Notify call the summary is argument 3 and the body argument 4.
    QCOMPARE(calls[0].arguments[3].toString(), QString("Not compressed"));
    const QString body = calls[0].arguments[4].toString();
    QVERIFY2(body.contains("“clip.mp4”") && body.contains("longer"), qPrintable(body));
}

void TestAppDelegate::dropZoneOpenInAppRestoresTheMainWindowWithTheFiles()
{
    QTemporaryDir dir;
    const QString file = Fixtures::makeImage(dir.path(), "dropped.png");
    PlainMainWindowApp launched;
    VantaflowApp &app = launched.app();
    const QList<QList<QUrl>> &handed = launched.handed;
    AppWindow *main = app.mainWindow();
    QVERIFY(main);
    // Minimized first, so that the hand-off has a window to restore.
    main->showMinimized();
    QTRY_VERIFY(main->isMinimized());

    DropZoneManager::shared().openInMainWindow({QUrl::fromLocalFile(file)});
    QTRY_VERIFY(!main->isMinimized() && main->isVisible());
    // Comparing the nested list proves a single call with a single file.
    QCOMPARE(handed, QList<QList<QUrl>> {{QUrl::fromLocalFile(file)}});

    // A closed main window is opened again to take them.
    QPointer<AppWindow> closing(main);
    // Closing deletes the window, which the QPointer shows by turning null. After that main
    // dangles, so the checks below ask the app for its window again.
    main->close();
    QTRY_VERIFY(!closing);
    DropZoneManager::shared().openInMainWindow({QUrl::fromLocalFile(file)});
    QVERIFY(app.mainWindow() && app.mainWindow()->isVisible());
    // The handler was not set again: it belongs to the shared OpenWithHandler and outlives the
    // closed window.
    QCOMPARE(handed.size(), 2);
}

void TestAppDelegate::filesThatNothingRunsAreAnnounced_data()
{
    QTest::addColumn<bool>("asLink");
    QTest::newRow("open link that asks for the Trash") << true;
    QTest::newRow("file opened with the program") << false;
}

void TestAppDelegate::filesThatNothingRunsAreAnnounced()
{
    QFETCH(bool, asLink);
    // Skips only the current row, before any setting has been changed.
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs an X server with a tray (scripts/test runs under Xvfb)");
    DBusMock daemon("notification_daemon");
    QVERIFY(daemon.isRunning());
    // With a tray the windows may leave the screen, so staying is the program's choice.
    TrayHost tray;
    QVERIFY(tray.isValid());
    QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    Defaults::shared().setValue("showMenuBarIcon", true);
    Defaults::shared().setValue("showDockIcon", true);
    QTemporaryDir dir;
    const QString file = touch(dir.filePath("clip.mp4"), 0);
    // The link asks for the source file to be removed after the run; the checks at the end show
    // that this request is dropped along with the run.
    const QString text = asLink ? "tidalbyte://open?path=" + file + "&removeInputFile=true"
                                : QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);

    // A main window that takes no files (the compress view would take the opened file).
    WindowContentFactory::registerFactory("mainWindow", [](const WindowContentRequest &, QWidget *parent) {
        // The minimum size gives the otherwise empty window something to show.
        auto *content = new QWidget(parent);
        content->setMinimumSize(400, 300);
        return content;
    });
    VantaflowApp app;
    app.launch();
    // The launch hands opened links to folder monitoring's queue; here nothing takes them.
    QObject::disconnect(app.delegate(), &AppDelegate::jobsParsed, nullptr, nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
    // A precondition: if the app could not hide at all, a visible window at the end would prove
    // nothing.
    QVERIFY(app.delegate()->canHideApplication());
    int asked = 0;
    // Would agree to the removal if asked. So the count of 0 and the surviving file show that the
    // question never came up, not that it was declined.
    app.delegate()->setRemovalConfirmation([&asked](qsizetype) {
        ++asked;
        return true;
    });
    QSignalSpy posted(&DesktopNotifier::shared(), &DesktopNotifier::posted);
    // No queue takes the files of opened links, and the main window takes no files.
    app.delegate()->openURLs({text});

    QTRY_COMPARE(posted.size(), 1);
    const QList<DBusMock::Call> calls = daemon.calls("/org/freedesktop/Notifications");
    // Exactly one announcement, even though neither the queue nor the window took the file.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].arguments[3].toString(), QString("Nothing was compressed"));
    QVERIFY(!calls[0].arguments[4].toString().isEmpty());
    // Past the moment the windows would leave the screen for a run in the background.
    QTest::qWait(600);
    QVERIFY(app.mainWindow()->isVisible());
    QCOMPARE(asked, 0);
    QVERIFY(QFile::exists(file));
    Defaults::shared().remove("showDockIcon");
    // An empty factory takes the plain window back, as the destructor of PlainMainWindowApp does
    // for the other tests.
    WindowContentFactory::registerFactory("mainWindow", {});
}

TIDALBYTE_X11_TEST_MAIN_WITH_PRIVATE_BUS(TestAppDelegate)
#include "tst_appdelegate.moc"
