#pragma once

#include "platform/readerchannel.h"
#include "platform/readerstop.h"

#include <QString>

#include <memory>
#include <sys/types.h>

// One running reader process: started with exec (never a bare fork of this
// multithreaded program), spoken to over a socket, ended with SIGKILL. It sets
// its own memory limit at start and its processor time limit per request.
class ReaderProcess
{
public:
    // The exit status by which the reader says it ran out of memory.
    static constexpr int outOfMemoryExit = 86;

    // Null when the program cannot be started, with the reason in error.
    static std::unique_ptr<ReaderProcess>
    start(const QString &program, qint64 memoryLimitBytes, const QByteArray &hello, QString *error);
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess &) = delete;
    ReaderProcess &operator=(const ReaderProcess &) = delete;

    ReaderChannel &channel() { return m_channel; }

    // Ends the process after `status` broke off a request, and says why it ended:
    // the caller's cancel or deadline, else how the process itself ended.
    ReaderStop::Reason end(ReaderChannel::Status status);

    // The processor time the process used so far, in seconds: read from the
    // kernel while it runs, from its end once reaped.
    double processorSeconds() const;

private:
    ReaderProcess(pid_t pid, int fd);
    // Kills and reaps it; its wait status.
    int killAndReap();

    pid_t m_pid;
    int m_fd;
    ReaderChannel m_channel;
    bool m_reaped = false;
    double m_endedSeconds = 0; // what it had used when reaped
};
