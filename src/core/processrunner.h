#pragma once

#include "core/failure.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

// Runs one configured external program to its end: both output streams are
// always read (an unread pipe stalls ffmpeg), the program is stopped when the
// caller cancels, its time runs out or it stalls, and it is always reaped.
//
// Every run has the stall limit. A program whose caller reads its progress
// (ffmpeg's time written, Ghostscript's pages, gifski's frames) is stopped, once
// it has told some, when that progress stands still for that long, however busy
// it keeps the processor: a tool in an endless loop works without getting
// anywhere. Any other program, and one that has not told its progress yet, is
// stopped when it neither writes to its streams nor uses the processor for that
// long; processor time counts because a working tool may say nothing for long
// stretches (ffmpeg filling its encoder's lookahead, pdftotext on a huge page).
//
// Every run has a memory limit too: the program and what it started are
// stopped once their resident memory passes it, so that a small file that
// makes a tool grow without bound cannot take the machine's memory.
class ProcessRunner
{
public:
    enum class Outcome { finished, failedToStart, timedOut, stalled, cancelled, outOfMemory };

    struct Options
    {
        int timeoutMs = -1; // -1: no limit
        const std::atomic_bool *cancel = nullptr; // checked while the program runs
        std::function<bool()> shouldStop; // a second stop condition, checked the same way
        // Called on the running thread with each chunk as it arrives.
        std::function<void(const QByteArray &)> onStandardOutput;
        std::function<void(const QByteArray &)> onStandardError;
        // How much of each stream is kept in the result: the beginning of it, or
        // its end (where a tool prints why it gave up).
        qsizetype keepBytes = 4 * 1024 * 1024;
        bool keepEnd = false;
        // What the program reads as its input; empty: an empty input.
        QString standardInputFile;
        // How far the program has come, in a unit of the caller's that only grows,
        // read by the stream callbacks above; asked after each chunk. Once it has
        // grown, only its advance counts as progress for the stall limit.
        std::function<qint64()> progress;
        // The most resident memory the program and its descendants may take
        // together; 0: memoryLimitBytes().
        qint64 memoryLimitBytes = 0;
    };

    struct Result
    {
        Outcome outcome = Outcome::finished;
        QString errorText; // why it did not start, timed out or was cancelled
        int exitCode = -1;
        QProcess::ExitStatus exitStatus = QProcess::NormalExit;
        QByteArray standardOutput;
        QByteArray standardError;

        bool succeeded() const
        {
            return outcome == Outcome::finished && exitStatus == QProcess::NormalExit && exitCode == 0;
        }
        // Why it did not run to its end; nothing when it did (whatever its exit status).
        std::optional<Failure> failure() const;
        // What the program said about its work: its error output, or its standard
        // output when it wrote no errors (Ghostscript prints its errors there).
        QByteArray messages() const { return standardError.trimmed().isEmpty() ? standardOutput : standardError; }
    };

    static Result run(QProcess &process, const Options &options);
    static Result run(const QString &program, const QStringList &arguments, const Options &options);

    // Starts the process and waits for its end. Nothing when it ran (whatever its
    // exit status: callers judge by the output file); otherwise why it did not start
    // or why it was stopped.
    static std::optional<QString> runProcess(QProcess &process, const Options &options);
    static std::optional<QString> runProcess(QProcess &process);

    // Asks the program to end, then kills it if it does not, and reaps it. What it
    // started goes with it: its process group, and whatever left the group.
    static void stop(QProcess &process);

    static constexpr int PollMs = 50;
    static constexpr int DefaultStallLimitMs = 3 * 60 * 1000;
    // For tests: how long a program may make no progress; below 0 the default.
    static void setStallLimitMs(int stallLimitMs);
    static int stallLimitMs();

    // The program's share of the memory the whole work may take (1.5 GB): what is
    // left of it is this process's, with its readers and its decoded pictures.
    static constexpr qint64 DefaultMemoryLimitBytes = qint64(1024) * 1024 * 1024;
    // For tests: the memory limit of every run; 0 or below: the default.
    static void setMemoryLimitBytes(qint64 bytes);
    static qint64 memoryLimitBytes();
    // The text a run stopped at the limit gives, naming the program.
    static QString tooMuchMemoryText(const QString &program, qint64 limitBytes);
};
