#include "jobs/job.h"
#include "jobs/queuejoblist.h"

#include <QTest>

// What a queue asks of its list for every job: whether a job is in it, whether
// the job the run loop holds is still there, and which job is taken next.
class TestQueueJobList : public QObject
{
    Q_OBJECT
private slots:
    void membershipFollowsTheList_data();
    void membershipFollowsTheList();
    void heldJobIsFoundWhereverItMoved_data();
    void heldJobIsFoundWhereverItMoved();
    void nextJobAfterTheListChanged_data();
    void nextJobAfterTheListChanged();
};

static QList<JobPtr> makeJobs(int count)
{
    QList<JobPtr> jobs;
    for (int i = 0; i < count; ++i)
        jobs << Job::create(QUrl::fromLocalFile(QString("/nowhere/list %1.png").arg(i)),
                            OutputType(OutputType::Image {}), OutputFolder::same, QString(), QString(), QString(),
                            false);
    return jobs;
}

static QList<JobPtr> pick(const QList<JobPtr> &jobs, const QList<int> &indices)
{
    QList<JobPtr> picked;
    for (int i : indices)
        picked << jobs.at(i);
    return picked;
}

// Steps on a list of six jobs: a new list, or jobs appended; then which of the six are in it.
void TestQueueJobList::membershipFollowsTheList_data()
{
    QTest::addColumn<QList<int>>("replacement");
    QTest::addColumn<QList<int>>("appended");
    QTest::addColumn<QList<int>>("members");
    QTest::newRow("first list") << QList<int> {0, 1, 2} << QList<int> {} << QList<int> {0, 1, 2};
    QTest::newRow("appended") << QList<int> {0, 1} << QList<int> {4, 5} << QList<int> {0, 1, 4, 5};
    QTest::newRow("a job named twice") << QList<int> {3, 3} << QList<int> {3} << QList<int> {3};
    QTest::newRow("emptied") << QList<int> {} << QList<int> {} << QList<int> {};
    QTest::newRow("emptied, then appended") << QList<int> {} << QList<int> {2} << QList<int> {2};
}

void TestQueueJobList::membershipFollowsTheList()
{
    QFETCH(QList<int>, replacement);
    QFETCH(QList<int>, appended);
    QFETCH(QList<int>, members);
    const QList<JobPtr> jobs = makeJobs(6);
    QueueJobList list;
    // What an earlier list held must not linger.
    list.replace(jobs);
    list.replace(pick(jobs, replacement));
    list.append(pick(jobs, appended));
    QCOMPARE(list.jobs(), pick(jobs, replacement) + pick(jobs, appended));
    for (int i = 0; i < jobs.size(); ++i)
        QCOMPARE(list.contains(jobs.at(i)), members.contains(i));
    QVERIFY(!list.contains(JobPtr()));
}

// The run loop took job 2 at index 2; then the list changed under it.
void TestQueueJobList::heldJobIsFoundWhereverItMoved_data()
{
    QTest::addColumn<QList<int>>("changed");
    QTest::addColumn<bool>("held");
    QTest::newRow("unchanged") << QList<int> {0, 1, 2, 3} << true;
    QTest::newRow("moved to the front") << QList<int> {2, 0, 1, 3} << true;
    QTest::newRow("a job before it removed") << QList<int> {1, 2, 3} << true;
    QTest::newRow("removed") << QList<int> {0, 1, 3} << false;
    QTest::newRow("removed, another in its place") << QList<int> {0, 1, 4, 3} << false;
    QTest::newRow("list emptied") << QList<int> {} << false;
}

void TestQueueJobList::heldJobIsFoundWhereverItMoved()
{
    QFETCH(QList<int>, changed);
    QFETCH(bool, held);
    const QList<JobPtr> jobs = makeJobs(5);
    QueueJobList list;
    list.replace(jobs.mid(0, 4));
    QVERIFY(list.holds(jobs[2], 2));
    list.replace(pick(jobs, changed));
    QCOMPARE(list.holds(jobs[2], 2), held);
}

// Two jobs are taken, then the list changes: the next job is the first one of the
// new list not taken yet, and jobs appended later are still found.
void TestQueueJobList::nextJobAfterTheListChanged_data()
{
    QTest::addColumn<QList<int>>("changed");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("appended") << QList<int> {} << QList<int> {2, 3, 4, 5};
    QTest::newRow("a new job at the front") << QList<int> {5, 0, 1, 2} << QList<int> {5, 2};
    QTest::newRow("the next job removed") << QList<int> {0, 1, 3, 4} << QList<int> {3, 4};
    QTest::newRow("reordered") << QList<int> {4, 1, 3, 0, 2} << QList<int> {4, 3, 2};
    QTest::newRow("only taken jobs left") << QList<int> {1, 0} << QList<int> {};
}

void TestQueueJobList::nextJobAfterTheListChanged()
{
    QFETCH(QList<int>, changed);
    QFETCH(QList<int>, expected);
    const QList<JobPtr> jobs = makeJobs(6);
    QueueJobList list;
    list.replace(jobs.mid(0, 4));
    TakenJobs taken;
    for (int i : {0, 1}) {
        const auto [job, index] = list.takeNext(taken);
        QCOMPARE(job, jobs[i]);
        QCOMPARE(index, i);
    }
    if (changed.isEmpty())
        list.append(jobs.mid(4));
    else
        list.replace(pick(jobs, changed));
    QList<int> got;
    for (;;) {
        const auto [job, index] = list.takeNext(taken);
        if (!job)
            break;
        QCOMPARE(list.jobs().at(index), job);
        got << int(jobs.indexOf(job));
    }
    QCOMPARE(got, expected);
}

QTEST_GUILESS_MAIN(TestQueueJobList)
#include "tst_queuejoblist.moc"
