/*
 * Plays the desktop's side of the global shortcuts conversation, so that the client can be tested
 * without a real desktop. FakePortal sits on its own bus connection, records what the client binds
 * and sends back Response and Activated signals, while the registry under test runs in the same
 * thread. The tests therefore wait with QTRY macros and spies, which keep the event loop turning
 * for both sides. The fake must own its bus name before a registry is built. Keys set through the
 * registry are shared by the whole process, so a test clears the ones it set.
 */
#include "platform/globalshortcutregistry.h"
#include "platform/globalshortcutsportal.h"
#include "support/privatehome.h"
#include "support/privatesessionbus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// The desktop's GlobalShortcuts portal, as far as a client sees it: requests
// answered by Response signals on their request objects, presses as Activated.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
public:
    explicit FakePortal(QDBusConnection bus)
        : m_bus(bus)
    {
    }
    QList<PortalShortcut> bound;
    int bindCalls = 0;
    // Handed to the client by CreateSession; a press that names it counts as the client's own.
    QString session = "/org/freedesktop/portal/desktop/session/1_1/tidalbyte";
    // The code of the next Response: 0 grants the request, anything else refuses it.
    uint answer = 0;

public slots:
    QDBusObjectPath CreateSession(const QVariantMap &options, const QDBusMessage &message)
    {
        const QString path = requestPath(message, options);
        respond(path, {{"session_handle", QVariant::fromValue(QDBusObjectPath(session))}});
        return QDBusObjectPath(path);
    }
    QDBusObjectPath BindShortcuts(const QDBusObjectPath &,
                                  const QList<PortalShortcut> &shortcuts,
                                  const QString &,
                                  const QVariantMap &options,
                                  const QDBusMessage &message)
    {
        ++bindCalls;
        // The latest list replaces the earlier one, so a test sees what the last call offered.
        bound = shortcuts;
        const QString path = requestPath(message, options);
        respond(path, {});
        return QDBusObjectPath(path);
    }

public:
    void press(const QString &id, const QString &inSession)
    {
        // The arguments follow the portal's order: session, shortcut id, timestamp, options.
        QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                         "org.freedesktop.portal.GlobalShortcuts", "Activated");
        signal << QVariant::fromValue(QDBusObjectPath(inSession)) << id << qulonglong(0) << QVariantMap();
        m_bus.send(signal);
    }

private:
    static QString requestPath(const QDBusMessage &message, const QVariantMap &options)
    {
        // The portal derives request paths from the caller's unique name: ":1.42" with token "t"
        // gives ".../request/1_42/t". A client can thus listen on the path before the call
        // returns.
        QString sender = message.service().mid(1).replace('.', '_');
        return "/org/freedesktop/portal/desktop/request/" + sender + "/" + options.value("handle_token").toString();
    }
    void respond(const QString &path, const QVariantMap &results)
    {
        // Taken now, so a later change of `answer` does not alter a reply already on its way.
        const uint code = answer;
        // Waits for the event loop, so the method's return goes out before its Response. With
        // `this` as context, the timer dies with the portal.
        QTimer::singleShot(0, this, [this, path, results, code] {
            QDBusMessage signal = QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
            signal << code << results;
            m_bus.send(signal);
        });
    }
    QDBusConnection m_bus;
};

class TestGlobalShortcutsPortal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void triggerText_data();
    void triggerText();
    void bindsEveryNameAndRunsItsHandler();
    void refusalTurnsShortcutsOff();
};

void TestGlobalShortcutsPortal::initTestCase()
{
    // Cleared before a registry is built, so that no X display is found through the environment.
    qunsetenv("DISPLAY");
    // QtDBus can marshal neither the shortcut nor the list of them, which BindShortcuts takes,
    // until both types are registered.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

void TestGlobalShortcutsPortal::triggerText_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("trigger");
    // Modifiers come out in capitals, but a letter stays in lower case even with Shift held.
    QTest::newRow("letter") << "Ctrl+Shift+M"
                            << "CTRL+SHIFT+m";
    QTest::newRow("function key") << "Alt+F5"
                                  << "ALT+F5";
    QTest::newRow("super") << "Meta+Space"
                           << "LOGO+Space";
    QTest::newRow("none") << ""
                          << "";
}

void TestGlobalShortcutsPortal::triggerText()
{
    QFETCH(QString, keys);
    QFETCH(QString, trigger);
    QCOMPARE(GlobalShortcutsPortal::triggerText(QKeySequence(keys)), trigger);
}

void TestGlobalShortcutsPortal::bindsEveryNameAndRunsItsHandler()
{
    QDBusConnection service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-portal");
    FakePortal portal(service);
    QVERIFY(service.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService("org.freedesktop.portal.Desktop"));

    // Set before the registry exists, so the first binding already carries a preferred trigger for
    // this name and none for "tstPin".
    GlobalShortcutRegistry::setKeys("tstShow", QKeySequence("Ctrl+Shift+M"));
    GlobalShortcutRegistry registry;
    QVERIFY(registry.portal());
    QSignalSpy bound(registry.portal(), &GlobalShortcutsPortal::bound);
    int shown = 0, pinned = 0;
    registry.onKeyDown("tstShow", [&shown] { ++shown; });
    registry.onKeyDown("tstPin", [&pinned] { ++pinned; });
    QTRY_VERIFY(registry.portal()->isBound());
    QTRY_COMPARE(portal.bound.size(), 2);
    // The list is expected by name, not by order of registration: "tstPin" at 0, "tstShow" at 1.
    QCOMPARE(portal.bound[1].id, QString("tstShow"));
    QCOMPARE(portal.bound[1].options.value("preferred_trigger").toString(), QString("CTRL+SHIFT+m"));
    QVERIFY(!portal.bound[0].options.contains("preferred_trigger"));

    portal.press("tstShow", portal.session);
    // A press in a foreign session must not run the handler. It is sent second, so the wait after
    // the first count gives it time to arrive.
    portal.press("tstShow", "/org/freedesktop/portal/desktop/session/other/app");
    QTRY_COMPARE(shown, 1);
    QTest::qWait(100);
    QCOMPARE(shown, 1);
    QCOMPARE(pinned, 0);

    // New keys from the recorder are offered to the desktop again.
    const int calls = portal.bindCalls;
    GlobalShortcutRegistry::setKeys("tstPin", QKeySequence("Ctrl+Alt+P"));
    QTRY_VERIFY(portal.bindCalls > calls);
    QTRY_COMPARE(portal.bound[0].options.value("preferred_trigger").toString(), QString("CTRL+ALT+p"));
    // The keys outlive this registry; left in place they would reach the next test.
    GlobalShortcutRegistry::setKeys("tstShow", {});
    GlobalShortcutRegistry::setKeys("tstPin", {});
    service.unregisterService("org.freedesktop.portal.Desktop");
    QDBusConnection::disconnectFromBus("fake-portal");
}

void TestGlobalShortcutsPortal::refusalTurnsShortcutsOff()
{
    QDBusConnection service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-portal-2");
    FakePortal portal(service);
    // Set before the registry is built, because the first request, CreateSession, must already be
    // refused.
    portal.answer = 1;
    QVERIFY(service.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService("org.freedesktop.portal.Desktop"));
    GlobalShortcutRegistry registry;
    QSignalSpy failed(registry.portal(), &GlobalShortcutsPortal::failed);
    registry.onKeyDown("tstShow", [] {});
    QVERIFY(failed.wait(5000));
    QVERIFY(!registry.portal()->isBound());
    service.unregisterService("org.freedesktop.portal.Desktop");
    QDBusConnection::disconnectFromBus("fake-portal-2");
}

static PrivateHome privateHome;
TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestGlobalShortcutsPortal)
#include "tst_globalshortcutsportal.moc"
