#include "jobs/job.h"
#include "jobs/takenjobs.h"

#include <QTest>

// How a run finds its next job in a list that may change under it.
class TestTakenJobs : public QObject
{
    Q_OBJECT
private slots:
    void longListIsWalkedOnce_data();
    void longListIsWalkedOnce();
    void listChangedUnderTheRun_data();
    void listChangedUnderTheRun();
    void resumedRunSkipsTheJobsBefore();
};

static QList<JobPtr> makeJobs(int count)
{
    QList<JobPtr> jobs;
    jobs.reserve(count);
    for (int i = 0; i < count; ++i)
        jobs << Job::create(QUrl::fromLocalFile(QString("/nowhere/in %1.png").arg(i)), OutputType(OutputType::Image {}),
                            OutputFolder::same, QString(), QString(), QString(), false);
    return jobs;
}

// A list of 100,000 jobs, given at once or growing at its end while the run goes (as
// producers append): each job is taken once, in order, and the searches together
// look at each entry about once. A search from the list's start for every job
// would look at some five billion entries.
void TestTakenJobs::longListIsWalkedOnce_data()
{
    QTest::addColumn<int>("parts");
    QTest::newRow("one list") << 1;
    QTest::newRow("appended in ten parts") << 10;
}

void TestTakenJobs::longListIsWalkedOnce()
{
    QFETCH(int, parts);
    const int count = 100000;
    const QList<JobPtr> all = makeJobs(count);
    QList<JobPtr> list;
    TakenJobs taken;
    int next = 0;
    for (int part = 0; part < parts; ++part) {
        list.append(all.mid(part * (count / parts), count / parts));
        for (;;) {
            const auto [job, index] = taken.takeNext(list, 0);
            if (!job)
                break;
            QCOMPARE(index, next);
            QCOMPARE(job, all.at(next));
            ++next;
        }
    }
    QCOMPARE(next, count);
    QVERIFY2(taken.entriesExamined() <= count + parts, qPrintable(QString::number(taken.entriesExamined())));
}

// After two jobs are taken the list changes; the next job taken must be the
// first one not yet taken, wherever the change left it.
void TestTakenJobs::listChangedUnderTheRun_data()
{
    QTest::addColumn<QList<int>>("changed"); // the new list, as indices into the six jobs made
    QTest::addColumn<QList<int>>("expected"); // the jobs then taken, in order
    QTest::newRow("a taken job removed") << QList<int> {1, 2, 3, 4, 5} << QList<int> {2, 3, 4, 5};
    QTest::newRow("the next job removed") << QList<int> {0, 1, 3, 4, 5} << QList<int> {3, 4, 5};
    QTest::newRow("a new job at the front") << QList<int> {5, 0, 1, 2, 3, 4} << QList<int> {5, 2, 3, 4};
    QTest::newRow("reordered") << QList<int> {4, 1, 3, 0, 2} << QList<int> {4, 3, 2};
    QTest::newRow("only taken jobs left") << QList<int> {0, 1} << QList<int> {};
    QTest::newRow("emptied, then refilled") << QList<int> {} << QList<int> {};
}

void TestTakenJobs::listChangedUnderTheRun()
{
    QFETCH(QList<int>, changed);
    QFETCH(QList<int>, expected);
    const QList<JobPtr> jobs = makeJobs(6);
    TakenJobs taken;
    const QList<JobPtr> first = jobs.mid(0, 5);
    QCOMPARE(taken.takeNext(first, 7).first, jobs[0]);
    QCOMPARE(taken.takeNext(first, 7).first, jobs[1]);

    QList<JobPtr> list;
    for (int i : changed)
        list << jobs[i];
    QList<int> got;
    for (;;) {
        const auto [job, index] = taken.takeNext(list, 8);
        if (!job)
            break;
        QCOMPARE(list.at(index), job);
        got << int(jobs.indexOf(job));
    }
    QCOMPARE(got, expected);
    // Jobs appended later are still found, and no taken job comes back.
    list << jobs[0] << jobs[5];
    const auto [job, index] = taken.takeNext(list, 8);
    QCOMPARE(job, expected.contains(5) ? JobPtr() : jobs[5]);
}

void TestTakenJobs::resumedRunSkipsTheJobsBefore()
{
    const QList<JobPtr> jobs = makeJobs(4);
    TakenJobs taken(jobs.mid(0, 2));
    QVERIFY(taken.contains(jobs[1]));
    const auto [job, index] = taken.takeNext(jobs, 0);
    QCOMPARE(job, jobs[2]);
    QCOMPARE(index, 2);
}

QTEST_GUILESS_MAIN(TestTakenJobs)
#include "tst_takenjobs.moc"
