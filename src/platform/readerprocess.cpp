/*
 * Runs a reader program as a child process on one end of a socket pair and turns the way it ended
 * into a reason. start() spawns the child and sends it the hello before the object is handed out,
 * which then owns both process and socket. end() kills and reaps the child, then weighs the
 * channel's status against the wait status. Reaping happens once, kept by m_reaped; afterwards the
 * pid may belong to another process, so processorSeconds() answers from the stored total.
 */
#include "platform/readerprocess.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// The reader's end of the socket in the reader.
constexpr int kReaderFd = 3;

} // namespace

ReaderProcess::ReaderProcess(pid_t pid, int fd)
    : m_pid(pid)
    , m_fd(fd)
    , m_channel(fd)
{
}

ReaderProcess::~ReaderProcess()
{
    killAndReap();
    ::close(m_fd);
}

std::unique_ptr<ReaderProcess>
ReaderProcess::start(const QString &program, qint64 memoryLimitBytes, const QByteArray &hello, QString *error)
{
    int fds[2];
    // Close-on-exec on both ends: no other child started meanwhile inherits them.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 leaves the copy open across exec.
    posix_spawn_file_actions_adddup2(&actions, fds[1], kReaderFd);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The program ignores SIGPIPE and may block signals on this thread: the reader starts plain.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    // Ignored signals stay ignored across exec, as blocked ones stay blocked, so both are reset
    // here.
    sigfillset(&defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const QByteArray path = QFile::encodeName(program);
    const QByteArray fd = QByteArray::number(kReaderFd);
    const QByteArray memory = QByteArray::number(memoryLimitBytes);
    // A limit of 1024 gives "--serve 3 --memory 1024". The byte arrays must outlive the spawn
    // call, since only their pointers are held.
    char *arguments[] = {const_cast<char *>(path.constData()),   const_cast<char *>("--serve"),
                         const_cast<char *>(fd.constData()),     const_cast<char *>("--memory"),
                         const_cast<char *>(memory.constData()), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, path.constData(), &actions, &attributes, arguments, environ);
    // The child's socket end is closed here too: left open, it would keep the channel from seeing
    // the reader's end close.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    // posix_spawn returns its error number, so errno is not consulted.
    if (spawned != 0) {
        ::close(fds[0]);
        *error = QString::fromLocal8Bit(std::strerror(spawned));
        return nullptr;
    }
    // From here the destructor cleans up, also when the hello fails.
    std::unique_ptr<ReaderProcess> process(new ReaderProcess(pid, fds[0]));
    if (process->m_channel.send(hello) != ReaderChannel::Status::ok) {
        *error = QCoreApplication::translate("ReaderProcess", "the reader did not start");
        return nullptr;
    }
    return process;
}

int ReaderProcess::killAndReap()
{
    // A later call returns 0, which reads as a normal exit, not the first status.
    if (m_reaped)
        return 0;
    // A process that already ended keeps the status it ended with.
    ::kill(m_pid, SIGKILL);
    int status = 0;
    rusage usage {};
    while (::wait4(m_pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    m_reaped = true;
    m_endedSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return status;
}

double ReaderProcess::processorSeconds() const
{
    if (m_reaped)
        return m_endedSeconds;
    // Fields 14 and 15 of its stat, after the name in parentheses, which may hold anything.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // Cutting after the last parenthesis puts field 3 at index 0, so field 14 is at 14 - 3 = 11.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // After the name: state is field 3, so utime (14) and stime (15) are at 11 and 12.
    if (fields.size() < 13)
        return 0;
    static const long ticks = ::sysconf(_SC_CLK_TCK);
    // For example, 250 + 50 ticks at 100 a second are 3 seconds.
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) / double(ticks > 0 ? ticks : 100);
}

ReaderStop::Reason ReaderProcess::end(ReaderChannel::Status status)
{
    const int ended = killAndReap();
    // A cancel or timeout is decided by the channel, as the wait status may show only our own
    // SIGKILL.
    switch (status) {
    case ReaderChannel::Status::cancelled:
        return ReaderStop::Reason::cancelled;
    case ReaderChannel::Status::timedOut:
        return ReaderStop::Reason::timeLimit;
    case ReaderChannel::Status::ok:
    case ReaderChannel::Status::closed:
        break;
    }
    if (WIFEXITED(ended) && WEXITSTATUS(ended) == outOfMemoryExit)
        return ReaderStop::Reason::memoryLimit;
    if (WIFSIGNALED(ended) && WTERMSIG(ended) == SIGXCPU)
        return ReaderStop::Reason::timeLimit;
    // This includes a reader that was still running when killAndReap() killed it, and one that
    // exited with 0.
    return ReaderStop::Reason::crashed;
}
