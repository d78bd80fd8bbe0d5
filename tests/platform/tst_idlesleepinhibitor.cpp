#include "platform/idlesleepinhibitor.h"
#include "platform/systemsleep.h"
#include "support/dbusmock.h"
#include "support/logindinhibitor.h"

#include <QTest>
#include <QThread>

#include <memory>

// logind from python3-dbusmock on a private system bus: its ListInhibitors shows
// the locks that are held, and a lock disappears when its descriptor is closed.
class TestIdleSleepInhibitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void overlappingRunsShareOneLock();
    void holdsFromTwoThreads();
    void refusedLockIsNotAskedAgainUntilLastRelease();
    void suspendAsksLogind();

private:
    QStringList inhibitorsHeld() const;

    std::unique_ptr<DBusMock> m_logind;
};

void TestIdleSleepInhibitor::initTestCase()
{
    m_logind = std::make_unique<DBusMock>("logind", DBusMock::Bus::System);
    QVERIFY(m_logind->isRunning());
}

void TestIdleSleepInhibitor::cleanupTestCase()
{
    m_logind.reset();
}

void TestIdleSleepInhibitor::init()
{
    QCOMPARE(IdleSleepInhibitor::shared().holderCount(), 0);
}

QStringList TestIdleSleepInhibitor::inhibitorsHeld() const
{
    // The mock notices a closed descriptor from its main loop: give it a moment.
    QStringList result;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QThread::msleep(attempt ? 300 : 50);
        result.clear();
        for (const LogindInhibitor &lock : LogindInhibitor::list(*m_logind))
            result << QStringList {lock.what, lock.who, lock.why, lock.mode}.join('|');
    }
    return result;
}

void TestIdleSleepInhibitor::overlappingRunsShareOneLock()
{
    QCOMPARE(preventIdleSleep(), std::optional<bool>(true)); // first run
    QCOMPARE(preventIdleSleep(), std::nullopt); // second run, overlapping
    QCOMPARE(inhibitorsHeld(), QStringList {"idle:sleep|Tidalbyte|Preventing sleep while compressing|block"});

    allowIdleSleep(); // the first run ends while the second still works
    QVERIFY(IdleSleepInhibitor::shared().isInhibiting());
    QCOMPARE(inhibitorsHeld().size(), 1);

    allowIdleSleep(); // the last run ends
    QVERIFY(!IdleSleepInhibitor::shared().isInhibiting());
    QCOMPARE(inhibitorsHeld(), QStringList());

    allowIdleSleep(); // an extra release changes nothing
    QCOMPARE(IdleSleepInhibitor::shared().holderCount(), 0);
}

void TestIdleSleepInhibitor::holdsFromTwoThreads()
{
    QThread *a = QThread::create([] {
        for (int i = 0; i < 200; ++i) {
            preventIdleSleep();
            allowIdleSleep();
        }
    });
    preventIdleSleep(); // a long run on this thread keeps the lock throughout
    a->start();
    for (int i = 0; i < 200; ++i) {
        preventIdleSleep();
        allowIdleSleep();
    }
    QVERIFY(a->wait(60000));
    delete a;
    QCOMPARE(IdleSleepInhibitor::shared().holderCount(), 1);
    QCOMPARE(inhibitorsHeld().size(), 1);
    allowIdleSleep();
    QCOMPARE(inhibitorsHeld(), QStringList());
}

void TestIdleSleepInhibitor::refusedLockIsNotAskedAgainUntilLastRelease()
{
    QVERIFY(m_logind->addMethod("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "Inhibit", "ssss", "h",
                                "raise dbus.exceptions.DBusException('no', name='org.freedesktop.login1.Denied')"));
    QCOMPARE(preventIdleSleep(), std::optional<bool>(false));
    QCOMPARE(preventIdleSleep(), std::nullopt);
    QVERIFY(!IdleSleepInhibitor::shared().isInhibiting());
    allowIdleSleep();
    allowIdleSleep();
    QCOMPARE(IdleSleepInhibitor::shared().holderCount(), 0);
    // Asked again by the next run.
    QCOMPARE(preventIdleSleep(), std::optional<bool>(false));
    allowIdleSleep();
}

void TestIdleSleepInhibitor::suspendAsksLogind()
{
    m_logind->clearCalls("/org/freedesktop/login1");
    QVERIFY(SystemSleep::suspend());
    const QList<DBusMock::Call> calls = m_logind->calls("/org/freedesktop/login1");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().method, QString("Suspend"));
    QCOMPARE(calls.first().arguments, QVariantList {true});
}

QTEST_GUILESS_MAIN(TestIdleSleepInhibitor)
#include "tst_idlesleepinhibitor.moc"
