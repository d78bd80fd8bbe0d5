/*
 * Tests that DesktopCompositor reports whether some client owns the compositor selection on the X
 * server. Each case but the last sets up an X11SelectionOwner and checks isActive(), before or
 * after the watch begins; changes seen while watching arrive through the event loop and are polled
 * for. The last case asks for a display that cannot be reached and expects a failed watch and one
 * warning. The program's own main is needed because the Qt application must run on the xcb
 * platform.
 */
#include "platform/desktopcompositor.h"
#include "support/logcapture.h"
#include "support/x11selectionowner.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Whether a compositing manager runs, on a real X server of the test's own
// (DISPLAY), with a stand-in owning the compositor's selection as one would.
class TestDesktopCompositor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void followsACompositorStartingAndStopping_data();
    void followsACompositorStartingAndStopping();
    void seesACompositorThatRanBefore();
    void sharedOneWatchesTheApplicationsDisplay();
    void withoutAnXServerThereIsNone();
};

void TestDesktopCompositor::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the other cases, so a missing display is
    // reported once.
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server");
}

void TestDesktopCompositor::followsACompositorStartingAndStopping_data()
{
    QTest::addColumn<X11SelectionOwner::Release>("release");
    // Three ways for a selection to lose its owner; the watcher has to notice each of them and
    // report it as a single change.
    QTest::newRow("compositor hands the selection back") << X11SelectionOwner::Release::giveUp;
    QTest::newRow("compositor's window destroyed") << X11SelectionOwner::Release::destroyWindow;
    QTest::newRow("compositor exits") << X11SelectionOwner::Release::disconnect;
}

void TestDesktopCompositor::followsACompositorStartingAndStopping()
{
    QFETCH(X11SelectionOwner::Release, release);

    DesktopCompositor compositor;
    QVERIFY(compositor.watch());
    QVERIFY(compositor.isWatching());
    QVERIFY(!compositor.isActive());
    // Created after watch(), so the counts below cover only changes seen while watching.
    QSignalSpy changes(&compositor, &DesktopCompositor::activeChanged);

    // The window manager standard names this selection _NET_WM_CM_Sn, n being the screen number;
    // only the part before the number is given here.
    X11SelectionOwner owner("_NET_WM_CM_S");
    QVERIFY(owner.isValid());
    QTRY_VERIFY(compositor.isActive());
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().toBool(), true);

    owner.release(release);
    QTRY_VERIFY(!compositor.isActive());
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.last().first().toBool(), false);
}

void TestDesktopCompositor::seesACompositorThatRanBefore()
{
    X11SelectionOwner owner("_NET_WM_CM_S");
    QVERIFY(owner.isValid());
    DesktopCompositor compositor;
    QVERIFY(compositor.watch());
    // The owner took the selection before the watch, so no later event will announce it. watch()
    // must query the current owner itself, and the answer is checked without waiting.
    QVERIFY(compositor.isActive());
}

void TestDesktopCompositor::sharedOneWatchesTheApplicationsDisplay()
{
    DesktopCompositor &shared = DesktopCompositor::shared();
    QCOMPARE(&DesktopCompositor::shared(), &shared);
    // Nothing here calls watch(), so shared() has to start watching by itself.
    QVERIFY(shared.isWatching());
    // Needs the owner from the preceding case to have let go of the selection.
    QVERIFY(!shared.isActive());
    X11SelectionOwner owner("_NET_WM_CM_S");
    QTRY_VERIFY(shared.isActive());
    owner.release(X11SelectionOwner::Release::disconnect);
    QTRY_VERIFY(!shared.isActive());
}

void TestDesktopCompositor::withoutAnXServerThereIsNone()
{
    LogCapture log;
    {
        DesktopCompositor compositor;
        QVERIFY(!compositor.watch(QStringLiteral(":9999")));
        QVERIFY(!compositor.isWatching());
        QVERIFY(!compositor.isActive());
    }
    // Counted after the compositor is destroyed, so its destructor must not add a second warning.
    QCOMPARE(log.linesContaining("Warning: no X display").size(), 1);
}

// On the X server through Qt as well, as the program is: Qt's connection also
// keeps the server from resetting between cases, as it does when its last client leaves.
int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    TestDesktopCompositor test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_desktopcompositor.moc"
