#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QScreen;

// Small stateless helpers shared by the engine and the windows. Paths are plain
// file-system paths. Folder listings skip hidden entries, are not sorted, and
// never follow a symbolic link to a folder: a link cycle would otherwise be
// walked a thousand levels deep.

// The folders directly inside a folder; empty when it cannot be listed.
QStringList subfolders(const QString &folder);
// The non-folder entries directly inside a folder; empty when it cannot be listed.
QStringList files(const QString &folder);
// Dropped items to the files to work on, breadth first: the given files, then the
// files of the given folders, then those one level deeper, down to maxDepth levels.
QStringList expandFolders(const QStringList &items, int maxDepth);
// The folder and its subfolders, depth first, folder first.
QStringList folderTree(const QString &folder, int maxDepth);
// Whether any given folder has a subfolder.
bool containsSubfolders(const QStringList &items);

// Whether Linux can open a file by this path: one of PATH_MAX bytes or more
// names nothing any call or tool can reach, wherever the path came from (and
// Qt's path functions stop working on texts past 32,767 characters).
bool fitsPathLimit(const QString &path);

// A file name of `stem` and `ending` (" 1.png") within the file system's 255
// bytes, with room left for the temporary name a tool writes first (pngquant
// adds ".tmp"): the stem is cut between letters, the ending kept whole, and a
// stem is never cut to nothing (which would leave a hidden ".png").
QString fittedFileName(const QString &stem, const QString &ending);

// Moves a file to `to` without ever replacing an item there: the kernel checks and
// moves in one step. False with the reason otherwise (also when `to` is taken).
bool moveWithoutReplacing(const QString &from, const QString &to, QString *errorDescription = nullptr);

// Size in bytes; absent for a folder, a missing or unreadable file.
std::optional<qint64> fileSize(const QString &path);
// Creation (birth) time as the file system reports it; absent when unknown.
std::optional<QDateTime> fileCreationDate(const QString &path);
std::optional<QDateTime> fileModificationDate(const QString &path);

// "yyyy-MM-dd" and "HHmmss" in the local time zone.
QString dateText(const QDateTime &date);
QString timeText(const QDateTime &date);

// Seconds from one token of an ffmpeg progress line such as "time=00:01:02.50";
// absent for "time=N/A" and anything malformed.
std::optional<double> ffmpegProgressSeconds(const QString &token);

// A real number as written into command lines: the shortest text that reads back
// as the same double, with ".0" on whole values ("5.0", "12.5", "5e-05").
QString numberText(double value);

// "<version> (<build>)", either part left out when empty.
QString appVersionText(const QString &version, const QString &build);
// The running program's version text.
QString appVersionText();

// The screen under the mouse pointer, or none.
QScreen *screenUnderMouse();
// Linux screens have no camera housing: always absent, so callers take their
// no-notch branch.
std::optional<QSize> notchSize();

// Homebrew on Linux ("Linuxbrew"), when installed in one of its standard places.
std::optional<QString> homebrewExecutablePath();

// Whether an executable holds code for this processor. True when the file cannot
// be read or is not an ELF file, so only a recognised foreign binary gives false.
bool binaryHasCurrentArchitecture(const QString &path);
// The same test against a given ELF machine number (62 x86-64, 183 AArch64).
bool binaryHasArchitecture(const QString &path, quint16 machine);

// Whether the first video stream carries an alpha channel; absent when the file
// cannot be opened as media.
std::optional<bool> videoHasAlpha(const QString &path);
