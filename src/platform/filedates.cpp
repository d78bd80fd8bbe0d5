/*
 * Reads a file's dates through QFileInfo and writes the modification date through utimensat;
 * copying reads the source first and then hands the results to the setter, where an empty optional
 * means that date is left alone.
 */
#include "platform/filedates.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>

static void warnCreationDateOnce()
{
    static std::atomic_bool warned = false;
    // exchange() sets the flag and returns its old value in one step, so of several threads
    // arriving together a single one prints.
    if (!warned.exchange(true))
        qInfo("Warning: Linux cannot set a file's creation date; only the modification date is kept");
}

void FileDates::setFileDates(const std::optional<QDateTime> &creation,
                             const std::optional<QDateTime> &modification,
                             const QString &path)
{
    if (creation)
        warnCreationDateOnce();
    if (!modification || !modification->isValid())
        return;
    const qint64 ms = modification->toMSecsSinceEpoch();
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT; // access time stays
    times[1].tv_sec = ms / 1000;
    times[1].tv_nsec = (ms % 1000) * 1000000;
    // Before 1970 the remainder is negative, but utimensat wants 0 to 999999999 nanoseconds. -1500
    // ms gives -1 s and -500000000 ns, which becomes -2 s and 500000000 ns.
    if (times[1].tv_nsec < 0) {
        times[1].tv_sec -= 1;
        times[1].tv_nsec += 1000000000;
    }
    // A link itself gets the date, never the file it points to.
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

void FileDates::copyFileDates(const QString &source, const QString &destination, bool creation, bool modification)
{
    if (!creation && !modification)
        return;
    const QFileInfo info(source);
    if (!info.exists())
        return;
    setFileDates(creation ? creationDate(source) : std::nullopt, modification ? modificationDate(source) : std::nullopt,
                 destination);
}

std::optional<QDateTime> FileDates::creationDate(const QString &path)
{
    const QDateTime date = QFileInfo(path).birthTime();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> FileDates::modificationDate(const QString &path)
{
    // QFileInfo follows links: a link yields its target's date, and a dangling one counts as
    // missing.
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QDateTime date = info.lastModified();
    if (!date.isValid())
        return std::nullopt;
    return date;
}
