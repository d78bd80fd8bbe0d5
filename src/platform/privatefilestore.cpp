/*
 * Saves byte arrays as new files in one folder that is chosen once per process. create() asks
 * folder() for it, then tries numbered names until an exclusive open succeeds, and hands back the
 * path only after the bytes are written and flushed. Its failures end in a printed warning and an
 * empty path, so callers test for empty.
 */
#include "platform/privatefilestore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void warn(const QString &text)
{
    QTextStream(stdout) << "Warning: " << text << Qt::endl;
}

// A real folder of ours that nobody else can enter (tightened when it is not).
bool isPrivateFolder(const QString &path)
{
    // lstat looks at the name itself, so a link fails the folder test even when it points to a
    // folder of this user.
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // The mask picks the group and other bits: 0755 leaves 055 and is tightened, 0700 leaves 0 and
    // stays as it is.
    if ((st.st_mode & 077) != 0 && ::chmod(QFile::encodeName(path).constData(), 0700) != 0)
        return false;
    return true;
}

QString makeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        // The result of mkdir is not needed: the folder usually exists from an earlier run, and
        // the check below judges whatever stands there.
        const QString path = QDir(runtime).filePath(QStringLiteral("tidalbyte"));
        ::mkdir(QFile::encodeName(path).constData(), 0700);
        if (isPrivateFolder(path))
            return path;
    }
    // QTemporaryDir makes its folder with mode 0700 under a fresh random name.
    QTemporaryDir fallback(QDir::temp().filePath(QStringLiteral("tidalbyte-paste-XXXXXX")));
    if (!fallback.isValid())
        return {};
    // Otherwise the folder would be deleted when this local object goes, just as its path is
    // returned.
    fallback.setAutoRemove(false);
    return fallback.path();
}

} // namespace

QString PrivateFileStore::folder()
{
    // An empty result is remembered too, so a failed attempt is not repeated in this process.
    static const QString path = makeFolder();
    return path;
}

QString PrivateFileStore::stampedStem(const QString &prefix)
{
    return QStringLiteral("%1_%2").arg(prefix).arg(QDateTime::currentSecsSinceEpoch());
}

QString PrivateFileStore::create(const QString &stem, const QString &extension, const QByteArray &bytes)
{
    const QString dir = folder();
    if (dir.isEmpty()) {
        warn(QStringLiteral("no private folder for %1.%2").arg(stem, extension));
        return {};
    }
    const QString base = QDir(dir).filePath(stem);
    for (int counter = 1; counter < 10000; ++counter) {
        const QString path = counter == 1 ? QStringLiteral("%1.%2").arg(base, extension)
                                          : QStringLiteral("%1-%2.%3").arg(base).arg(counter).arg(extension);
        // O_EXCL makes the test for a free name and the creation one step, so two callers cannot
        // get the same file.
        const int fd
            = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            // Only a taken name is worth another number; other errors end the attempt.
            if (errno == EEXIST)
                continue;
            warn(QStringLiteral("Failed to save %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
            return {};
        }
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) || file.write(bytes) != bytes.size()
            || !file.flush()) {
            warn(QStringLiteral("Failed to save %1: %2").arg(path, file.errorString()));
            // The message above is read first, because closing clears the file's error.
            file.close();
            QFile::remove(path);
            return {};
        }
        return path;
    }
    warn(QStringLiteral("Failed to save %1.%2: no free name in %3").arg(stem, extension, dir));
    return {};
}
