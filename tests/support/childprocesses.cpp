/*
 * Reads processes from /proc and ties helper processes to the life of the test. The queries build
 * on one another: single entries are gathered into a tree of descendants, which is then filtered
 * for readers or zombies. Each result is a snapshot, and a process may end while it is taken.
 */
#include "support/childprocesses.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

std::optional<ProcessEntry> processEntry(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "pid (name) state ppid …": the name may hold spaces and parentheses.
    const QByteArray text = stat.readAll();
    // For "42 (a (b) c) S 1", the first opening and last closing parenthesis enclose the name "a
    // (b) c", and the split starts at "S".
    const qsizetype open = text.indexOf('(');
    const qsizetype close = text.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // Fields from the state on; the start time is the 22nd field of the whole line.
    if (fields.size() < 20 || fields.at(0).isEmpty())
        return std::nullopt;
    ProcessEntry entry;
    entry.pid = pid;
    entry.name = text.mid(open + 1, close - open - 1);
    entry.state = fields.at(0).at(0);
    entry.parent = fields.at(1).toLongLong();
    // The list starts at field 3, the state, so field 22 has index 22 - 3 = 19.
    entry.startTime = fields.at(19).toULongLong();
    return entry;
}

QList<ProcessEntry> descendantsOf(qint64 pid)
{
    // One pass over /proc groups entries by parent; the walk below then follows the groups from
    // `pid`, which is itself not in the result.
    QHash<qint64, QList<ProcessEntry>> children;
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 id = name.toLongLong(&isPid);
        if (!isPid)
            continue;
        if (const std::optional<ProcessEntry> entry = processEntry(id))
            children[entry->parent] << *entry;
    }
    QList<ProcessEntry> found;
    QList<qint64> pending {pid};
    while (!pending.isEmpty()) {
        for (const ProcessEntry &child : children.value(pending.takeLast())) {
            found << child;
            pending << child.pid;
        }
    }
    return found;
}

bool stillRuns(const ProcessEntry &entry)
{
    const std::optional<ProcessEntry> now = processEntry(entry.pid);
    // A differing start time means the pid now belongs to another process.
    return now && now->startTime == entry.startTime && now->state != 'Z';
}

QList<ProcessEntry> runningReaders()
{
    QList<ProcessEntry> readers;
    for (const ProcessEntry &child : descendantsOf(::getpid())) {
        // /proc cuts a process's name to 15 characters.
        if (child.name.startsWith("tidalbyte-reade") && stillRuns(child))
            readers << child;
    }
    return readers;
}

int zombieChildren()
{
    int count = 0;
    for (const ProcessEntry &child : descendantsOf(::getpid())) {
        // Deeper zombies are left out, as only their own parent can reap them.
        if (child.parent == ::getpid() && child.state == 'Z')
            ++count;
    }
    return count;
}

void endWithTest(QProcess &process)
{
    // Taken before the fork, because inside the modifier getpid() would give the child's own pid.
    const pid_t test = ::getpid();
    // Setting a modifier replaces the previous one, so the caller's is kept and run last.
    const std::function<void()> callerModifier = process.childProcessModifier();
    process.setChildProcessModifier([test, callerModifier] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The test may have died between the fork and the line above: the child then
        // already belongs to another parent, and no signal would ever come.
        if (::getppid() != test)
            ::_exit(127);
        // Calling an empty std::function would throw.
        if (callerModifier)
            callerModifier();
    });
}

void keepOffTestOutput(QProcess &process)
{
    // Kept separate so that standard output can be dropped without losing the errors.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                     [&process] { process.readAllStandardOutput(); });
    QObject::connect(&process, &QProcess::readyReadStandardError, &process, [&process] {
        const QByteArray text = process.readAllStandardError();
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    });
}
