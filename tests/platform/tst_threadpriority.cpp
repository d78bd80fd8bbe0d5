#include "platform/threadpriority.h"

#include <QtTest>

#include <thread>

// Background threads give way to the others, and only they do.
class TestThreadPriority : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheCallingThreadGivesWay();
};

void TestThreadPriority::onlyTheCallingThreadGivesWay()
{
    const int before = ThreadPriority::currentNice();
    int worker = before, workerAgain = before;
    bool lowered = false;
    std::thread thread([&] {
        lowered = ThreadPriority::makeCurrentThreadBackground(10);
        worker = ThreadPriority::currentNice();
        // Once per thread: a pool thread asked again for every task stays where it is.
        ThreadPriority::makeCurrentThreadBackground(10);
        workerAgain = ThreadPriority::currentNice();
    });
    thread.join();
    QVERIFY(lowered);
    QCOMPARE(worker, std::min(before + 10, 19));
    QCOMPARE(workerAgain, worker);
    QCOMPARE(ThreadPriority::currentNice(), before);
    // A new thread starts from the process's value, not from the lowered one.
    int fresh = -100;
    std::thread([&] { fresh = ThreadPriority::currentNice(); }).join();
    QCOMPARE(fresh, before);
}

QTEST_GUILESS_MAIN(TestThreadPriority)
#include "tst_threadpriority.moc"
