#include "core/processrunner.h"
#include "support/childprocesses.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The first process a script names by printing its pid, watched through a pidfd: the
// pidfd stays that very process, while under load its number may soon go to another.
class PrintedProcess
{
public:
    PrintedProcess() = default;
    PrintedProcess(const PrintedProcess &) = delete;
    PrintedProcess &operator=(const PrintedProcess &) = delete;
    ~PrintedProcess()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Takes the script's output as it comes; true once the pid is known.
    bool read(const QByteArray &chunk)
    {
        if (m_pid > 0)
            return true;
        m_line += chunk;
        if (!m_line.contains('\n'))
            return false;
        m_pid = m_line.left(m_line.indexOf('\n')).trimmed().toLongLong();
        // Opened while the process still runs: it is killed only after this returns.
        if (m_pid > 0)
            m_fd = int(::syscall(SYS_pidfd_open, pid_t(m_pid), 0));
        return m_pid > 0;
    }
    qint64 pid() const { return m_pid; }
    // True once the process has ended (gone, or a zombie waiting for its new parent).
    bool ended() const
    {
        if (m_fd < 0)
            return true; // it had ended before it could be opened
        pollfd ready {m_fd, POLLIN, 0};
        return ::poll(&ready, 1, 0) > 0;
    }

private:
    QByteArray m_line;
    qint64 m_pid = 0;
    int m_fd = -1;
};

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
            "sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' 'p' >&2; echo 'Error: the reason' >&2; exit 1"}, options);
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
        PrintedProcess child;
        options.onStandardOutput = [&](const QByteArray &chunk) { child.read(chunk); };
        QProcess process;
        process.setProgram("sh");
        process.setArguments({"-c", script});
        const auto result = ProcessRunner::run(process, options);
        QCOMPARE(result.outcome, ProcessRunner::Outcome::timedOut);
        QVERIFY(result.errorText.contains("sh"));
        QCOMPARE(process.state(), QProcess::NotRunning);
        QCOMPARE(zombieChildren(), 0);
        if (!result.standardOutput.trimmed().isEmpty()) {
            QVERIFY(child.pid() > 0);
            // The orphan is killed at once; its new parent reaps it soon after.
            QTRY_VERIFY_WITH_TIMEOUT(child.ended(), 10000);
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
        PrintedProcess child;
        options.onStandardOutput = [&](const QByteArray &chunk) {
            if (child.read(chunk))
                cancel = true;
        };
        const auto result = ProcessRunner::run("sh", {"-c", script}, options);
        QCOMPARE(result.outcome, ProcessRunner::Outcome::cancelled);
        QVERIFY(child.pid() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(child.ended(), 10000);
        QCOMPARE(zombieChildren(), 0);
    }

    void aStallIsJudgedByProgress_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("stalls");
        QTest::addColumn<QString>("named");
        QTest::newRow("silent and idle") << "sh" << QStringList {"-c", "sleep 60"} << true << "sh";
        QTest::newRow("silent and idle below a shell") << "sh" << QStringList {"-c", "sleep 60 & wait"} << true << "sh";
        // The pipe is never opened for writing: ffmpeg waits in open() for ever.
        QTest::newRow("ffmpeg waiting for its input")
            << "ffmpeg"
            << QStringList {"-hide_banner", "-nostdin", "-loglevel", "error", "-i", "FIFO", "-f", "null", "-"} << true
            << "FFmpeg";
        QTest::newRow("printing slowly")
            << "sh" << QStringList {"-c", "for i in 1 2 3 4 5 6 7 8 9 10 11 12; do sleep 0.4; echo $i; done"} << false
            << "";
        QTest::newRow("silent and busy below a shell")
            << "sh"
            << QStringList {"-c", "python3 -c 'import time\nt = time.time()\nwhile time.time() - t < 5: pass'; true"}
            << false << "";
        // In real time: its statistics line comes twice a second while it idles between frames.
        QTest::newRow("ffmpeg working slowly") << "ffmpeg" << QStringList {"-hide_banner",
                                                                           "-nostdin",
                                                                           "-re",
                                                                           "-f",
                                                                           "lavfi",
                                                                           "-i",
                                                                           "testsrc=duration=5:size=32x24:rate=10",
                                                                           "-f",
                                                                           "null",
                                                                           "-"}
                                               << false << "";
    }

    void aStallIsJudgedByProgress()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, stalls);
        QFETCH(QString, named);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fifo = dir.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        arguments.replaceInStrings(QRegularExpression("^FIFO$"), fifo);
        ProcessRunner::setStallLimitMs(2000);
        const auto restore = qScopeGuard([] { ProcessRunner::setStallLimitMs(-1); });
        ProcessRunner::Options options;
        options.timeoutMs = 120000;
        const auto result = ProcessRunner::run(program, arguments, options);
        QCOMPARE(zombieChildren(), 0);
        if (!stalls) {
            QCOMPARE(result.outcome, ProcessRunner::Outcome::finished);
            QVERIFY2(result.succeeded(), result.standardError.right(500).constData());
            return;
        }
        QCOMPARE(result.outcome, ProcessRunner::Outcome::stalled);
        QCOMPARE(result.errorText, named + " made no progress for 2 s and was stopped.");
        QCOMPARE(result.failure(), (Failure {FailureKind::stalled, result.errorText}));
    }

    // A tool in an endless loop keeps the processor busy and may keep printing:
    // only the progress its caller reads from it tells it apart from one that works.
    void aToolThatTellsItsProgressStallsWhenItStandsStill_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("stalls");
        const QString busy = "timeout %1 sh -c 'while :; do :; done'";
        QTest::newRow("busy, printing the same page")
            << QString("while :; do echo Page 1; %1; done").arg(busy.arg(0.2)) << true;
        QTest::newRow("busy and silent") << "echo Page 1; while :; do :; done" << true;
        QTest::newRow("slow pages, each within the limit")
            << QString("for page in 1 2 3 4 5 6; do echo Page $page; %1; done; true").arg(busy.arg(1)) << false;
        // Until its first progress a tool is judged by the processor time it
        // takes: an encoder fills its lookahead before it writes a frame.
        QTest::newRow("busy past the limit before its first page")
            << QString("%1; for page in 1 2 3 4 5 6; do echo Page $page; done").arg(busy.arg(6)) << false;
    }

    void aToolThatTellsItsProgressStallsWhenItStandsStill()
    {
        QFETCH(QString, script);
        QFETCH(bool, stalls);
        ProcessRunner::setStallLimitMs(4000);
        const auto restore = qScopeGuard([] { ProcessRunner::setStallLimitMs(-1); });
        qint64 page = 0;
        ProcessRunner::Options options;
        options.timeoutMs = 120000;
        options.onStandardOutput = [&page](const QByteArray &chunk) {
            static const QRegularExpression line("Page (\\d+)");
            for (auto match = line.globalMatch(QString::fromLatin1(chunk)); match.hasNext();)
                page = std::max(page, match.next().captured(1).toLongLong());
        };
        options.progress = [&page] { return page; };
        const auto result = ProcessRunner::run("sh", {"-c", script}, options);
        QCOMPARE(zombieChildren(), 0);
        if (!stalls) {
            QVERIFY2(result.succeeded(), qPrintable(result.errorText));
            QCOMPARE(page, 6);
            return;
        }
        QCOMPARE(result.outcome, ProcessRunner::Outcome::stalled);
        QCOMPARE(result.errorText, QString("sh made no progress for 4 s and was stopped."));
    }

    void memoryPastTheLimitStopsTheProgram_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("stopped");
        const QString grow = "python3 -c 'import time\nb = bytearray(%1 * 1024 * 1024)\ntime.sleep(60)'";
        QTest::newRow("the program") << grow.arg(300) << true;
        // Each of two children stays below the limit; together they pass it.
        QTest::newRow("its children together") << QString("%1 & %1 & wait").arg(grow.arg(90)) << true;
        QTest::newRow("under the limit") << "python3 -c 'b = bytearray(20 * 1024 * 1024)'" << false;
    }

    void memoryPastTheLimitStopsTheProgram()
    {
        QFETCH(QString, script);
        QFETCH(bool, stopped);
        ProcessRunner::Options options;
        options.timeoutMs = 120000;
        options.memoryLimitBytes = 150 * 1024 * 1024;
        const auto result = ProcessRunner::run("sh", {"-c", script}, options);
        QCOMPARE(zombieChildren(), 0);
        if (!stopped) {
            QVERIFY2(result.succeeded(), result.standardError.constData());
            return;
        }
        QCOMPARE(result.outcome, ProcessRunner::Outcome::outOfMemory);
        QCOMPARE(result.errorText, QString("sh needed more than 150 MB of memory and was stopped."));
        QCOMPARE(result.failure(), (Failure {FailureKind::tooLarge, result.errorText}));
    }

    void outputSentToTheNullDeviceIsNotRead()
    {
        // QProcess is then open for writing alone: each read would log a warning.
        QTest::failOnWarning(QRegularExpression(".*"));
        QProcess process;
        process.setProgram("sh");
        process.setArguments({"-c", "echo out; echo err >&2; sleep 0.3"});
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        ProcessRunner::Options options;
        options.timeoutMs = 20000;
        const auto result = ProcessRunner::run(process, options);
        QVERIFY(result.succeeded());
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
