/*
 * Checks that pressing a global shortcut reaches the right trigger signal, and that a recorder
 * widget stores and clears keys. The press test stores keys under one shortcut name, builds a
 * registry and a manager on it, and sends real key presses with xdotool while spying on the three
 * signals. The recorder test needs no X key events: it drives the child widgets and reads the
 * stored keys back.
 */
#include "app/keyboardshortcutsmanager.h"
#include "app/shortcutrecorder.h"
#include "platform/globalshortcutregistry.h"
#include "support/fixtures.h"
#include "support/privatehome.h"

#include <QKeySequenceEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Presses on a virtual X server of this test alone (support/isolate starts one)
// reach the counters on the main thread.
class TestKeyboardShortcutsManager : public QObject
{
    Q_OBJECT
private slots:
    void pressesCountOnTheirOwnCounter_data();
    void pressesCountOnTheirOwnCounter();
    void recorderStoresTheKeys();
};

void TestKeyboardShortcutsManager::pressesCountOnTheirOwnCounter_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("main window") << QString(KeyboardShortcutsManager::showMainWindow);
    QTest::newRow("pin") << QString(KeyboardShortcutsManager::togglePinMainWindowOnTop);
    QTest::newRow("drop zone") << QString(KeyboardShortcutsManager::showDropZone);
}

void TestKeyboardShortcutsManager::pressesCountOnTheirOwnCounter()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || Fixtures::toolPath("xdotool").isEmpty())
        QSKIP("needs an X server and xdotool (scripts/test runs under Xvfb)");
    QFETCH(QString, name);
    // The keys are stored before the registry is constructed, so it finds them when it starts.
    GlobalShortcutRegistry::setKeys(name, QKeySequence("Ctrl+Alt+Shift+F11"));
    GlobalShortcutRegistry registry;
    KeyboardShortcutsManager manager(registry);
    const QMap<QString, const char *> signalOf {
        {KeyboardShortcutsManager::showMainWindow, SIGNAL(mainWindowTriggerChanged(qint64))},
        {KeyboardShortcutsManager::togglePinMainWindowOnTop, SIGNAL(togglePinMainWindowOnTopTriggerChanged(qint64))},
        {KeyboardShortcutsManager::showDropZone, SIGNAL(dropZoneTriggerChanged(qint64))},
    };
    // A QSignalSpy cannot be copied and QMap needs copyable values, hence the shared pointers.
    QMap<QString, std::shared_ptr<QSignalSpy>> spies;
    for (auto it = signalOf.begin(); it != signalOf.end(); ++it)
        spies.insert(it.key(), std::make_shared<QSignalSpy>(&manager, it.value()));
    QTest::qWait(100);
    for (int i = 0; i < 3; ++i)
        QVERIFY(Fixtures::run("xdotool", {"key", "ctrl+alt+shift+F11"}));
    QTRY_COMPARE(spies[name]->size(), 3);
    // The signal carries a running count: three presses must arrive as 1, 2, 3, so the first spy
    // entry holds 1 and the last 3.
    QCOMPARE(spies[name]->at(0).at(0).toLongLong(), 1);
    QCOMPARE(spies[name]->at(2).at(0).toLongLong(), 3);
    // The shortcuts without keys never moved.
    for (auto it = spies.begin(); it != spies.end(); ++it) {
        if (it.key() != name)
            QCOMPARE(it.value()->size(), 0);
    }
    GlobalShortcutRegistry::setKeys(name, {});
}

void TestKeyboardShortcutsManager::recorderStoresTheKeys()
{
    ShortcutRecorder recorder(KeyboardShortcutsManager::togglePinMainWindowOnTop);
    auto *edit = recorder.findChild<QKeySequenceEdit *>();
    QVERIFY(edit);
    // Setting the sequence from code does not emit editingFinished, so the test emits it to stand
    // for the end of typing.
    edit->setKeySequence(QKeySequence("Ctrl+Shift+P, Ctrl+X"));
    emit edit->editingFinished();
    // One chord is kept and stored under the shortcut's own key.
    QCOMPARE(GlobalShortcutRegistry::keys(KeyboardShortcutsManager::togglePinMainWindowOnTop),
             QKeySequence("Ctrl+Shift+P"));
    QMetaObject::invokeMethod(recorder.findChild<QToolButton *>(), "click");
    QVERIFY(GlobalShortcutRegistry::keys(KeyboardShortcutsManager::togglePinMainWindowOnTop).isEmpty());
}

// Constructed during static initialisation, before main, so the private home is in place before
// the application object and the tests exist.
static PrivateHome privateHome;
QTEST_MAIN(TestKeyboardShortcutsManager)
#include "tst_keyboardshortcutsmanager.moc"
