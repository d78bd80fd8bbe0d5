/*
 * Checks how a JobCollector gathers jobs and hands them on as one batch through batchReady once no
 * job has been added for its interval, given in milliseconds. Each test builds its own collector
 * and spies on that signal, using waits longer than the interval to show that nothing was sent.
 * Holding, resuming and dropping are tested as ways to delay or cancel the hand-off.
 */
#include "monitoring/jobcollector.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

JobPtr imageJob(const QString &name)
{
    return Job::create(QUrl::fromLocalFile(QStringLiteral("/collected/") + name), OutputType(OutputType::Image {}),
                       OutputFolder::same, QString(), QString(), QString(), false);
}

// The batch is the signal's first argument. The index must be below spy.size(), so callers wait
// for the signal first.
QList<JobPtr> batchOf(const QSignalSpy &spy, int index)
{
    return spy.at(index).at(0).value<QList<JobPtr>>();
}

} // namespace

// Intervals are long against the waits between adds, so that a busy machine
// cannot make a burst look quiet.
class TestJobCollector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void burstIsHandedOnOnceInOrder();
    void newJobsStartTheIntervalAgain();
    void heldJobsWaitForResume();
    void droppedJobsAreNeverHandedOn();
};

void TestJobCollector::initTestCase()
{
    // Registered before any spy exists, so that the spies can record the signal's job list.
    qRegisterMetaType<QList<JobPtr>>();
}

void TestJobCollector::burstIsHandedOnOnceInOrder()
{
    JobCollector collector(200);
    QSignalSpy batches(&collector, &JobCollector::batchReady);
    const JobPtr a = imageJob("a.png"), b = imageJob("b.png"), c = imageJob("c.png");
    collector.add({a});
    // An empty add in the middle must neither split the burst nor alter its order.
    collector.add({});
    collector.add({b, c});
    QCOMPARE(collector.collected(), (QList<JobPtr> {a, b, c}));
    QVERIFY(batches.wait(5000));
    QCOMPARE(batchOf(batches, 0), (QList<JobPtr> {a, b, c}));
    QVERIFY(collector.collected().isEmpty());

    // What comes after a hand-off makes a batch of its own.
    const JobPtr d = imageJob("d.png");
    collector.add({d});
    QVERIFY(batches.wait(5000));
    QCOMPARE(batches.size(), 2);
    QCOMPARE(batchOf(batches, 1), QList<JobPtr> {d});
}

void TestJobCollector::newJobsStartTheIntervalAgain()
{
    JobCollector collector(1000);
    QSignalSpy batches(&collector, &JobCollector::batchReady);
    const JobPtr a = imageJob("a.png"), b = imageJob("b.png");
    collector.add({a});
    QTest::qWait(600);
    collector.add({b});
    // Past the first job's interval: the second one started it again.
    QTest::qWait(600);
    // About 1200 ms after a was added and 600 ms after b: a's own 1000 ms are over, but b's run
    // until about 1600 ms.
    QCOMPARE(batches.size(), 0);
    QVERIFY(batches.wait(5000));
    QCOMPARE(batches.size(), 1);
    QCOMPARE(batchOf(batches, 0), (QList<JobPtr> {a, b}));
}

void TestJobCollector::heldJobsWaitForResume()
{
    JobCollector collector(100);
    QSignalSpy batches(&collector, &JobCollector::batchReady);
    const JobPtr a = imageJob("a.png"), b = imageJob("b.png");
    collector.add({a});
    // The interval for a is already running here, so hold() has to stop it as well as keep later
    // jobs back.
    collector.hold();
    QVERIFY(collector.isHeld());
    collector.add({b});
    QTest::qWait(500);
    QCOMPARE(batches.size(), 0);
    QCOMPARE(collector.collected(), (QList<JobPtr> {a, b}));

    collector.resume();
    QVERIFY(batches.wait(5000));
    QCOMPARE(batchOf(batches, 0), (QList<JobPtr> {a, b}));

    // Resuming with nothing waiting hands nothing on.
    collector.hold();
    collector.resume();
    QTest::qWait(300);
    QCOMPARE(batches.size(), 1);
}

void TestJobCollector::droppedJobsAreNeverHandedOn()
{
    JobCollector collector(100);
    QSignalSpy batches(&collector, &JobCollector::batchReady);
    const JobPtr a = imageJob("a.png"), b = imageJob("b.png"), c = imageJob("c.png");
    collector.add({a, b});
    // drop() returns the waiting jobs to the caller, and the wait of four intervals shows that no
    // batch follows.
    QCOMPARE(collector.drop(), (QList<JobPtr> {a, b}));
    QTest::qWait(400);
    QCOMPARE(batches.size(), 0);

    // The collector still works after a drop, and the next batch holds only the new job.
    collector.add({c});
    QVERIFY(batches.wait(5000));
    QCOMPARE(batchOf(batches, 0), QList<JobPtr> {c});
}

QTEST_GUILESS_MAIN(TestJobCollector)
#include "tst_jobcollector.moc"
