#include "jobs/partialoutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <limits>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The names claimed by the jobs of this process's queues, running on their workers.
struct Claims
{
    QMutex mutex; // guards names
    QSet<QString> names;
};

Claims &claims()
{
    static Claims shared;
    return shared;
}

QByteArray programOf(const QString &process)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(process));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return comm.readAll().trimmed();
}

// Whether the process may still be writing: alive and, as far as can be read, this program.
bool mayBeWriting(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    // An id handed on to another program after ours was killed.
    const QByteArray other = programOf(QString::number(pid));
    const QByteArray self = programOf(QStringLiteral("self"));
    return other.isEmpty() || self.isEmpty() || other == self;
}

} // namespace

PartialOutput::PartialOutput(const QString &path)
    : m_name(QFileInfo(path).fileName())
{
    QMutexLocker locker(&claims().mutex);
    claims().names.insert(m_name);
}

PartialOutput::~PartialOutput()
{
    QMutexLocker locker(&claims().mutex);
    claims().names.remove(m_name);
}

QString PartialOutput::freePath(const QString &folder, const QString &extension)
{
    for (;;) {
        QString name = QStringLiteral(".tidalbyte-%1-%2.partial")
                           .arg(QCoreApplication::applicationPid())
                           .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (!extension.isEmpty())
            name += QLatin1Char('.') + extension;
        const QString path = folder + QLatin1Char('/') + name;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
}

std::optional<qint64> PartialOutput::writerOf(const QString &fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\.tidalbyte-([1-9][0-9]{0,9})-[0-9a-f]{8}\\.partial(\\.[A-Za-z0-9]{1,16})?$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

bool PartialOutput::isStale(const QString &fileName)
{
    const std::optional<qint64> writer = writerOf(fileName);
    if (!writer)
        return false;
    if (*writer == QCoreApplication::applicationPid()) {
        // Ours: an earlier process of the same id left it unless a job claims it.
        QMutexLocker locker(&claims().mutex);
        return !claims().names.contains(fileName);
    }
    return !mayBeWriting(*writer);
}

QStringList PartialOutput::removeStale(const QString &folder)
{
    // Read with the system's own calls: only names that begin as a partial file's
    // become strings, so a folder of tens of thousands of files costs little more
    // than the system's listing of it.
    QStringList candidates;
    if (DIR *dir = ::opendir(QFile::encodeName(folder).constData())) {
        static constexpr char prefix[] = ".tidalbyte-";
        while (const dirent *entry = ::readdir(dir)) {
            if (std::strncmp(entry->d_name, prefix, sizeof prefix - 1) == 0)
                candidates << QFile::decodeName(entry->d_name);
        }
        ::closedir(dir);
    }
    QStringList removed;
    const QDir dir(folder);
    for (const QString &name : std::as_const(candidates)) {
        if (!writerOf(name))
            continue;
        const QFileInfo file(dir.filePath(name));
        if (!file.isFile() || file.isSymLink() || !isStale(name))
            continue;
        if (QFile::remove(file.filePath()))
            removed << name;
    }
    if (!removed.isEmpty())
        qInfo("Removed %lld partial file(s) left in \"%s\" by a program that is no longer running",
              qint64(removed.size()), qPrintable(folder));
    return removed;
}
