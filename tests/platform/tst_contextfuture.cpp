/*
 * Checks that a continuation passed to ContextFuture::then() runs on the thread of its context
 * object, and that it is skipped when the context is gone or the future was cancelled. QPromise
 * lets a test decide when the work ends, while QtConcurrent::run() ends it on a pool thread. The
 * tests let the event loop run before they judge, so that a continuation still under way can
 * arrive.
 */
#include "platform/contextfuture.h"

#include <QPromise>
#include <QSignalSpy>
#include <QtConcurrent/QtConcurrent>
#include <QtTest>

#include <atomic>
#include <thread>

class TestContextFuture : public QObject
{
    Q_OBJECT

private slots:
    void continuesOnTheContextThreadWithTheResult();
    void voidFuturesContinueToo();
    void aContextDestroyedFirstNeverRunsTheContinuation();
    void aContextDestroyedWhileWorkersFinishNeverCrashes();
    void aCancelledFutureSkipsTheContinuation();
};

void TestContextFuture::continuesOnTheContextThreadWithTheResult()
{
    QObject context;
    QThread *ranOn = nullptr;
    const QFuture<int> continued = ContextFuture::then(&context, QtConcurrent::run([] { return 20; }), [&](int value) {
        ranOn = QThread::currentThread();
        return value + 1;
    });
    // Runs the event loop while it waits. A plain waitForFinished() would block the very thread
    // that has to run the continuation.
    QTRY_VERIFY(continued.isFinished());
    QCOMPARE(continued.result(), 21);
    QCOMPARE(ranOn, QThread::currentThread());
}

void TestContextFuture::voidFuturesContinueToo()
{
    QObject context;
    QPromise<void> promise;
    promise.start();
    bool ran = false;
    const QFuture<void> continued = ContextFuture::then(&context, promise.future(), [&] { ran = true; });
    // Gives a continuation that starts too early the chance to show itself.
    QCoreApplication::processEvents();
    QVERIFY(!ran);
    promise.finish();
    QTRY_VERIFY(ran);
    QTRY_VERIFY(continued.isFinished());
    QVERIFY(!continued.isCanceled());
}

void TestContextFuture::aContextDestroyedFirstNeverRunsTheContinuation()
{
    auto *context = new QObject;
    QObject later;
    QPromise<QString> work;
    work.start();
    bool ran = false;
    bool chainedRan = false;
    const QFuture<QString> continued = ContextFuture::then(context, work.future(), [&](const QString &text) {
        ran = true;
        return text;
    });
    // This second context stays alive, so if the chained continuation does not run, the cancelled
    // future before it is the reason.
    const QFuture<void> chained = ContextFuture::then(&later, continued, [&](const QString &) { chainedRan = true; });

    delete context;
    work.addResult(QStringLiteral("late"));
    work.finish();
    QTest::qWait(50);

    QVERIFY(!ran);
    // The future must end as cancelled, not stay pending, or whoever waits for it would hang.
    QVERIFY(continued.isFinished());
    QVERIFY(continued.isCanceled());
    QVERIFY(!chainedRan);
    QTRY_VERIFY(chained.isCanceled());
}

void TestContextFuture::aContextDestroyedWhileWorkersFinishNeverCrashes()
{
    // A window closed while its probes end on pool threads: every timing of the two.
    std::atomic<int> ran = 0;
    for (int round = 0; round < 300; ++round) {
        auto *context = new QObject;
        // The worker sleeps 0 to 290 microseconds while this thread sleeps 300 down to 10. Round 0
        // finishes the work well before the delete, round 15 gives both 150, and round 29 deletes
        // first; 300 rounds go through this ten times.
        const int spin = round % 30;
        ContextFuture::then(context, QtConcurrent::run([spin] {
                                std::this_thread::sleep_for(std::chrono::microseconds(spin * 10));
                                return spin;
                            }),
                            [&ran](int) { ++ran; });
        std::this_thread::sleep_for(std::chrono::microseconds((30 - spin) * 10));
        // Odd rounds deliver waiting events before the delete, even ones delete the context with
        // its continuation possibly still queued.
        if (round % 2)
            QCoreApplication::processEvents();
        delete context;
    }
    // No worker may end after the count is taken. How many continuations ran depends on timing, so
    // the test asks only that the number stays the same.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    const int before = ran;
    QTest::qWait(20);
    QCOMPARE(ran.load(), before); // nothing arrives after its context is gone
}

void TestContextFuture::aCancelledFutureSkipsTheContinuation()
{
    QObject context;
    QPromise<int> work;
    work.start();
    bool ran = false;
    const QFuture<int> continued = ContextFuture::then(&context, work.future(), [&](int value) {
        ran = true;
        return value;
    });
    // Another handle on the same shared state, so the cancellation reaches the future given to
    // then().
    work.future().cancel();
    work.finish();
    QTRY_VERIFY(continued.isFinished());
    QVERIFY(continued.isCanceled());
    QVERIFY(!ran);
}

QTEST_GUILESS_MAIN(TestContextFuture)
#include "tst_contextfuture.moc"
