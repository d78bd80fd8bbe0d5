#include "platform/trash.h"

#include "platform/nameshortening.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// The freedesktop Trash, made here rather than by QFile::moveToTrash: Qt names the
// entry after the file and tries ever new numbers when that name cannot be made,
// which for a name near the file system's bound (its ".trashinfo" passes 255 bytes)
// never ends. Here the program picks names that fit, as the freedesktop Trash rules allow;
// the info file's Path keeps the original.

namespace {

// Tries with numbered names before giving up: far more than any Trash holds of one name.
constexpr int MostNames = 1000;
// An extension longer than this is part of the name to shorten.
constexpr qsizetype LongestKeptExtension = 32;

bool makeFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) == 0)
        return true;
    struct stat status;
    return errno == EEXIST && ::lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<dev_t> deviceOf(const QString &path, bool followLink)
{
    struct stat status;
    const QByteArray name = QFile::encodeName(path);
    if ((followLink ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0)
        return std::nullopt;
    return status.st_dev;
}

struct TrashFolder
{
    QString path;
    QString topDirectory; // empty for the home Trash, whose entries keep absolute paths
};

// $topdir/.Trash/$uid when an administrator made $topdir/.Trash (sticky, no link),
// else $topdir/.Trash-$uid.
std::optional<TrashFolder> topDirectoryTrash(const QString &topDirectory)
{
    const QString uid = QString::number(::getuid());
    const QString shared = QDir(topDirectory).filePath(QStringLiteral(".Trash"));
    struct stat status;
    if (::lstat(QFile::encodeName(shared).constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && (status.st_mode & S_ISVTX)) {
        const QString own = shared + u'/' + uid;
        if (makeFolder(own))
            return TrashFolder {own, topDirectory};
    }
    const QString own = QDir(topDirectory).filePath(QStringLiteral(".Trash-") + uid);
    if (makeFolder(own))
        return TrashFolder {own, topDirectory};
    return std::nullopt;
}

// The Trash for a file: the home Trash on its file system, else the one of the
// file's own file system. Without either the home Trash is named and the move
// fails: a file never crosses file systems.
TrashFolder trashFor(const QString &path)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The data folder may not exist yet on a fresh account.
    QDir().mkpath(dataHome);
    const TrashFolder home {QDir(dataHome).filePath(QStringLiteral("Trash")), QString()};
    const std::optional<dev_t> file = deviceOf(path, false);
    if (!file || file == deviceOf(dataHome, true))
        return home;
    const QString top = QStorageInfo(QFileInfo(path).absolutePath()).rootPath();
    if (top.isEmpty())
        return home;
    return topDirectoryTrash(top).value_or(home);
}

// Cuts a name to at most `bytes`: between letters where it is UTF-8, else never
// inside a character.
QByteArray shortenedName(const QByteArray &text, qsizetype bytes)
{
    if (text.size() <= bytes)
        return text;
    const QString letters = QFile::decodeName(text);
    if (QFile::encodeName(letters) == text)
        return QFile::encodeName(NameShortening::leadWithin(letters, bytes));
    qsizetype end = std::max<qsizetype>(bytes, 0);
    while (end > 0 && (uchar(text.at(end)) & 0xc0) == 0x80)
        --end;
    return text.left(end);
}

// The entry's name for the number'th try: the file's own name first, then with a
// number; the stem is shortened so that the name fits in `bytes`.
QByteArray entryName(const QByteArray &name, int number, qsizetype bytes)
{
    const qsizetype dot = name.lastIndexOf('.');
    const bool keepsExtension = dot > 0 && name.size() - dot <= LongestKeptExtension;
    const QByteArray extension = keepsExtension ? name.mid(dot) : QByteArray();
    const QByteArray stem = keepsExtension ? name.left(dot) : name;
    const QByteArray suffix = number == 0 ? QByteArray() : '-' + QByteArray::number(number);
    if (name.size() + suffix.size() <= bytes)
        return stem + suffix + extension;
    return shortenedName(stem, bytes - suffix.size() - extension.size()) + suffix + extension;
}

qsizetype nameMax(const QString &folder)
{
    const long bound = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return bound > 0 ? qsizetype(bound) : 255;
}

QByteArray infoText(const QString &path, const TrashFolder &trash)
{
    QString original = QFileInfo(path).absoluteFilePath();
    // Entries of a file system's own Trash are kept relative to its top folder.
    if (!trash.topDirectory.isEmpty())
        original = QDir(trash.topDirectory).relativeFilePath(original);
    return "[Trash Info]\nPath=" + QFile::encodeName(original).toPercentEncoding("/")
        + "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toLatin1() + '\n';
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

bool Trash::moveToTrash(const QString &path, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return fail(QCoreApplication::translate("Trash", "The file does not exist"));

    const TrashFolder trash = trashFor(path);
    const QString files = trash.path + QStringLiteral("/files");
    const QString infos = trash.path + QStringLiteral("/info");
    if (!makeFolder(trash.path) || !makeFolder(files) || !makeFolder(infos))
        return fail(QCoreApplication::translate("Trash", "The Trash cannot take this file"));

    const QByteArray source = QFile::encodeName(info.absoluteFilePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    const QByteArray text = infoText(path, trash);
    const QByteArray trashinfo = ".trashinfo";
    const qsizetype bytes = std::min(nameMax(files), nameMax(infos) - trashinfo.size());
    for (int number = 0; number < MostNames; ++number) {
        const QByteArray entry = entryName(name, number, bytes);
        const QByteArray target = QFile::encodeName(files) + '/' + entry;
        struct stat status;
        if (::lstat(target.constData(), &status) == 0)
            continue;
        // The info file comes first and is made exclusively: two programs trashing
        // files of one name at once never take the same entry.
        const QByteArray infoPath = QFile::encodeName(infos) + '/' + entry + trashinfo;
        const int fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return fail(
                QCoreApplication::translate("Trash", "The Trash cannot take this file: %1").arg(systemError(errno)));
        const bool written = writeAll(fd, text);
        const int closed = ::close(fd);
        if (!written || closed != 0) {
            ::unlink(infoPath.constData());
            return fail(
                QCoreApplication::translate("Trash", "The Trash cannot take this file: %1").arg(systemError(errno)));
        }
        if (::rename(source.constData(), target.constData()) != 0) {
            const int code = errno;
            ::unlink(infoPath.constData());
            if (code == EXDEV)
                return fail(QCoreApplication::translate("Trash", "The file is on another file system than the Trash"));
            return fail(
                QCoreApplication::translate("Trash", "The Trash cannot take this file: %1").arg(systemError(code)));
        }
        if (QFileInfo::exists(path))
            return fail(QCoreApplication::translate("Trash", "The file is still in its place"));
        return true;
    }
    return fail(QCoreApplication::translate("Trash", "The Trash has no free name for this file"));
}
