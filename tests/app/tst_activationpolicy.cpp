/*
 * Checks when the app's windows leave the taskbar and what the launch settings do to the main
 * window. Both tests store their settings, put the process-wide policy back to Regular and only
 * then launch a VantaflowApp, because settings and policy outlive a data row. The first test
 * follows two windows into Accessory and back, the second reads the policy that
 * applyLaunchVisibility() settles on.
 */
#include "app/activationpolicy.h"
#include "app/appdelegate.h"
#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "platform/defaults.h"
#include "support/trayhost.h"
#include "support/x11testmain.h"

#include <QSystemTrayIcon>
#include <QtTest>

#include <memory>

// The taskbar entry on a real X server (the virtual one of the test run).
class TestActivationPolicy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void accessorySkipsTheTaskbarOnlyWithATrayIcon_data();
    void accessorySkipsTheTaskbarOnlyWithATrayIcon();
    void launchVisibility_data();
    void launchVisibility();
};

void TestActivationPolicy::initTestCase()
{
    // A skip in initTestCase skips every test of the class, not just this function.
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs an X server (scripts/test runs under Xvfb)");
    Defaults::shared().setValue("updateFeedURL", "http://127.0.0.1:9/feed.json");
}

void TestActivationPolicy::accessorySkipsTheTaskbarOnlyWithATrayIcon_data()
{
    QTest::addColumn<bool>("trayHost");
    QTest::addColumn<bool>("iconWanted");
    QTest::addColumn<bool>("skips");
    // Windows may skip the taskbar only if a tray exists and the icon is wanted; with either
    // missing, the user would have no way back to them.
    QTest::newRow("tray icon shown") << true << true << true;
    QTest::newRow("tray icon switched off") << true << false << false;
    QTest::newRow("no tray on the desktop") << false << true << false;
}

void TestActivationPolicy::accessorySkipsTheTaskbarOnlyWithATrayIcon()
{
    QFETCH(bool, trayHost);
    QFETCH(bool, iconWanted);
    QFETCH(bool, skips);
    // Declared before the app and so destroyed after it: the tray is there for as long as the app
    // may show an icon in it.
    std::unique_ptr<TrayHost> host;
    if (trayHost) {
        host = std::make_unique<TrayHost>();
        QVERIFY(host->isValid());
        QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    } else {
        // The tray of the row before may take a moment to disappear, hence the wait.
        QTRY_VERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    }
    Defaults::shared().setValue("showMenuBarIcon", iconWanted);
    ActivationPolicy::set(ActivationPolicy::Policy::Regular);
    VantaflowApp app;
    app.launch();
    AppWindow *window = app.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    ActivationPolicy::set(ActivationPolicy::Policy::Accessory);
    QCOMPARE(ActivationPolicy::skipsTaskbar(window), skips);
    // A window shown later takes the policy when it appears.
    AppWindow later("settings", "Settings", AppWindow::TitleBar::Standard);
    // The window lives on the stack, so closing it must not delete it.
    later.setAttribute(Qt::WA_DeleteOnClose, false);
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    ActivationPolicy::apply(&later);
    QCOMPARE(ActivationPolicy::skipsTaskbar(&later), skips);

    // The tray icon switched off while windows skip the taskbar gives them their entry back.
    Defaults::shared().setValue("showMenuBarIcon", false);
    // The windows react to the changed setting with a delay, so the first check polls. Once it
    // holds, the second window must have its entry back too.
    QTRY_VERIFY(!ActivationPolicy::skipsTaskbar(window));
    QVERIFY(!ActivationPolicy::skipsTaskbar(&later));
    ActivationPolicy::set(ActivationPolicy::Policy::Regular);
    QVERIFY(!ActivationPolicy::skipsTaskbar(window));
    Defaults::shared().remove("showMenuBarIcon");
}

void TestActivationPolicy::launchVisibility_data()
{
    QTest::addColumn<QVariant>("showAtLaunch");
    QTest::addColumn<QVariant>("showDockIcon");
    // The enum travels as an int, which needs no metatype of its own.
    QTest::addColumn<int>("policy");
    using P = ActivationPolicy::Policy;
    // Accessory takes two stored false values. If either is absent, the policy stays Regular.
    QTest::newRow("never stored: nothing") << QVariant() << QVariant(false) << int(P::Regular);
    QTest::newRow("shown at launch: nothing") << QVariant(true) << QVariant(false) << int(P::Regular);
    QTest::newRow("hidden, no taskbar entry") << QVariant(false) << QVariant(false) << int(P::Accessory);
    QTest::newRow("hidden, dock icon not stored") << QVariant(false) << QVariant() << int(P::Regular);
    QTest::newRow("not a Boolean: ignored") << QVariant("maybe") << QVariant(false) << int(P::Regular);
}

void TestActivationPolicy::launchVisibility()
{
    QFETCH(QVariant, showAtLaunch);
    QFETCH(QVariant, showDockIcon);
    QFETCH(int, policy);
    Defaults::shared().remove("showMainWindowAtLaunch");
    Defaults::shared().remove("showDockIcon");
    // An invalid QVariant stands for a value never stored, so the key stays removed.
    if (showAtLaunch.isValid())
        Defaults::shared().setValue("showMainWindowAtLaunch", showAtLaunch);
    if (showDockIcon.isValid())
        Defaults::shared().setValue("showDockIcon", showDockIcon);
    // The row that ends in Accessory would otherwise pass its policy on to the next one, which
    // expects Regular.
    ActivationPolicy::set(ActivationPolicy::Policy::Regular);
    VantaflowApp app;
    app.launch();
    QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
    app.delegate()->applyLaunchVisibility();
    QCOMPARE(int(ActivationPolicy::current()), policy);
    // Without a tray to bring it back, the main window never leaves the screen.
    QVERIFY(app.mainWindow()->isVisible());
}

TIDALBYTE_X11_TEST_MAIN(TestActivationPolicy)
#include "tst_activationpolicy.moc"
