/*
 * Tests DesktopNotifier against a mock notification daemon, and FileRevealer with and without a
 * file manager on the bus. Notifications go out through post(), the daemon's id comes back in the
 * posted signal, and the mock then plays the daemon's part by emitting clicks and closings for
 * that id. The reveal cases check which path was taken: the file manager selecting the file, or
 * the desktop's URL opener showing its folder. Replies and signals arrive through the event loop,
 * so spies are set up before the calls they watch.
 */
#include "platform/desktopnotifier.h"
#include "platform/filerevealer.h"
#include "support/dbusmock.h"
#include "support/fakefilemanager.h"
#include "support/privatesessionbus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Stands in for the desktop's URL opener.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Looked up by name through QDesktopServices::setUrlHandler, so it has to stay a slot called
    // open that takes a QUrl.
    void open(const QUrl &url) { opened << url; }
};

class TestDesktopNotifier : public QObject
{
    Q_OBJECT
private slots:
    void postsWithDefaultActionAndDesktopEntry();
    void clicksReachOnlyOurOwnNotifications();
    void presentationFilterDropsBeforePosting();
    void revealSelectsInTheFileManager();
    void revealOpensTheFolderWithoutAFileManager();
};

// Returns the id the daemon gave the notification, or 0 if posted does not fire within five
// seconds. The notification protocol never uses 0 as an id, so callers can test for a value above
// 0.
static uint postAndWait(DesktopNotifier &notifier, const QString &identifier, const QVariantMap &info = {})
{
    QSignalSpy posted(&notifier, &DesktopNotifier::posted);
    notifier.post(identifier, "Done", "3 files", info);
    if (!posted.wait(5000))
        return 0;
    return posted.first().at(1).toUInt();
}

void TestDesktopNotifier::postsWithDefaultActionAndDesktopEntry()
{
    DBusMock mock("notification_daemon");
    QVERIFY(mock.isRunning());
    DesktopNotifier notifier(QDBusConnection::sessionBus());
    QVERIFY(postAndWait(notifier, "compress.finish.1") > 0);
    const auto calls = mock.calls("/org/freedesktop/Notifications");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].method, QString("Notify"));
    const QVariantList args = calls[0].arguments;
    // Notify takes eight arguments. Those checked here are 0 the program name, 3 the summary, 4
    // the body, 5 the actions and 6 the hints.
    QCOMPARE(args.size(), 8);
    QCOMPARE(args[0].toString(), QString("Tidalbyte"));
    QCOMPARE(args[3].toString(), QString("Done"));
    QCOMPARE(args[4].toString(), QString("3 files"));
    // Actions travel as a flat list of key and label pairs, so one action takes two entries. The
    // key "default" is the one invoked by a click on the notification itself.
    const QStringList actions = args[5].toStringList();
    QVERIFY(actions.size() >= 2);
    QCOMPARE(actions[0], QString("default"));
    // A nested map can arrive as a still packed QDBusArgument, which qdbus_cast unpacks.
    const QVariantMap hints = qdbus_cast<QVariantMap>(args[6]);
    QCOMPARE(hints.value("desktop-entry").toString(), QString("tidalbyte"));
}

void TestDesktopNotifier::clicksReachOnlyOurOwnNotifications()
{
    DBusMock mock("notification_daemon");
    QVERIFY(mock.isRunning());
    DesktopNotifier notifier(QDBusConnection::sessionBus());
    const QVariantMap info {{"fileURLs", QStringList {"file:///tmp/a.png"}}};
    const uint ours = postAndWait(notifier, "compress.finish.abc", info);
    QVERIFY(ours > 0);
    QSignalSpy activated(&notifier, &DesktopNotifier::activated);

    // Another program's notification: the daemon broadcasts its click to everyone.
    QVERIFY(mock.emitSignal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked", "us",
                            {uint(ours + 1000), QString("default")}));
    // Sent after the foreign click, so one activation carrying our identifier shows that the
    // foreign id was passed over.
    QVERIFY(mock.emitSignal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked", "us",
                            {ours, QString("default")}));
    QVERIFY(activated.wait(5000));
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated[0][0].toString(), QString("compress.finish.abc"));
    QCOMPARE(activated[0][1].toString(), QString("default"));
    // The map given to post() comes back with the click, so the receiver learns which files it
    // concerns.
    QCOMPARE(activated[0][2].toMap().value("fileURLs").toStringList(), QStringList {"file:///tmp/a.png"});

    // Once the daemon closed it, a late click for the same id is not ours any more.
    QVERIFY(mock.emitSignal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "NotificationClosed",
                            "uu", {ours, uint(2)}));
    // The closing is handled asynchronously. The late click may be sent only once the id has been
    // forgotten, or it would still count as ours.
    QTRY_COMPARE(notifier.pendingCount(), 0);
    QVERIFY(mock.emitSignal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked", "us",
                            {ours, QString("default")}));
    // There is no signal to wait for when nothing should happen, so the test allows a fixed 300 ms
    // for a wrong one.
    QTest::qWait(300);
    QCOMPARE(activated.size(), 1);
}

void TestDesktopNotifier::presentationFilterDropsBeforePosting()
{
    DBusMock mock("notification_daemon");
    QVERIFY(mock.isRunning());
    DesktopNotifier notifier(QDBusConnection::sessionBus());
    // The filter returns true to let a notification through; here it rejects identifiers that
    // start with "compress.finish.".
    notifier.setPresentationFilter([](const QString &id) { return !id.startsWith("compress.finish."); });
    notifier.post("compress.finish.x", "Done", "");
    // A second notification that passes the filter gives something to wait for. If the first had
    // been sent as well, the mock would list two calls.
    QVERIFY(postAndWait(notifier, "other.y") > 0);
    const auto calls = mock.calls("/org/freedesktop/Notifications");
    QCOMPARE(calls.size(), 1);
}

void TestDesktopNotifier::revealSelectsInTheFileManager()
{
    FakeFileManager manager;
    QVERIFY(manager.isRegistered());

    QTemporaryDir dir;
    const QString path = dir.filePath("a #1?.png");
    FileRevealer revealer(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "revealer"));
    QSignalSpy revealed(&revealer, &FileRevealer::revealed);
    revealer.reveal({QUrl::fromLocalFile(path)});
    QVERIFY(revealed.wait(5000));
    // True means that a file manager took the request; the fallback to opening the folder reports
    // false.
    QCOMPARE(revealed[0][0].toBool(), true);
    // value() returns an empty list for an index out of range, so if nothing was shown the size
    // check fails cleanly instead of the access.
    const QStringList shown = manager.shown.value(manager.shown.size() - 1);
    QCOMPARE(shown.size(), 1);
    // The name survives the trip: '#' and '?' are escaped, not cut off.
    QCOMPARE(QUrl(shown[0]).toLocalFile(), path);
}

void TestDesktopNotifier::revealOpensTheFolderWithoutAFileManager()
{
    // The fallback is taken only while no file manager owns this name, so the fake one from the
    // preceding case must be gone.
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.FileManager1"));
    UrlCatcher catcher;
    // Diverts file URLs to the catcher, so the test starts no real program.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    QTemporaryDir dir;
    FileRevealer revealer(QDBusConnection::sessionBus());
    QSignalSpy revealed(&revealer, &FileRevealer::revealed);
    revealer.reveal({QUrl::fromLocalFile(dir.filePath("out.mp4"))});
    QVERIFY(revealed.wait(10000));
    QCOMPARE(revealed[0][0].toBool(), false);
    QDesktopServices::unsetUrlHandler("file");
    // What is opened is the folder that holds out.mp4, not the file, which was never created. The
    // check follows the removal of the handler because a failing QCOMPARE returns at once.
    QCOMPARE(catcher.opened, QList<QUrl> {QUrl::fromLocalFile(dir.path())});
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestDesktopNotifier)
#include "tst_desktopnotifier.moc"
