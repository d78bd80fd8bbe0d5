#include "app/activationpolicy.h"
#include "app/appdelegate.h"
#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "platform/defaults.h"
#include "support/privatehome.h"

#include <QApplication>
#include <QtTest>

// The taskbar entry on a real X server (the virtual one of the test run).
class TestActivationPolicy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void accessoryHidesTheWindowsFromTheTaskbar();
    void launchVisibility_data();
    void launchVisibility();
};

void TestActivationPolicy::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs an X server (scripts/test runs under Xvfb)");
    Defaults::shared().setValue("updateFeedURL", "http://127.0.0.1:9/feed.json");
}

void TestActivationPolicy::accessoryHidesTheWindowsFromTheTaskbar()
{
    AppWindow window("compressionHistory", "Compression history", AppWindow::TitleBar::Standard);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ActivationPolicy::set(ActivationPolicy::Policy::Accessory);
    QTRY_VERIFY(ActivationPolicy::skipsTaskbar(&window));
    // A window shown later takes the policy when it appears.
    AppWindow later("settings", "Settings", AppWindow::TitleBar::Standard);
    later.setAttribute(Qt::WA_DeleteOnClose, false);
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    ActivationPolicy::apply(&later);
    QTRY_VERIFY(ActivationPolicy::skipsTaskbar(&later));
    ActivationPolicy::set(ActivationPolicy::Policy::Regular);
    QTRY_VERIFY(!ActivationPolicy::skipsTaskbar(&window));
    QTRY_VERIFY(!ActivationPolicy::skipsTaskbar(&later));
}

void TestActivationPolicy::launchVisibility_data()
{
    QTest::addColumn<QVariant>("showAtLaunch");
    QTest::addColumn<QVariant>("showDockIcon");
    QTest::addColumn<int>("policy");
    using P = ActivationPolicy::Policy;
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
    if (showAtLaunch.isValid())
        Defaults::shared().setValue("showMainWindowAtLaunch", showAtLaunch);
    if (showDockIcon.isValid())
        Defaults::shared().setValue("showDockIcon", showDockIcon);
    ActivationPolicy::set(ActivationPolicy::Policy::Regular);
    VantaflowApp app;
    app.launch();
    QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
    app.delegate()->applyLaunchVisibility();
    QCOMPARE(int(ActivationPolicy::current()), policy);
    // Without a tray to bring it back, the main window never leaves the screen.
    QVERIFY(app.mainWindow()->isVisible());
}

static PrivateHome privateHome;
int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestActivationPolicy test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_activationpolicy.moc"
