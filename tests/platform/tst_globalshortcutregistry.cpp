/*
 * Stores key combinations under names with the static setKeys, lets GlobalShortcutRegistry objects
 * grab them, and counts how often the handlers run when xdotool sends the keys. Keys belong to a
 * name and outlive a registry object, while a handler is added to one object with onKeyDown.
 * Presses come from another process, so the tests must keep the event loop running before they
 * read a counter.
 */
#include "platform/defaults.h"
#include "platform/globalshortcutregistry.h"
#include "support/fixtures.h"

#include "support/privatehome.h"
#include <QSignalSpy>

#include <QtTest>

// Real key grabs on a virtual X server of this test alone (support/isolate starts
// one: grabs and presses of tests running beside it cannot meet), pressed with xdotool.
class TestGlobalShortcutRegistry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pressRunsTheHandlerWithAndWithoutLocks();
    void changingAndClearingTheKeysRegrabs();
    void keysTakenByAnotherClientAreReported();

private:
    // True says only that xdotool ran without failing; whether a handler ran shows later, in its
    // counter.
    static bool press(const QString &keys) { return Fixtures::run("xdotool", {"key", keys}); }
};

void TestGlobalShortcutRegistry::initTestCase()
{
    // Skipping here skips all the tests of the class.
    if (qEnvironmentVariableIsEmpty("DISPLAY") || Fixtures::toolPath("xdotool").isEmpty())
        QSKIP("needs an X server and xdotool (scripts/test runs under Xvfb)");
}

// Runs after each test, also a failed one, so that no stored keys reach the next.
void TestGlobalShortcutRegistry::cleanup()
{
    GlobalShortcutRegistry::setKeys("tstShortcutShow", {});
    GlobalShortcutRegistry::setKeys("tstShortcutPin", {});
}

void TestGlobalShortcutRegistry::pressRunsTheHandlerWithAndWithoutLocks()
{
    GlobalShortcutRegistry::setKeys("tstShortcutShow", QKeySequence("Ctrl+Shift+F7"));
    GlobalShortcutRegistry registry;
    QVERIFY(registry.isAvailable());
    int shown = 0, pinned = 0;
    registry.onKeyDown("tstShortcutShow", [&shown] { ++shown; });
    registry.onKeyDown("tstShortcutPin", [&pinned] { ++pinned; });
    QTest::qWait(100);
    QVERIFY(press("ctrl+shift+F7"));
    QTRY_COMPARE(shown, 1);
    // Without Shift it is another combination.
    QVERIFY(press("ctrl+F7"));
    // A fixed wait, because QTRY_COMPARE would pass at once on the old count and miss a late call.
    QTest::qWait(200);
    QCOMPARE(shown, 1);
    // CapsLock and NumLock on do not hide the shortcut.
    for (const char *lock : {"Caps_Lock", "Num_Lock"}) {
        // The first press turns the lock on and the last one off again, so the locks are tried one
        // at a time. Each adds one call: 1 + 2 = 3.
        QVERIFY(press(lock));
        QVERIFY(press("ctrl+shift+F7"));
        QVERIFY(press(lock));
    }
    QTRY_COMPARE(shown, 3);
    // A name without keys does nothing.
    QCOMPARE(pinned, 0);
}

void TestGlobalShortcutRegistry::changingAndClearingTheKeysRegrabs()
{
    GlobalShortcutRegistry::setKeys("tstShortcutPin", QKeySequence("Ctrl+Alt+J"));
    GlobalShortcutRegistry registry;
    QVERIFY(registry.isAvailable());
    int pinned = 0;
    registry.onKeyDown("tstShortcutPin", [&pinned] { ++pinned; });
    QTest::qWait(100);
    QVERIFY(press("ctrl+alt+j"));
    QTRY_COMPARE(pinned, 1);

    // The recorder stores new keys: the old ones stop, the new ones work.
    GlobalShortcutRegistry::setKeys("tstShortcutPin", QKeySequence("Ctrl+Shift+K"));
    // The registry and its handler stay as they are; only the stored keys changed, and the running
    // object has to follow.
    QTest::qWait(200);
    QVERIFY(press("ctrl+alt+j"));
    QVERIFY(press("ctrl+shift+k"));
    // If the old keys still worked, the two presses would bring the count to 3, which the wait and
    // second comparison would catch.
    QTRY_COMPARE(pinned, 2);
    QTest::qWait(200);
    QCOMPARE(pinned, 2);

    GlobalShortcutRegistry::setKeys("tstShortcutPin", {});
    QTest::qWait(200);
    QVERIFY(press("ctrl+shift+k"));
    QTest::qWait(300);
    QCOMPARE(pinned, 2);
}

void TestGlobalShortcutRegistry::keysTakenByAnotherClientAreReported()
{
    GlobalShortcutRegistry::setKeys("tstShortcutShow", QKeySequence("Ctrl+Shift+F9"));
    GlobalShortcutRegistry first;
    QVERIFY(first.isAvailable());
    first.onKeyDown("tstShortcutShow", [] {});
    GlobalShortcutRegistry second;
    QVERIFY(second.isAvailable());
    // The spy has to be in place before onKeyDown, as the signal is expected during that call: the
    // count is checked without returning to the event loop.
    QSignalSpy failed(&second, &GlobalShortcutRegistry::grabFailed);
    second.onKeyDown("tstShortcutShow", [] {});
    QCOMPARE(failed.size(), 1);
    // The signal carries the shortcut's name, not its keys.
    QCOMPARE(failed[0][0].toString(), QString("tstShortcutShow"));
}

// Built before main runs, so it exists before the first setKeys and lasts until the process ends.
static PrivateHome privateHome;
QTEST_GUILESS_MAIN(TestGlobalShortcutRegistry)
#include "tst_globalshortcutregistry.moc"
