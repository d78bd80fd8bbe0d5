#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <thread>

// The program's own debug log. While an instance lives, everything the process
// writes to standard output and standard error (its warnings, Qt's messages,
// the output of children that share them) still reaches the terminal and is
// also appended, each line with its time, to $XDG_STATE_HOME/tidalbyte/tidalbyte.log.
// The log stays small: beyond `maxBytes` it moves to tidalbyte.log.1 (replacing
// the one before) and starts again, and each start keeps the previous run's log
// as tidalbyte.log.1. A log deleted or emptied meanwhile is started afresh.
// A terminal closed meanwhile only stops the copies to it. The chatter of the
// libraries under the video preview (the sound stack and the multimedia backend
// saying there is no sound card) reaches the terminal only: the log holds the
// program's own lines.
class DebugLog
{
public:
    static constexpr qint64 defaultMaxBytes = qint64(2) << 20;

    explicit DebugLog(qint64 maxBytes = defaultMaxBytes);
    ~DebugLog();
    DebugLog(const DebugLog &) = delete;
    DebugLog &operator=(const DebugLog &) = delete;

    bool isActive() const { return m_thread.joinable(); }

    // $XDG_STATE_HOME/tidalbyte/tidalbyte.log, ~/.local/state/… without the variable.
    static QString filePath();

    // The standard output and error this process was given (a terminal, a file,
    // a pipe), also while a log holds descriptors 1 and 2: what a program started
    // to outlive this one must get, never the log's pipes.
    static int originalOutput();
    static int originalError();

    // Whether a line, judged by its start, is the multimedia libraries' chatter.
    static bool isLibraryNoise(QByteArrayView line);

private:
    // The line being read from one stream: held until it ends or is long enough to judge.
    struct Line
    {
        QByteArray start;
        bool judged = false;
        bool kept = true;
    };

    void run();
    // Passes the bytes on to the log line by line, leaving out the libraries' lines.
    void take(int stream, const char *data, qint64 size);
    // Decides the held line of `stream` on what has arrived so far; a kept line's bytes go to `kept`.
    void judge(int stream, QByteArray &kept);
    // Decides the lines that stopped halfway, for the log to show them now.
    void judgeHeldLines();
    void append(int stream, const char *data, qint64 size);
    bool openFile();

    const qint64 m_maxBytes;
    const QByteArray m_path;
    int m_file = -1;
    int m_savedOut = -1;
    int m_savedErr = -1;
    int m_outPipe[2] = {-1, -1};
    int m_errPipe[2] = {-1, -1};
    // The reader thread's alone.
    bool m_atLineStart[2] = {true, true};
    Line m_line[2];
    std::atomic_bool m_stopping {false};
    std::thread m_thread;
};
