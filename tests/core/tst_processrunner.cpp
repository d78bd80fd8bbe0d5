#include "core/processrunner.h"
#include "support/childprocesses.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QtTest>

#include <unistd.h>

namespace {

// True once the process has ended (gone, or a zombie waiting for its new parent).
bool ended(qint64 pid)
{
    QFile stat("/proc/" + QString::number(pid) + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QString text = QString::fromLatin1(stat.readAll());
    return text.mid(text.lastIndexOf(')') + 2).startsWith('Z');
}

} // namespace

class ProcessRunnerTest : public QObject
{
    Q_OBJECT

private slots:
    void startFailures_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("missing") << "/nonexistent/ffmpeg";
        QTest::newRow("empty") << "";
        QTest::newRow("a folder") << "/tmp";
    }

    void startFailures()
    {
        QFETCH(QString, program);
        QProcess process;
        process.setProgram(program);
        const auto error = ProcessRunner::runProcess(process);
        QVERIFY(error);
        QVERIFY(!error->isEmpty());
        QCOMPARE(ProcessRunner::run(program, {}, {}).outcome, ProcessRunner::Outcome::failedToStart);
    }

    void exitStatusIsNotAFailure()
    {
        QProcess process;
        process.setProgram("sh");
        process.setArguments({"-c", "exit 3"});
        QCOMPARE(ProcessRunner::runProcess(process), std::nullopt);
        const auto result = ProcessRunner::run("sh", {"-c", "exit 3"}, {});
        QCOMPARE(result.outcome, ProcessRunner::Outcome::finished);
        QCOMPARE(result.exitCode, 3);
        QVERIFY(!result.succeeded());
    }

    void bothStreamsAreDrained()
    {
        // Far more than a pipe holds on each stream: an undrained one would stall the child.
        ProcessRunner::Options options;
        qint64 outSeen = 0, errSeen = 0;
        options.onStandardOutput = [&](const QByteArray &chunk) { outSeen += chunk.size(); };
        options.onStandardError = [&](const QByteArray &chunk) { errSeen += chunk.size(); };
        options.keepBytes = 1000;
        options.timeoutMs = 60000;
        const auto result = ProcessRunner::run(
            "sh", {"-c", "head -c 3000000 /dev/zero >&2; head -c 3000000 /dev/zero; head -c 100 /dev/zero >&2"},
            options);
        QCOMPARE(result.outcome, ProcessRunner::Outcome::finished);
        QCOMPARE(outSeen, 3000000);
        QCOMPARE(errSeen, 3000100);
        QCOMPARE(result.standardOutput.size(), 1000);
        QCOMPARE(result.standardError.size(), 1000);
    }

    void theEndOfAStreamIsKeptWhereAProgramSaysWhyItGaveUp()
    {
        // Pages of progress first, the reason last, in chunks of every size.
        ProcessRunner::Options options;
        options.keepBytes = 64;
        options.keepEnd = true;
        options.timeoutMs = 60000;
        const auto result = ProcessRunner::run(
            "sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' 'p' >&2; echo 'Error: the reason' >&2; exit 1"},
            options);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.standardError.size(), 64);
        QVERIFY(result.standardError.endsWith("pppError: the reason\n"));
        QCOMPARE(result.messages(), result.standardError);
    }

    void stdinIsClosed()
    {
        // A child that reads its input ends at once instead of waiting for us.
        ProcessRunner::Options options;
        options.timeoutMs = 20000;
        const auto result = ProcessRunner::run("cat", {}, options);
        QCOMPARE(result.outcome, ProcessRunner::Outcome::finished);
        QVERIFY(result.succeeded());
    }

    void timeOutStopsAndReaps_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("ends on request") << "sleep 30";
        QTest::newRow("ignores the request") << "trap '' TERM; while :; do sleep 1; done";
        // The scripts below print the pid of a child of their own, which must end with them.
        QTest::newRow("child ends on request") << "sleep 30 & echo $!; wait";
        QTest::newRow("child ignores the request") << "trap '' TERM; sleep 30 & echo $!; while :; do sleep 1; done";
        QTest::newRow("leader exits on request, child stays") << "sleep 30 & echo $!; trap 'exit 0' TERM; wait";
    }

    void timeOutStopsAndReaps()
    {
        QFETCH(QString, script);
        ProcessRunner::Options options;
        options.timeoutMs = 300;
        QProcess process;
        process.setProgram("sh");
        process.setArguments({"-c", script});
        const auto result = ProcessRunner::run(process, options);
        QCOMPARE(result.outcome, ProcessRunner::Outcome::timedOut);
        QVERIFY(result.errorText.contains("sh"));
        QCOMPARE(process.state(), QProcess::NotRunning);
        QCOMPARE(zombieChildren(), 0);
        const QByteArray printed = result.standardOutput.trimmed();
        if (!printed.isEmpty()) {
            const qint64 child = printed.toLongLong();
            QVERIFY(child > 0);
            // The orphan is killed at once; its new parent reaps it soon after.
            QTRY_VERIFY_WITH_TIMEOUT(ended(child), 10000);
        }
    }

    void cancelEndsEverythingItStarted_data()
    {
        // Each script prints the pid of a child of its own, which must end with it.
        QTest::addColumn<QString>("script");
        QTest::newRow("in its group") << "sleep 30 & echo $!; wait";
        QTest::newRow("in a session of its own") << "setsid sleep 30 & echo $!; wait";
        // The shell in between ends at once, leaving the child to the program.
        QTest::newRow("orphaned in a session of its own") << "sh -c 'setsid sleep 30 & echo $!'; sleep 30";
        QTest::newRow("in a group of its own") << "perl -e 'setpgrp; sleep 30' & echo $!; wait";
    }

    void cancelEndsEverythingItStarted()
    {
        QFETCH(QString, script);
        std::atomic_bool cancel = false;
        ProcessRunner::Options options;
        options.cancel = &cancel;
        qint64 child = 0;
        options.onStandardOutput = [&](const QByteArray &chunk) {
            child = chunk.trimmed().toLongLong();
            cancel = true;
        };
        const auto result = ProcessRunner::run("sh", {"-c", script}, options);
        QCOMPARE(result.outcome, ProcessRunner::Outcome::cancelled);
        QVERIFY(child > 0);
        QTRY_VERIFY_WITH_TIMEOUT(ended(child), 10000);
        QCOMPARE(zombieChildren(), 0);
    }

    void cancelFromAnotherThread()
    {
        std::atomic_bool cancel = false;
        QThread *canceller = QThread::create([&cancel] {
            QThread::msleep(200);
            cancel = true;
        });
        canceller->start();
        ProcessRunner::Options options;
        options.cancel = &cancel;
        const auto result = ProcessRunner::run("sleep", {"30"}, options);
        canceller->wait();
        delete canceller;
        QCOMPARE(result.outcome, ProcessRunner::Outcome::cancelled);
        QCOMPARE(result.errorText, QString("Stopped by the user"));
        QCOMPARE(zombieChildren(), 0);
    }
};

QTEST_GUILESS_MAIN(ProcessRunnerTest)
#include "tst_processrunner.moc"
