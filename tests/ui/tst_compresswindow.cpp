#include "app/appdelegate.h"
#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "platform/defaults.h"
#include "platform/updatefeedreader.h"
#include "support/stagedjobqueue.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressview.h"
#include "ui/main/views/inputareaview.h"
#include "ui/main/views/optionsformview.h"
#include "ui/main/views/runcontrolsview.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The compress view in the real main window on the X server: the title's zoom,
// the pin and the buttons that open the other windows.
class TestCompressWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startAfterOnboardingShowsTheCompressView();
    void doubleClickZoomsAndRestores();
    void pinTogglesStayOnTopAndItsToolTip();
    void titleButtonsOpenTheirWindows();
    void lastWindowClosedEmptiesTheInputs();
    void everyControlHasAName();

private:
    std::unique_ptr<VantaflowApp> m_app;
    CompressView *view() const;
};

void TestCompressWindow::initTestCase()
{
    // Nothing is fetched: the feed points at a closed port.
    UpdateFeedReader::feedURLSetting.setValue(Defaults::shared(), "http://127.0.0.1:9/feed.json");
}

void TestCompressWindow::init()
{
    Defaults::shared().remove("pinMainWindowOnTop");
    // The onboarding is over: the main window shows its compress view.
    Defaults::shared().setValue("shouldShowOnboardingV2", false);
    m_app = std::make_unique<VantaflowApp>();
    m_app->launch();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow(), 30000));
}

void TestCompressWindow::cleanup()
{
    m_app.reset();
}

CompressView *TestCompressWindow::view() const
{
    return qobject_cast<CompressView *>(m_app->mainWindow()->content());
}

void TestCompressWindow::startAfterOnboardingShowsTheCompressView()
{
    QVERIFY(view());
    QCOMPARE(view()->inputArea()->shown(), InputAreaView::Shown::dropArea);
    // The title sits in the window's own title strip, above the content.
    QVERIFY(view()->titleLabel()->isVisible());
    QVERIFY(view()->titleLabel()->mapTo(m_app->mainWindow(), QPoint(0, 0)).y() < 28);
}

void TestCompressWindow::doubleClickZoomsAndRestores()
{
    // The X server answers a new geometry when it gets to it: each step waits for the
    // window to report the geometry asked for, however busy the machine is.
    constexpr int xServerMs = 30000;
    AppWindow *window = m_app->mainWindow();
    window->setGeometry(60, 50, 900, 560);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, xServerMs));
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), QRect(60, 50, 900, 560), xServerMs);
    const QRect before = window->geometry();
    QCursor::setPos(window->mapToGlobal(QPoint(100, 100)));
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    QVERIFY(screen);

    QTest::mouseDClick(view()->titleLabel(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), screen->availableGeometry(), xServerMs);
    QCOMPARE(view()->controller().lastWindowRect(), std::optional<QRect>(before));

    QTest::mouseDClick(view()->titleLabel(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), before, xServerMs);
}

void TestCompressWindow::pinTogglesStayOnTopAndItsToolTip()
{
    AppWindow *window = m_app->mainWindow();
    QToolButton *pin = view()->pinButton();
    QCOMPARE(pin->toolTip(), QString("Pin window on top: Off"));
    QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
    pin->click();
    QVERIFY(Defaults::shared().boolValue("pinMainWindowOnTop", false));
    QCOMPARE(pin->toolTip(), QString("Pin window on top: On"));
    QCOMPARE(pin->accessibleName(), pin->toolTip());
    QTRY_VERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    pin = view()->pinButton();
    pin->click();
    QVERIFY(!Defaults::shared().boolValue("pinMainWindowOnTop", true));
    QCOMPARE(pin->toolTip(), QString("Pin window on top: Off"));
    QTRY_VERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
}

void TestCompressWindow::titleButtonsOpenTheirWindows()
{
    view()->feedbackButton()->click();
    QTRY_VERIFY(m_app->window("feedback-board") && m_app->window("feedback-board")->isVisible());
    QCOMPARE(view()->controller().feedbackBoardAnimationTrigger(), 1);
    view()->settingsButton()->click();
    QTRY_VERIFY(m_app->window("settings") && m_app->window("settings")->isVisible());
}

void TestCompressWindow::lastWindowClosedEmptiesTheInputs()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.png");
    StagedJobQueue::touch(path);
    view()->controller().intake().addPastedURLs({QUrl::fromLocalFile(path)});
    QCOMPARE(view()->controller().inputFiles().size(), 1);
    emit m_app->delegate()->lastAppWindowClosed();
    QVERIFY(view()->controller().inputFiles().isEmpty());
    QCOMPARE(view()->inputArea()->shown(), InputAreaView::Shown::dropArea);
}

void TestCompressWindow::everyControlHasAName()
{
    QTemporaryDir dir;
    QList<QUrl> urls;
    for (const char *name : {"a.png", "b.mp4"}) {
        StagedJobQueue::touch(dir.filePath(name));
        urls << QUrl::fromLocalFile(dir.filePath(name));
    }
    view()->controller().intake().addPastedURLs(urls);
    for (QAbstractButton *button : view()->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(view()))
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName() + button->text()));
    }
}

int main(int argc, char *argv[])
{
    // A real X server where there is one (support/isolate starts one for this test
    // alone, so no other window takes the focus): the zoom needs real window geometry.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestCompressWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_compresswindow.moc"
