#include "app/keyboardshortcutsmanager.h"
#include "app/shortcutrecorder.h"
#include "platform/globalshortcutregistry.h"
#include "support/fixtures.h"
#include "support/privatehome.h"

#include <QKeySequenceEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// Presses on the virtual X server reach the counters on the main thread.
class TestKeyboardShortcutsManager : public QObject
{
    Q_OBJECT
private slots:
    void pressesCountOnTheirOwnCounter();
    void recorderStoresTheKeys();
};

void TestKeyboardShortcutsManager::pressesCountOnTheirOwnCounter()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || Fixtures::toolPath("xdotool").isEmpty())
        QSKIP("needs an X server and xdotool (scripts/test runs under Xvfb)");
    GlobalShortcutRegistry::setKeys(KeyboardShortcutsManager::showMainWindow, QKeySequence("Ctrl+Alt+Shift+F11"));
    GlobalShortcutRegistry registry;
    KeyboardShortcutsManager manager(registry);
    QSignalSpy shown(&manager, &KeyboardShortcutsManager::mainWindowTriggerChanged);
    QSignalSpy pinned(&manager, &KeyboardShortcutsManager::togglePinMainWindowOnTopTriggerChanged);
    QTest::qWait(100);
    for (int i = 0; i < 3; ++i)
        QVERIFY(Fixtures::run("xdotool", {"key", "ctrl+alt+shift+F11"}));
    QTRY_COMPARE(shown.size(), 3);
    QCOMPARE(shown[0][0].toLongLong(), 1);
    QCOMPARE(shown[2][0].toLongLong(), 3);
    QCOMPARE(manager.mainWindowTrigger(), 3);
    // The pin shortcut has no keys: its counter never moved.
    QCOMPARE(pinned.size(), 0);
    QCOMPARE(manager.togglePinMainWindowOnTopTrigger(), 0);
    GlobalShortcutRegistry::setKeys(KeyboardShortcutsManager::showMainWindow, {});
}

void TestKeyboardShortcutsManager::recorderStoresTheKeys()
{
    ShortcutRecorder recorder(KeyboardShortcutsManager::togglePinMainWindowOnTop);
    auto *edit = recorder.findChild<QKeySequenceEdit *>();
    QVERIFY(edit);
    edit->setKeySequence(QKeySequence("Ctrl+Shift+P, Ctrl+X"));
    emit edit->editingFinished();
    // One chord is kept and stored under the shortcut's own key.
    QCOMPARE(GlobalShortcutRegistry::keys(KeyboardShortcutsManager::togglePinMainWindowOnTop),
             QKeySequence("Ctrl+Shift+P"));
    QMetaObject::invokeMethod(recorder.findChild<QToolButton *>(), "click");
    QVERIFY(GlobalShortcutRegistry::keys(KeyboardShortcutsManager::togglePinMainWindowOnTop).isEmpty());
}

static PrivateHome privateHome;
QTEST_MAIN(TestKeyboardShortcutsManager)
#include "tst_keyboardshortcutsmanager.moc"
