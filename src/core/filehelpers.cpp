/*
 * Lists and walks folders, reads file sizes and dates, moves files, formats and parses numbers and
 * names, and inspects binaries and media. One directory reader feeds both listings, and the folder
 * walks are built on those two, so what it leaves out stays out of the walks as well. Calls keep
 * no state between them apart from one cached C locale handle, and need no particular order.
 * Failure comes back as an empty list, an absent value or false, except in the architecture test,
 * which answers true when it cannot tell.
 */
#include "core/filehelpers.h"

#include "platform/foreignname.h"
#include "platform/mediainfo.h"
#include "platform/nameshortening.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <cerrno>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a directory entry counts as. An entry marked skipped matches neither of the two listings,
// so it vanishes from both.
enum class EntryKind { folder, file, skipped };

// Listed by bytes: a name that is no UTF-8 is reached through a link of ForeignName's.
QStringList listing(const QString &folder, EntryKind wanted)
{
    QStringList result;
    const QByteArray folderBytes = QFile::encodeName(folder);
    DIR *dir = ::opendir(folderBytes.constData());
    if (!dir)
        return result;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    while (const struct dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        // Hidden entries, "." and ".." are not listed.
        if (name[0] == '.')
            continue;
        struct stat st;
        EntryKind kind = EntryKind::file;
        // This lookup follows links, so a link to a regular file is listed as a file. When it
        // fails, as for a dangling link, the entry keeps its default kind and is listed as a file
        // too.
        if (::fstatat(::dirfd(dir), name, &st, 0) == 0 && S_ISDIR(st.st_mode)) {
            // A link to a folder is neither walked nor handed on as a file.
            struct stat own;
            // The second lookup looks at the entry itself instead of its target, which is what
            // tells a real folder from a link to one.
            const bool link = ::fstatat(::dirfd(dir), name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode);
            kind = link ? EntryKind::skipped : EntryKind::folder;
        }
        if (kind != wanted)
            continue;
        const QByteArray nameBytes(name);
        if (ForeignName::roundTrips(nameBytes)) {
            result.append(prefix + QFile::decodeName(nameBytes));
            continue;
        }
        // The path is joined as raw bytes, because decoding a name that is not valid UTF-8 and
        // encoding it again would not give the same bytes back.
        const QString reached
            = ForeignName::reachable(folderBytes + (folderBytes.endsWith('/') ? "" : "/") + nameBytes);
        // Beyond reach (a path Linux opens no more): named as it decodes, and left out as too long.
        result.append(reached.isEmpty() ? prefix + QFile::decodeName(nameBytes) : reached);
    }
    ::closedir(dir);
    return result;
}

bool isFolderItem(const QString &path)
{
    return QFileInfo(path).isDir();
}

// Whole milliseconds; the rest is cut off, not rounded: 1 s and 999999999 ns become 1999 ms.
std::optional<QDateTime> fromTimespec(qint64 seconds, qint64 nanoseconds)
{
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanoseconds / 1000000);
}

// A floating-point number in the C locale that uses the whole text.
std::optional<double> cNumber(const QString &part)
{
    if (part.isEmpty())
        return std::nullopt;
    // strtod skips leading white space by itself, so such text has to be turned away before the
    // call.
    const QChar first = part.front();
    if (first.isSpace() || first.category() == QChar::Other_Control)
        return std::nullopt;
    const QByteArray bytes = part.toUtf8();
    // Created on the first call and kept for the life of the process. With it the decimal
    // separator is a point, whatever locale the program runs in.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    char *end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale);
    // Anything left unread makes the text malformed: "12x" stops at the "x", and "N/A" stops at
    // its first letter.
    if (end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

// Chosen when the program is compiled, so a 32-bit x86 build answers 3 even on a 64-bit processor.
quint16 currentMachine()
{
#if defined(__x86_64__)
    return 62;
#elif defined(__aarch64__)
    return 183;
#elif defined(__i386__)
    return 3;
#elif defined(__arm__)
    return 40;
#else
    return 0;
#endif
}

} // namespace

QStringList subfolders(const QString &folder)
{
    return listing(folder, EntryKind::folder);
}

QStringList files(const QString &folder)
{
    return listing(folder, EntryKind::file);
}

// Items that are not folders pass through unchecked, even if missing. With maxDepth 1 the files
// directly inside the given folders are added; with 2, those of their subfolders as well. A limit
// below 1 gives an empty list, even for plain files.
QStringList expandFolders(const QStringList &items, int maxDepth)
{
    if (items.isEmpty() || maxDepth < 1)
        return {};
    QStringList result;
    QStringList folders;
    for (const QString &item : items) {
        if (isFolderItem(item))
            folders.append(item);
        else
            result.append(item);
    }
    QStringList deeper;
    for (const QString &folder : std::as_const(folders)) {
        result.append(files(folder));
        deeper.append(subfolders(folder));
    }
    // The subfolders of all given folders go down together in one call, which keeps the order
    // level by level. Every level lowers maxDepth, so the recursion ends.
    if (!deeper.isEmpty())
        result.append(expandFolders(deeper, maxDepth - 1));
    return result;
}

QStringList folderTree(const QString &folder, int maxDepth)
{
    if (maxDepth <= 0)
        return {};
    QStringList result {folder};
    // The last level returns before listing, which saves reading a directory whose subfolders
    // would be dropped anyway.
    if (maxDepth == 1)
        return result;
    for (const QString &sub : subfolders(folder))
        result.append(folderTree(sub, maxDepth - 1));
    return result;
}

bool containsSubfolders(const QStringList &items)
{
    for (const QString &item : items) {
        if (isFolderItem(item) && !subfolders(item).isEmpty())
            return true;
    }
    return false;
}

bool fitsPathLimit(const QString &path)
{
    // PATH_MAX counts the closing null byte, hence the strict comparison: with a limit of 4096,
    // the longest path that fits has 4095 bytes.
    return QFile::encodeName(path).size() < PATH_MAX;
}

QString fittedFileName(const QString &stem, const QString &ending)
{
    // Counted in encoded bytes, not characters. NAME_MAX is 255, so 251 remain after the reserve
    // of 4; the ending " 1.png" takes 6 and leaves 245 for the stem.
    constexpr qsizetype maxBytes = NAME_MAX - 4;
    const qsizetype room = maxBytes - QFile::encodeName(ending).size();
    return NameShortening::leadWithin(stem, room) + ending;
}

std::optional<qint64> fileSize(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return std::nullopt;
    return qint64(st.st_size);
}

std::optional<QDateTime> fileCreationDate(const QString &path)
{
    struct statx stx;
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BTIME, &stx) != 0)
        return std::nullopt;
    // Several file systems (tmpfs on older kernels, network mounts) keep no birth time.
    if (!(stx.stx_mask & STATX_BTIME))
        return std::nullopt;
    return fromTimespec(stx.stx_btime.tv_sec, stx.stx_btime.tv_nsec);
}

std::optional<QDateTime> fileModificationDate(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return fromTimespec(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

QString dateText(const QDateTime &date)
{
    // Converted to local time before formatting, so the day may differ from the UTC one: 23:30 UTC
    // is already the next day at UTC+2.
    return QLocale::system().toString(date.toLocalTime(), QStringLiteral("yyyy-MM-dd"));
}

QString timeText(const QDateTime &date)
{
    return QLocale::system().toString(date.toLocalTime(), QStringLiteral("HHmmss"));
}

// "time=00:01:02.50" splits into 0, 1 and 2.50, giving 0 * 3600 + 1 * 60 + 2.5 = 62.5. Other keys
// and other numbers of parts are refused.
std::optional<double> ffmpegProgressSeconds(const QString &token)
{
    const QStringList pair = token.split(QLatin1Char('='));
    if (pair.size() != 2 || pair[0] != QLatin1String("time"))
        return std::nullopt;
    const QStringList parts = pair[1].split(QLatin1Char(':'));
    if (parts.size() != 3)
        return std::nullopt;
    const std::optional<double> hours = cNumber(parts[0]);
    const std::optional<double> minutes = cNumber(parts[1]);
    const std::optional<double> seconds = cNumber(parts[2]);
    if (!hours || !minutes || !seconds)
        return std::nullopt;
    return *hours * 3600 + *minutes * 60 + *seconds;
}

QString numberText(double value)
{
    char buffer[64];
    // Fixed notation between 1e-4 and 1e16, scientific outside, each the shortest
    // text that reads back as the same double.
    const double magnitude = std::fabs(value);
    // Zero needs its own test, since it lies below 1e-4 and would otherwise be written in
    // scientific form. Infinities and NaN also take the fixed branch, but get no ".0" below.
    const bool fixed = !std::isfinite(value) || magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         fixed ? std::chars_format::fixed : std::chars_format::scientific);
    if (ec != std::errc())
        return QString::number(value, 'g', 17);
    QString text = QString::fromLatin1(buffer, end - buffer);
    // 5 comes out of to_chars as "5" and becomes "5.0"; 12.5 already has its point, and 5e-05 is
    // scientific and stays as it is.
    if (std::isfinite(value) && fixed && !text.contains(QLatin1Char('.')))
        text += QLatin1String(".0");
    return text;
}

QString appVersionText(const QString &version, const QString &build)
{
    if (build.isEmpty())
        return version;
    return version + QStringLiteral(" (") + build + QLatin1Char(')');
}

QString appVersionText()
{
    QString version = QCoreApplication::applicationVersion();
#ifdef TIDALBYTE_VERSION
    if (version.isEmpty())
        version = QStringLiteral(TIDALBYTE_VERSION);
#endif
    return appVersionText(version, QString());
}

QScreen *screenUnderMouse()
{
    // A program running with a plain QCoreApplication has no screens or cursor to ask, so the type
    // is checked before either is used.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::screenAt(QCursor::pos());
}

std::optional<QSize> notchSize()
{
    return std::nullopt;
}

std::optional<QString> homebrewExecutablePath()
{
    // Tried in this order: the shared installation wins over one in the user's home folder.
    const QStringList candidates {QStringLiteral("/home/linuxbrew/.linuxbrew/bin/brew"),
                                  QDir::homePath() + QStringLiteral("/.linuxbrew/bin/brew")};
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return std::nullopt;
}

bool binaryHasArchitecture(const QString &path, quint16 machine)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray head = file.read(4096);
    file.close();
    if (head.size() < 8)
        return true;
    // The literal is split because "E" is a hexadecimal digit and would otherwise be read as part
    // of the \x escape.
    if (!head.startsWith("\x7f"
                         "ELF"))
        return true;
    // e_machine sits at byte 18 in both ELF classes, in the byte order of EI_DATA.
    if (head.size() < 20)
        return true;
    const auto b0 = quint8(head[18]);
    const auto b1 = quint8(head[19]);
    quint16 found = 0;
    // Byte 5 is EI_DATA: 1 means little-endian, 2 big-endian. The bytes 62, 0 read as
    // little-endian give 62; 0, 183 read as big-endian give 183. With another value the number
    // cannot be read, so the file passes.
    switch (head[5]) {
    case 1:
        found = quint16(b0 | (b1 << 8));
        break;
    case 2:
        found = quint16((b0 << 8) | b1);
        break;
    default:
        return true;
    }
    return found == machine;
}

bool binaryHasCurrentArchitecture(const QString &path)
{
    return binaryHasArchitecture(path, currentMachine());
}

std::optional<bool> videoHasAlpha(const QString &path)
{
    // Through the bounded media reader: a FIFO or a stalled mount must not hold the caller forever.
    const std::optional<MediaInfo> info = MediaInfo::read(path, MediaInfo::Detail::full);
    if (!info)
        return std::nullopt;
    // A file that was read but holds no video gives false, not an absent value.
    return info->hasVideo && info->videoHasAlpha;
}

bool moveWithoutReplacing(const QString &from, const QString &to, QString *errorDescription)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // One step in the kernel: a file that took the name since anyone looked is never replaced.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Saved at once, because later calls may overwrite errno.
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // File systems without that flag: a hard link fails on an existing name too.
        if (::link(source.constData(), target.constData()) == 0) {
            // Until this succeeds the file has both names. If the old name cannot be removed, the
            // new one is taken away again, so a failed move leaves the file where it was; the
            // reason is stored before that cleanup can change errno.
            if (::unlink(source.constData()) == 0)
                return true;
            error = errno;
            ::unlink(target.constData());
        } else {
            error = errno;
        }
    }
    if (errorDescription)
        *errorDescription = qt_error_string(error);
    return false;
}
