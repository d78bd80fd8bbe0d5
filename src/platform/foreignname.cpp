/*
 * Turns paths whose bytes Qt cannot hold into paths it can open, and back. A path is checked byte
 * sequence by byte sequence; when it fails, its parent folder is resolved first and a symbolic
 * link is made just for a component that is not valid UTF-8 itself. One process-wide table,
 * guarded by a mutex, remembers the results in both directions, so a link can later be traced to
 * its original bytes. Renaming works apart from that table, on an open folder descriptor and raw
 * bytes.
 */
#include "platform/foreignname.h"

#include "platform/privatefilestore.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mutex guards the other fields; functions taking a Links reference expect it to be held
// already.
struct Links
{
    QMutex mutex;
    QString base; // empty until made; "-" when it could not be
    quint64 counter = 0;
    QHash<QByteArray, QString> byPath; // absolute bytes → path Qt opens
    QHash<QString, ForeignName::Original> byLink;
};

// Never destroyed: jobs that outlive ordinary statics still ask.
Links &links()
{
    static Links *instance = new Links;
    return *instance;
}

// Empties and removes the link folders of runs that are gone: they hold links only.
void removeStaleFolders(const QByteArray &store)
{
    DIR *dir = ::opendir(store.constData());
    if (!dir)
        return;
    while (const struct dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith("names-"))
            continue;
        bool ok = false;
        const pid_t pid = pid_t(name.mid(6).toLong(&ok));
        // Signal 0 delivers nothing and just tests for the process. Only ESRCH proves it gone;
        // EPERM means it runs under another user, so that folder stays.
        if (!ok || pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        const QByteArray folder = store + '/' + name;
        if (DIR *numbered = ::opendir(folder.constData())) {
            while (const struct dirent *sub = ::readdir(numbered)) {
                if (sub->d_name[0] == '.')
                    continue;
                const QByteArray inner = folder + '/' + sub->d_name;
                if (DIR *leaf = ::opendir(inner.constData())) {
                    while (const struct dirent *link = ::readdir(leaf)) {
                        // unlinkat removes the link itself, not the file it points to.
                        if (std::strcmp(link->d_name, ".") != 0 && std::strcmp(link->d_name, "..") != 0)
                            ::unlinkat(::dirfd(leaf), link->d_name, 0);
                    }
                    ::closedir(leaf);
                }
                ::rmdir(inner.constData());
            }
            ::closedir(numbered);
        }
        ::rmdir(folder.constData());
    }
    ::closedir(dir);
}

// The folder of this process's links; empty when there is none. Caller holds the lock.
QString baseFolder(Links &l)
{
    if (l.base.isEmpty()) {
        // Set before the attempt, so a failure at any step below is remembered: the folder is not
        // tried again and the warning appears once.
        l.base = QStringLiteral("-");
        const QString store = PrivateFileStore::folder();
        if (!store.isEmpty()) {
            removeStaleFolders(QFile::encodeName(store));
            const QString base = store + QStringLiteral("/names-") + QString::number(::getpid());
            if (::mkdir(QFile::encodeName(base).constData(), 0700) == 0 || errno == EEXIST) {
                struct stat st;
                // After EEXIST the entry could be a link or belong to someone else. lstat does not
                // follow links, so only a real directory owned by this user is accepted.
                if (::lstat(QFile::encodeName(base).constData(), &st) == 0 && S_ISDIR(st.st_mode)
                    && st.st_uid == ::getuid())
                    l.base = base;
            }
        }
        if (l.base == QLatin1String("-"))
            QTextStream(stdout) << "Warning: no private folder for the links to files whose names are not UTF-8"
                                << Qt::endl;
    }
    return l.base == QLatin1String("-") ? QString() : l.base;
}

// The length of the valid UTF-8 sequence at `i`, or 0.
qsizetype utf8Length(QByteArrayView bytes, qsizetype i)
{
    const uchar lead = uchar(bytes[i]);
    const qsizetype length = lead < 0x80 ? 1
        : (lead & 0xE0) == 0xC0          ? 2
        : (lead & 0xF0) == 0xE0          ? 3
        : (lead & 0xF8) == 0xF0          ? 4
                                         : 0;
    // A sequence cut off by the end is invalid: in a name ending in the lone byte E9, the lead
    // announces 3 bytes but 1 is left, so the result is 0.
    if (length == 0 || i + length > bytes.size())
        return 0;
    if (length == 1)
        return 1;
    for (qsizetype k = 1; k < length; ++k) {
        if ((uchar(bytes[i + k]) & 0xC0) != 0x80)
            return 0;
    }
    // Overlong forms and surrogates are no UTF-8 either: Qt's decoder is the judge.
    const QByteArrayView sequence = bytes.sliced(i, length);
    return QString::fromUtf8(sequence).toUtf8() == sequence ? length : 0;
}

// Recurses towards the root with the lock held. For "/a/<E9>/x.txt" it first resolves "/a/<E9>",
// whose parent "/a" is returned unchanged; the link becomes "<base>/1/\xE9" and the file
// "<base>/1/\xE9/x.txt", with no second link.
QString reachableLocked(Links &l, QByteArray path)
{
    // "/a/" and "/a" must share one table entry, and the name after the last slash must not be
    // empty. A lone "/" is kept.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    if (ForeignName::roundTrips(path))
        return QFile::decodeName(path);
    // A relative target would be resolved from the link's own folder, not the caller's. PATH_MAX
    // counts the closing NUL, hence >=.
    if (!path.startsWith('/') || path.size() >= PATH_MAX)
        return {};
    if (const auto known = l.byPath.constFind(path); known != l.byPath.cend())
        return known.value();
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    const QString folder = reachableLocked(l, slash == 0 ? QByteArray("/") : path.left(slash));
    if (folder.isEmpty())
        return {};
    QString result;
    if (ForeignName::roundTrips(name)) {
        result = (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) + QFile::decodeName(name);
    } else {
        const QString base = baseFolder(l);
        if (base.isEmpty())
            return {};
        // A numbered folder for each link lets two files with the same name from different folders
        // both keep it.
        const QString holder = base + QLatin1Char('/') + QString::number(++l.counter);
        if (::mkdir(QFile::encodeName(holder).constData(), 0700) != 0)
            return {};
        QString linkName = ForeignName::shown(name);
        if (QFile::encodeName(linkName).size() > NAME_MAX) {
            // Shown in full the name would not fit: its start and its extension.
            const qsizetype dot = linkName.lastIndexOf(QLatin1Char('.'));
            const QString extension = dot > 0 && linkName.size() - dot <= 16 ? linkName.mid(dot) : QString();
            // With NAME_MAX 255 this keeps 63 UTF-16 units, extension included, plus the ellipsis:
            // at most 64 × 3 = 192 bytes in UTF-8.
            linkName = linkName.left(NAME_MAX / 4 - extension.size()) + QStringLiteral("…") + extension;
        }
        result = holder + QLatin1Char('/') + linkName;
        if (::symlink(path.constData(), QFile::encodeName(result).constData()) != 0) {
            ::rmdir(QFile::encodeName(holder).constData());
            return {};
        }
        l.byLink.insert(result, ForeignName::Original {path, folder, name});
    }
    // Failures return earlier and are not stored, so a failed mkdir or symlink is tried again on
    // the next request.
    l.byPath.insert(path, result);
    return result;
}

} // namespace

bool ForeignName::roundTrips(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = utf8Length(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

QString ForeignName::shown(QByteArrayView bytes)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = utf8Length(bytes, i);
        if (length > 0) {
            text += QString::fromUtf8(bytes.sliced(i, length));
            i += length;
        } else {
            // A backslash already in the name is not escaped, so this text cannot be turned back
            // into bytes reliably; original() uses the table instead.
            text += QString::asprintf("\\x%02X", uint(uchar(bytes[i])));
            ++i;
        }
    }
    return text;
}

QByteArray ForeignName::pathBytes(const QUrl &fileURL)
{
    // The fully encoded path is plain ASCII, so toLatin1() loses nothing and the escapes become
    // raw bytes without passing through UTF-8 decoding.
    return QByteArray::fromPercentEncoding(fileURL.path(QUrl::FullyEncoded).toLatin1());
}

QUrl ForeignName::fileURL(QByteArrayView path)
{
    return QUrl::fromEncoded("file://" + path.toByteArray().toPercentEncoding("/"), QUrl::StrictMode);
}

QString ForeignName::reachable(const QByteArray &path)
{
    Links &l = links();
    QMutexLocker lock(&l.mutex);
    // The mutex is not recursive: code below this point must call reachableLocked(), not
    // reachable().
    return reachableLocked(l, path);
}

bool ForeignName::needsLink(const QUrl &url)
{
    return url.isLocalFile() && !roundTrips(pathBytes(url));
}

QUrl ForeignName::reachableURL(const QUrl &url)
{
    if (!needsLink(url))
        return url;
    const QByteArray bytes = pathBytes(url);
    QString path = reachable(bytes);
    if (path.isEmpty())
        return {};
    // A folder stays a folder: its URL ends with "/".
    if (bytes.endsWith('/') && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QUrl::fromLocalFile(path);
}

std::optional<ForeignName::Original> ForeignName::original(const QString &path)
{
    Links &l = links();
    QMutexLocker lock(&l.mutex);
    const auto it = l.byLink.constFind(path);
    if (it == l.byLink.cend())
        return std::nullopt;
    return it.value();
}

bool ForeignName::isLinked(const QString &path)
{
    Links &l = links();
    QMutexLocker lock(&l.mutex);
    if (l.base.isEmpty() || l.base == QLatin1String("-"))
        return false;
    // The added slash keeps "names-12" from matching "names-123/1/x".
    return path.startsWith(l.base + QLatin1Char('/'));
}

std::optional<QByteArray> ForeignName::renameWithin(const QString &from, const QByteArray &name)
{
    const QFileInfo info(from);
    // Both names below are relative to this descriptor, so the rename stays in one folder even if
    // the path to it changes meanwhile.
    const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return std::nullopt;
    // The folder's own bytes, whatever way led to it.
    char real[PATH_MAX];
    const QByteArray fdPath = "/proc/self/fd/" + QByteArray::number(folder);
    const ssize_t realLength = ::readlink(fdPath.constData(), real, sizeof real - 1);
    if (realLength <= 0) {
        ::close(folder);
        errno = ENOENT;
        return std::nullopt;
    }
    // readlink adds no closing NUL, so the length has to be passed.
    const QByteArray folderBytes(real, realLength);
    const QByteArray source = QFile::encodeName(info.fileName());
    const qsizetype dot = name.lastIndexOf('.');
    // A leading dot starts no extension: ".profile" becomes ".profile 1", while "a.tar.gz" becomes
    // "a.tar 1.gz".
    const QByteArray stem = dot > 0 ? name.left(dot) : name;
    const QByteArray extension = dot > 0 ? name.mid(dot) : QByteArray();
    for (int counter = 0; counter < 10000; ++counter) {
        const QByteArray candidate = counter == 0 ? name : stem + ' ' + QByteArray::number(counter) + extension;
        int result = ::renameat2(folder, source.constData(), folder, candidate.constData(), RENAME_NOREPLACE);
        if (result != 0 && errno == EINVAL) {
            // A file system without no-replace renames: a hard link fails on a taken name too.
            result = ::linkat(folder, source.constData(), folder, candidate.constData(), 0);
            if (result == 0)
                ::unlinkat(folder, source.constData(), 0);
        }
        if (result == 0) {
            ::close(folder);
            // In the root folder the prefix is dropped, giving "/name" rather than "//name".
            return (folderBytes == "/" ? QByteArray() : folderBytes) + '/' + candidate;
        }
        if (errno != EEXIST)
            break;
    }
    // close() may overwrite errno, which the caller reads.
    const int saved = errno;
    ::close(folder);
    errno = saved;
    return std::nullopt;
}
