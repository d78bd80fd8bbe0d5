#include "core/processrunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

void keep(QByteArray &kept, const QByteArray &chunk, qsizetype limit, bool atEnd)
{
    if (atEnd) {
        kept.append(chunk.right(limit));
        if (kept.size() > limit)
            kept.remove(0, kept.size() - limit);
        return;
    }
    const qsizetype room = limit - kept.size();
    if (room > 0)
        kept.append(chunk.left(room));
}

// The processes directly below pid, from every one of its threads.
QList<pid_t> childrenOf(pid_t pid)
{
    QList<pid_t> children;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + u'/' + task + QStringLiteral("/children"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : file.readAll().split(' ')) {
            if (const pid_t id = pid_t(child.trimmed().toLong()); id > 0)
                children << id;
        }
    }
    return children;
}

// The state letter of /proc/PID/stat ('R', 'S', 'T', 'Z', ...); 0 when the process is gone.
char processState(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.size() <= close + 2 ? 0 : text.at(close + 2);
}

bool isZombie(pid_t pid)
{
    const char state = processState(pid);
    return state == 0 || state == 'Z';
}

// A stop sent to the group takes hold of each member only when it next runs: until
// then it may still leave the group (setpgid), and would be neither in the group the
// later signals reach nor found outside it by a walk made before it left. Waits until
// every descendant still in the group has stopped, so that whoever left has left for good.
void awaitGroupStop(pid_t program)
{
    const QDeadlineTimer deadline(1000);
    for (;;) {
        bool moving = false;
        QList<pid_t> pending {program};
        while (!pending.isEmpty() && !moving) {
            const pid_t pid = pending.takeLast();
            const char state = processState(pid);
            if (state == 0 || state == 'Z')
                continue;
            pending << childrenOf(pid);
            moving = ::getpgid(pid) == program && state != 'T' && state != 't';
        }
        if (!moving || deadline.hasExpired())
            return;
        ::usleep(500);
    }
}

// Kills what the program started outside its process group (a child that called
// setsid() or setpgid()). The program is still alive and a subreaper: whatever is
// orphaned by a kill is again its child and found by the next round.
void killEscapedDescendants(pid_t program)
{
    for (int round = 0; round < 16; ++round) {
        QList<pid_t> pending = childrenOf(program);
        bool killed = false;
        while (!pending.isEmpty()) {
            const pid_t pid = pending.takeLast();
            if (isZombie(pid))
                continue;
            pending << childrenOf(pid);
            if (::getpgid(pid) != program) {
                ::kill(pid, SIGKILL);
                killed = true;
            }
        }
        if (!killed)
            return;
    }
}

// Calls `visit` once with each process of the tree below the program, itself
// included, that still runs.
template<typename Visit> void forEachInTree(pid_t program, Visit visit)
{
    QSet<pid_t> visited;
    QList<pid_t> pending {program};
    while (!pending.isEmpty()) {
        const pid_t pid = pending.takeLast();
        if (visited.contains(pid))
            continue;
        visited.insert(pid);
        visit(pid);
        pending << childrenOf(pid);
    }
}

// Processor time used so far by the program and everything below it that still
// runs, in clock ticks; what ended and was reaped is in its parent's share.
qint64 treeProcessorTicks(pid_t program)
{
    qint64 ticks = 0;
    forEachInTree(program, [&ticks](pid_t pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return;
        const QByteArray text = stat.readAll();
        // After the name: state, ppid, ..., then utime, stime, cutime, cstime.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        for (int field = 11; field <= 14 && field < fields.size(); ++field)
            ticks += std::max(0LL, fields.at(field).toLongLong());
    });
    return ticks;
}

// The resident memory of the program and everything below it that still runs.
// Pages two of them share count twice: the limit errs on the safe side.
qint64 treeResidentBytes(pid_t program)
{
    static const qint64 pageBytes = ::sysconf(_SC_PAGESIZE);
    qint64 pages = 0;
    forEachInTree(program, [&pages](pid_t pid) {
        QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
        if (!statm.open(QIODevice::ReadOnly))
            return;
        // Total size, then resident pages.
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1)
            pages += std::max(0LL, fields.at(1).toLongLong());
    });
    return pages * pageBytes;
}

QString toolName(const QString &program)
{
    const QString name = QFileInfo(program).fileName();
    if (name == QLatin1String("gs"))
        return QStringLiteral("Ghostscript");
    if (name == QLatin1String("ffmpeg"))
        return QStringLiteral("FFmpeg");
    return name;
}

QString stalledText(const QString &program, int limitMs)
{
    const QString tool = toolName(program);
    const int minutes = limitMs / 60000;
    if (minutes > 0 && limitMs % 60000 == 0) {
        // English has no plural forms in its catalogue: the one and the many are two texts.
        return (minutes == 1
                    ? QCoreApplication::translate("ProcessRunner", "%1 made no progress for %n minute and was stopped.",
                                                  nullptr, minutes)
                    : QCoreApplication::translate(
                        "ProcessRunner", "%1 made no progress for %n minutes and was stopped.", nullptr, minutes))
            .arg(tool);
    }
    return QCoreApplication::translate("ProcessRunner", "%1 made no progress for %2 s and was stopped.")
        .arg(tool)
        .arg(limitMs / 1000.0);
}

std::atomic_int s_stallLimitMs = -1;
std::atomic<qint64> s_memoryLimitBytes = 0;

} // namespace

void ProcessRunner::setMemoryLimitBytes(qint64 bytes)
{
    s_memoryLimitBytes = bytes;
}

qint64 ProcessRunner::memoryLimitBytes()
{
    const qint64 limit = s_memoryLimitBytes;
    return limit <= 0 ? DefaultMemoryLimitBytes : limit;
}

QString ProcessRunner::tooMuchMemoryText(const QString &program, qint64 limitBytes)
{
    return QCoreApplication::translate("ProcessRunner", "%1 needed more than %2 MB of memory and was stopped.")
        .arg(toolName(program))
        .arg(limitBytes / (1024 * 1024));
}

void ProcessRunner::setStallLimitMs(int stallLimitMs)
{
    s_stallLimitMs = stallLimitMs;
}

int ProcessRunner::stallLimitMs()
{
    const int limit = s_stallLimitMs;
    return limit < 0 ? DefaultStallLimitMs : limit;
}

ProcessRunner::Result ProcessRunner::run(const QString &program, const QStringList &arguments, const Options &options)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    return run(process, options);
}

ProcessRunner::Result ProcessRunner::run(QProcess &process, const Options &options)
{
    Result result;
    // Programs that read keys from a terminal (ffmpeg) must never wait on our stdin.
    if (process.inputChannelMode() == QProcess::ManagedInputChannel)
        process.setStandardInputFile(options.standardInputFile.isEmpty() ? QProcess::nullDevice()
                                                                         : options.standardInputFile);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Each program leads its own process group, so that stopping it also ends what it
    // started (a shell's children would otherwise live on, holding our pipes). Outside
    // our group a terminal's Ctrl-C no longer reaches it: it dies with us instead. The
    // runner waits on the starting thread, so that thread outlives the child. As a
    // subreaper it keeps what it started and then orphaned (a daemon's double fork),
    // so that stopping it finds those too, also outside its group.
    const std::function<void()> callerModifier = process.childProcessModifier();
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([callerModifier, parent] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Had we died before that line, the child would already be another's and never hear of it.
        if (::getppid() != parent)
            ::_exit(127);
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        if (callerModifier)
            callerModifier();
    });
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        result.outcome = Outcome::failedToStart;
        result.errorText = process.errorString();
        return result;
    }

    const QDeadlineTimer deadline
        = options.timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(options.timeoutMs);
    const int stallMs = stallLimitMs();
    // A tool that waits polls now and then; one that works keeps at least a
    // hundredth of a processor busy.
    const qint64 workingTicks = std::max<qint64>(1, qint64(stallMs) * ::sysconf(_SC_CLK_TCK) / 100000);
    const pid_t pid = pid_t(process.processId());
    const qint64 memoryLimit = options.memoryLimitBytes > 0 ? options.memoryLimitBytes : memoryLimitBytes();
    qint64 ticksSeen = 0;
    qint64 progressSeen = options.progress ? options.progress() : 0;
    QDeadlineTimer quiet(stallMs);
    // Whether it used the processor since the last look; judged only once it has been quiet.
    auto working = [&] {
        const qint64 ticks = treeProcessorTicks(pid);
        if (ticks - ticksSeen < workingTicks)
            return false;
        ticksSeen = ticks;
        return true;
    };
    // A quiet time is judged by the processor time used within it: the count
    // starts again with the output that began it, looked up now and then.
    QDeadlineTimer recount(0);
    // With both streams sent elsewhere (the null device) QProcess is not open for
    // reading, and every read would log a warning: at every look.
    const bool readable = process.openMode() & QIODevice::ReadOnly;
    // Whether the program has told progress, judged by that alone from then on.
    bool told = false;
    // Whether the progress the caller reads from the streams went on.
    auto advanced = [&] {
        const qint64 now = options.progress();
        if (now <= progressSeen)
            return false;
        progressSeen = now;
        told = true;
        return true;
    };
    auto drain = [&] {
        if (!readable)
            return;
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        if (!out.isEmpty() || !err.isEmpty()) {
            if (!told)
                quiet.setRemainingTime(stallMs);
            if (recount.hasExpired()) {
                ticksSeen = treeProcessorTicks(pid);
                recount.setRemainingTime(stallMs / 10);
            }
        }
        if (!out.isEmpty()) {
            keep(result.standardOutput, out, options.keepBytes, options.keepEnd);
            if (options.onStandardOutput)
                options.onStandardOutput(out);
        }
        if (!err.isEmpty()) {
            keep(result.standardError, err, options.keepBytes, options.keepEnd);
            if (options.onStandardError)
                options.onStandardError(err);
        }
        if ((!out.isEmpty() || !err.isEmpty()) && options.progress && advanced())
            quiet.setRemainingTime(stallMs);
    };

    while (true) {
        // Checked before every wait, so that a stop asked for at the start always lands.
        if ((options.cancel && options.cancel->load()) || (options.shouldStop && options.shouldStop())) {
            stop(process);
            drain();
            result.outcome = Outcome::cancelled;
            result.errorText = QCoreApplication::translate("ProcessRunner", "Stopped by the user");
            break;
        }
        // Waiting reads both pipes into QProcess's buffers, so neither can fill up.
        const bool finished = process.waitForFinished(PollMs);
        drain();
        if (finished || process.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            stop(process);
            drain();
            result.outcome = Outcome::timedOut;
            result.errorText
                = QCoreApplication::translate("ProcessRunner", "%1 did not finish within %2 s and was stopped")
                      .arg(process.program().section('/', -1))
                      .arg(options.timeoutMs / 1000.0);
            break;
        }
        if (treeResidentBytes(pid) > memoryLimit) {
            stop(process);
            drain();
            result.outcome = Outcome::outOfMemory;
            result.errorText = tooMuchMemoryText(process.program(), memoryLimit);
            break;
        }
        if (quiet.hasExpired()) {
            // A program that tells its progress is judged by that alone.
            if (!told && working()) {
                quiet.setRemainingTime(stallMs);
                continue;
            }
            stop(process);
            drain();
            result.outcome = Outcome::stalled;
            result.errorText = stalledText(process.program(), stallMs);
            break;
        }
    }
    result.exitCode = process.exitCode();
    result.exitStatus = process.exitStatus();
    return result;
}

std::optional<Failure> ProcessRunner::Result::failure() const
{
    switch (outcome) {
    case Outcome::finished:
        break;
    case Outcome::failedToStart:
        // The path names no program that can run.
        return Failure {FailureKind::missingTool, errorText};
    case Outcome::timedOut:
    case Outcome::stalled:
        return Failure {FailureKind::stalled, errorText};
    case Outcome::cancelled:
        return Failure {FailureKind::cancelled, errorText};
    case Outcome::outOfMemory:
        return Failure {FailureKind::tooLarge, errorText};
    }
    return std::nullopt;
}

std::optional<QString> ProcessRunner::runProcess(QProcess &process, const Options &options)
{
    const Result result = run(process, options);
    if (result.outcome == Outcome::finished)
        return std::nullopt;
    return result.errorText;
}

std::optional<QString> ProcessRunner::runProcess(QProcess &process)
{
    return runProcess(process, Options());
}

void ProcessRunner::stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    const pid_t pid = pid_t(process.processId());
    // Only signal the group when the child really leads it (the caller's own start
    // may not have gone through run()).
    const bool ownGroup = pid > 0 && ::getpgid(pid) == pid;
    // Those that left the group would outlive it: they go first, while the
    // program still holds them. The group waits meanwhile, so that none of it
    // leaves in between.
    if (ownGroup) {
        ::kill(-pid, SIGSTOP);
        awaitGroupStop(pid);
    }
    if (pid > 0)
        killEscapedDescendants(pid);
    if (ownGroup) {
        ::kill(-pid, SIGTERM);
        ::kill(-pid, SIGCONT);
    } else
        process.terminate();
    const bool ended = process.waitForFinished(2000);
    if (ownGroup) {
        // Whatever is left of the group ignored the request. The group id stays
        // reserved while any member lives, so this cannot reach a stranger.
        ::kill(-pid, SIGKILL);
    }
    if (ended)
        return;
    process.kill();
    process.waitForFinished(5000);
}
