/*
 * Sends real key presses to the running application or to a single dialog and checks what closes,
 * quits or moves on. A test builds its window, waits until it is active, and aims the key at the
 * widget that has the focus, or at the window itself if none has. The application lives in m_app,
 * which the tests fill as they need it and cleanup() empties, so none outlives its row. Choices
 * such as the onboarding flag go through the shared defaults and are written before the
 * application is built.
 */
#include "app/appwindow.h"
#include "app/logviewerview.h"
#include "app/vantaflowapp.h"
#include "app/windowcontents.h"
#include "monitoring/views/watchsettingcell.h"
#include "monitoring/watchsetting.h"
#include "platform/defaults.h"
#include "platform/updatefeedreader.h"
#include "settings/presetpickerview.h"
#include "tools/onboardingstep.h"
#include "tools/views/onboardingview.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// The keys every desktop program answers: Esc and Ctrl+W close a secondary
// window, Ctrl+Q quits from any window, Return presses a page's default button.
class TestWindowKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs before every row, because the onboarding test turns the flag on and the value would
    // otherwise stay in the shared defaults for whatever runs next.
    void init();
    void cleanup();
    void keysCloseSecondaryWindowsOnly_data();
    void keysCloseSecondaryWindowsOnly();
    void keysCloseDialogs_data();
    void keysCloseDialogs();
    void ctrlQQuitsFromEveryWindow_data();
    void ctrlQQuitsFromEveryWindow();
    void returnPressesTheOnboardingButton();

private:
    std::unique_ptr<VantaflowApp> m_app;
};

void TestWindowKeys::initTestCase()
{
    UpdateFeedReader::feedURLSetting.setValue(Defaults::shared(), "http://127.0.0.1:9/feed.json");
    WindowContents::registerAll();
}

void TestWindowKeys::init()
{
    Defaults::shared().setValue("shouldShowOnboardingV2", false);
}

void TestWindowKeys::cleanup()
{
    // Also runs after keysCloseDialogs(), which builds no application; resetting an empty pointer
    // does nothing.
    m_app.reset();
}

void TestWindowKeys::keysCloseSecondaryWindowsOnly_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("closes");
    const QKeySequence esc(Qt::Key_Escape), ctrlW(Qt::CTRL | Qt::Key_W);
    for (const char *id : {VantaflowApp::settingsId, VantaflowApp::compressionHistoryId, VantaflowApp::feedbackBoardId}) {
        QTest::addRow("%s, Esc", id) << id << esc << true;
        QTest::addRow("%s, Ctrl+W", id) << id << ctrlW << true;
    }
    // The counter-case: the keys that close the other windows must leave this one visible.
    QTest::newRow("main window, Esc") << VantaflowApp::mainWindowId << esc << false;
    QTest::newRow("main window, Ctrl+W") << VantaflowApp::mainWindowId << ctrlW << false;
}

void TestWindowKeys::keysCloseSecondaryWindowsOnly()
{
    QFETCH(QString, window);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, closes);
    m_app = std::make_unique<VantaflowApp>();
    m_app->launch();
    // A QPointer turns null if the window is deleted when it closes, so the checks below can still
    // ask about it.
    QPointer<AppWindow> shown = m_app->openWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(shown));
    // From whatever control has the focus, as the user presses it.
    QWidget *target = shown->focusWidget() ? shown->focusWidget() : shown.data();
    QTest::keySequence(target, keys);
    if (closes) {
        // Passes whether closing deletes the window or only hides it. The null test comes first,
        // so isVisible() is not called on a deleted window.
        QTRY_VERIFY(!shown || !shown->isVisible());
        QVERIFY(m_app->mainWindow()->isVisible());
    } else {
        // Nothing should change here, so there is no new state to wait for. Running the pending
        // events first lets a close that the key had queued take effect before the check.
        QCoreApplication::processEvents();
        QVERIFY(shown && shown->isVisible());
    }
}

void TestWindowKeys::keysCloseDialogs_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QKeySequence>("keys");
    for (const char *dialog : {"save-preset alert", "watched-folder editor", "debug log"}) {
        QTest::addRow("%s, Esc", dialog) << dialog << QKeySequence(Qt::Key_Escape);
        QTest::addRow("%s, Ctrl+W", dialog) << dialog << QKeySequence(Qt::CTRL | Qt::Key_W);
    }
}

void TestWindowKeys::keysCloseDialogs()
{
    QFETCH(QString, dialog);
    QFETCH(QKeySequence, keys);
    // Keeps the widget that opens the dialog alive until the test ends. For the debug log, owner
    // and dialog are the same widget.
    std::unique_ptr<QWidget> owner;
    QPointer<QWidget> shown;
    if (dialog == "save-preset alert") {
        auto *picker = new PresetPickerView;
        owner.reset(picker);
        picker->show();
        picker->saveButton()->click();
        shown = picker->saveAlert();
    } else if (dialog == "watched-folder editor") {
        WatchSetting rule;
        rule.folder = QDir::tempPath();
        auto *cell = new WatchSettingCell(rule, Defaults::shared());
        owner.reset(cell);
        cell->show();
        cell->toggleSetting();
        QVERIFY(cell->editor());
        // The editor may sit inside a larger top-level widget; the window is what becomes active
        // and closes.
        shown = cell->editor()->window();
    } else {
        owner = std::make_unique<LogViewerView>();
        owner->show();
        shown = owner.get();
    }
    QVERIFY(shown);
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    // From whatever control has the focus (the name field of the alert, the editor's first field).
    QWidget *target = shown->focusWidget() ? shown->focusWidget() : shown.data();
    QTest::keySequence(target, keys);
    QTRY_VERIFY(!shown || !shown->isVisible());
}

void TestWindowKeys::ctrlQQuitsFromEveryWindow_data()
{
    QTest::addColumn<QString>("window");
    for (const char *id : {VantaflowApp::mainWindowId, VantaflowApp::settingsId, VantaflowApp::compressionHistoryId})
        QTest::newRow(id) << QString(id);
}

void TestWindowKeys::ctrlQQuitsFromEveryWindow()
{
    QFETCH(QString, window);
    m_app = std::make_unique<VantaflowApp>();
    m_app->launch();
    AppWindow *shown = m_app->openWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QAction *quit = nullptr;
    for (QAction *action : m_app->applicationMenu()->actions()) {
        // The text must match exactly, so a mnemonic or a translated label would leave quit null
        // and stop the test at the next check.
        if (action->text() == "Quit")
            quit = action;
    }
    QVERIFY(quit);
    // The key reaches the menu's Quit (which ends the application's event loop).
    QSignalSpy triggered(quit, &QAction::triggered);
    QWidget *target = shown->focusWidget() ? shown->focusWidget() : shown;
    QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Exactly one: zero would mean the shortcut did not reach the action from this window, or that
    // Qt found it ambiguous and triggered neither claimant.
    QCOMPARE(triggered.size(), 1);
}

void TestWindowKeys::returnPressesTheOnboardingButton()
{
    // Overrides the value init() has just written. It has to come before the launch, since the
    // main window's content is checked right after it.
    Defaults::shared().setValue("shouldShowOnboardingV2", true);
    m_app = std::make_unique<VantaflowApp>();
    m_app->launch();
    AppWindow *window = m_app->mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *onboarding = qobject_cast<OnboardingView *>(window->content());
    QVERIFY(onboarding);
    QCOMPARE(onboarding->currentStep(), OnboardingStep::start);
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Return);
    QTRY_COMPARE(onboarding->currentStep(), OnboardingStep::installation);
}

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
