#include "platform/debuglog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// The descriptors the active log saved; -1 while none is active.
std::atomic_int originalOut {-1};
std::atomic_int originalErr {-1};

// A line is judged once this much of it has come, if it has not ended before.
constexpr qsizetype judgedAfter = 200;

} // namespace

bool DebugLog::isLibraryNoise(QByteArrayView line)
{
    // What the sound stack under Qt's multimedia backend prints when a machine has
    // no sound: libasound, OpenAL, JACK through ALSA's plugin, Qt's PulseAudio
    // client, and Qt's own multimedia categories ("qt.multimedia.player: …").
    static constexpr const char *starts[] = {
        "ALSA lib ",
        "AL lib: ",
        "PulseAudioService: ",
        "qt.multimedia",
        "Cannot connect to server ",
        "jack server ",
        "JackShmReadWritePtr",
    };
    for (const char *start : starts) {
        if (line.startsWith(start))
            return true;
    }
    // GLib's printer for GStreamer's warnings: "(tidalbyte:4242): GStreamer-WARNING **: …".
    return (line.startsWith("(") || line.startsWith("** (")) && line.contains("): GStreamer");
}

int DebugLog::originalOutput()
{
    const int saved = originalOut.load();
    return saved >= 0 ? saved : STDOUT_FILENO;
}

int DebugLog::originalError()
{
    const int saved = originalErr.load();
    return saved >= 0 ? saved : STDERR_FILENO;
}

QString DebugLog::filePath()
{
    QString state = QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME"));
    // The variable counts only as an absolute path.
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/tidalbyte/tidalbyte.log");
}

DebugLog::DebugLog(qint64 maxBytes)
    : m_maxBytes(maxBytes)
    , m_path(QFile::encodeName(filePath()))
{
    const QString path = QFile::decodeName(m_path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    // The run before stays readable beside this one's.
    if (QFileInfo(path).size() > 0)
        ::rename(m_path.constData(), (m_path + ".1").constData());
    if (!openFile())
        return;
    if (::pipe2(m_outPipe, O_CLOEXEC) != 0 || ::pipe2(m_errPipe, O_CLOEXEC) != 0) {
        for (int fd : {m_outPipe[0], m_outPipe[1], m_errPipe[0], m_errPipe[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOut = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    m_savedErr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    originalOut = m_savedOut;
    originalErr = m_savedErr;
    ::dup2(m_outPipe[1], STDOUT_FILENO);
    ::dup2(m_errPipe[1], STDERR_FILENO);
    // A pipe would make stdout fully buffered: lines must arrive as they are written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    m_thread = std::thread([this] { run(); });
}

DebugLog::~DebugLog()
{
    if (m_thread.joinable()) {
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(m_savedOut, STDOUT_FILENO);
        ::dup2(m_savedErr, STDERR_FILENO);
        originalOut = -1;
        originalErr = -1;
        ::close(m_outPipe[1]);
        ::close(m_errPipe[1]);
        // The reader drains what is left; a child still holding the pipe does not keep it.
        m_stopping = true;
        m_thread.join();
        for (int fd : {m_outPipe[0], m_errPipe[0], m_savedOut, m_savedErr})
            ::close(fd);
    }
    if (m_file >= 0)
        ::close(m_file);
}

bool DebugLog::openFile()
{
    if (m_file >= 0)
        ::close(m_file);
    m_file = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return m_file >= 0;
}

void DebugLog::run()
{
    // A terminal that has gone (its window closed, the reading end of a pipe ended)
    // must not end the program: the write fails with EPIPE instead of raising SIGPIPE.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

    pollfd fds[2] = {{m_outPipe[0], POLLIN, 0}, {m_errPipe[0], POLLIN, 0}};
    int terminals[2] = {m_savedOut, m_savedErr};
    int open = 2;
    char buffer[16 * 1024];
    while (open > 0) {
        const int ready = ::poll(fds, 2, 100);
        if (ready < 0 && errno != EINTR)
            return;
        if (ready <= 0) {
            // A quiet moment: what came of a line without its end is shown as it is.
            judgeHeldLines();
            if (m_stopping)
                return;
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                // The log goes on without a terminal that is gone.
                if (terminals[i] >= 0 && !writeAll(terminals[i], buffer, n) && errno == EPIPE)
                    terminals[i] = -1;
                take(i, buffer, n);
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1; // every writer closed it
                --open;
            }
        }
    }
    judgeHeldLines();
}

void DebugLog::take(int stream, const char *data, qint64 size)
{
    Line &line = m_line[stream];
    QByteArray kept;
    while (size > 0) {
        const auto *newline = static_cast<const char *>(std::memchr(data, '\n', size_t(size)));
        const qint64 piece = newline ? newline - data + 1 : size;
        if (!line.judged) {
            line.start.append(data, piece);
            if (newline || line.start.size() >= judgedAfter)
                judge(stream, kept);
        } else if (line.kept) {
            kept.append(data, piece);
        }
        if (newline)
            line = Line();
        data += piece;
        size -= piece;
    }
    if (!kept.isEmpty())
        append(stream, kept.constData(), kept.size());
}

void DebugLog::judge(int stream, QByteArray &kept)
{
    Line &line = m_line[stream];
    line.judged = true;
    line.kept = !isLibraryNoise(line.start);
    if (line.kept)
        kept += line.start;
    line.start.clear();
}

void DebugLog::judgeHeldLines()
{
    for (int stream = 0; stream < 2; ++stream) {
        if (m_line[stream].judged || m_line[stream].start.isEmpty())
            continue;
        QByteArray kept;
        judge(stream, kept);
        if (!kept.isEmpty())
            append(stream, kept.constData(), kept.size());
    }
}

void DebugLog::append(int stream, const char *data, qint64 size)
{
    QByteArray text;
    text.reserve(size + 64);
    for (qint64 i = 0; i < size; ++i) {
        if (m_atLineStart[stream]) {
            text += QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8();
            text += stream == 0 ? "  " : " ! ";
            m_atLineStart[stream] = false;
        }
        text += data[i];
        if (data[i] == '\n')
            m_atLineStart[stream] = true;
    }
    if (text.size() > m_maxBytes)
        text = text.right(m_maxBytes); // a burst larger than the log keeps its end
    // Deleted, replaced (the viewer's Clear) or grown too large: a fresh file.
    struct stat onDisk, open;
    if (m_file < 0 || ::stat(m_path.constData(), &onDisk) != 0 || ::fstat(m_file, &open) != 0
        || onDisk.st_ino != open.st_ino || onDisk.st_dev != open.st_dev) {
        if (!openFile())
            return;
    } else if (open.st_size + text.size() > m_maxBytes) {
        ::rename(m_path.constData(), (m_path + ".1").constData());
        if (!openFile())
            return;
    }
    writeAll(m_file, text.constData(), text.size());
}
