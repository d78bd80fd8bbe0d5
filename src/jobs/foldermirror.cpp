/*
 * Plans a copy of folder trees under a destination and then carries the plan out. The constructor
 * picks a free mirror root for each top-level folder, and collectContents walks those roots to
 * list subfolders to create and files to copy. mirrorOutputDirectory maps an input to its folder
 * in the mirror, using the same roots. The static methods do the disk work from the lists:
 * performWork first, applyFolderDates once everything has been written, since adding a file to a
 * folder changes its modification time.
 */
#include "jobs/foldermirror.h"

#include "core/filehelpers.h"
#include "jobs/job.h"
#include "jobs/outputregistry.h"
#include "platform/filedates.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

static bool isFolder(const QString &path)
{
    // Follows links, so a link to a folder counts as a folder; a missing path does not.
    return QFileInfo(path).isDir();
}

static QString joined(const QString &folder, const QString &relative)
{
    if (relative.isEmpty())
        return folder;
    // The root folder already ends in a slash: "/" and "a" give "/a", not "//a".
    return folder.endsWith('/') ? folder + relative : folder + '/' + relative;
}

QString FolderMirror::canonicalPath(const QString &path)
{
    // The text is cleaned before any link is resolved, so "link/../x" becomes "x" beside the link,
    // wherever the link points.
    QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    // Resolve the deepest part that exists; a name that does not exist yet stays as written.
    QString head = clean;
    QStringList tail;
    QString resolved;
    // Moves names from head to tail until head exists. If only "/data" exists, "/data/new/a.txt"
    // ends with head "/data" and tail "new", "a.txt", which are joined again below.
    while (!head.isEmpty()) {
        resolved = QFileInfo(head).canonicalFilePath();
        if (!resolved.isEmpty())
            break;
        const int slash = head.lastIndexOf('/');
        if (slash < 0)
            break;
        tail.prepend(head.mid(slash + 1));
        // From "/x" the next head is "/"; from "/" it is empty, which ends the loop.
        head = slash == 0 ? (head == "/" ? QString() : QStringLiteral("/")) : head.left(slash);
    }
    if (resolved.isEmpty())
        resolved = head;
    for (const QString &part : std::as_const(tail))
        resolved = joined(resolved, part);
    resolved = QDir::cleanPath(resolved);
    if (resolved.size() > 1 && resolved.endsWith('/'))
        resolved.chop(1);
    // Names typed on one system and copied from another may be NFC or NFD: compare them as one.
    return resolved.normalized(QString::NormalizationForm_C);
}

void FolderMirror::reserve(const QString &path)
{
    m_reservedPaths.insert(reservedPathKey(path));
}

QStringList FolderMirror::topLevelFolders(const QStringList &folders)
{
    QList<QPair<QString, QString>> keyed;
    for (const QString &folder : folders)
        keyed.append({folder, canonicalPath(folder)});
    // A container's path is shorter than the paths inside it, so it is kept before they are tested
    // and one pass is enough. Of two spellings of one folder with equal keys, the stable sort
    // keeps the first given.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.second.size() < b.second.size(); });
    QStringList keptKeys;
    QStringList result;
    for (const auto &[folder, key] : keyed) {
        const bool inside = std::any_of(keptKeys.cbegin(), keptKeys.cend(), [&](const QString &kept) {
            // The added slash stops "/a/bc" from counting as inside "/a/b".
            return key == kept || key.startsWith(kept == "/" ? kept : kept + '/');
        });
        if (inside)
            continue;
        keptKeys.append(key);
        result.append(folder);
    }
    return result;
}

FolderMirror::RootIndex::RootIndex(const QStringList &items)
{
    QStringList folders;
    for (const QString &item : items) {
        if (isFolder(item))
            folders.append(item);
    }
    for (const QString &folder : topLevelFolders(folders))
        m_roots.append({folder, canonicalPath(folder)});
}

std::optional<FolderMirror::RootIndex::Match> FolderMirror::RootIndex::match(const QString &filePath) const
{
    // Resolves the folder and not the file, so an input that is itself a link belongs to the
    // folder holding the link.
    const QString parentKey = canonicalPath(QFileInfo(filePath).absolutePath());
    for (const Root &root : m_roots) {
        if (root.key == parentKey)
            return Match {root.path, {}};
        const QString prefix = root.key == "/" ? root.key : root.key + '/';
        // With root key "/in", the file "/in/a/b/x.png" has the parent "/in/a/b" and yields the
        // folders "a" and "b". No root contains another, so at most one can match.
        if (parentKey.startsWith(prefix))
            return Match {root.path, parentKey.mid(prefix.size()).split('/', Qt::SkipEmptyParts)};
    }
    return std::nullopt;
}

FolderMirror::FolderMirror(const QStringList &inputs, const QString &destinationParent)
    : m_destinationParent(QDir::cleanPath(destinationParent))
{
    QStringList folders;
    for (const QString &item : inputs) {
        if (isFolder(item))
            folders.append(item);
    }
    QSet<QString> chosen;
    for (const QString &root : topLevelFolders(folders)) {
        // Cleaning drops a trailing slash, which would otherwise leave an empty file name.
        const QString name = QFileInfo(QDir::cleanPath(root)).fileName();
        // Tries the plain name, then the suffixes " 2", " 3" and so on. A broken link does not
        // "exist", hence the separate link test. Nothing is created here, so `chosen` is what
        // keeps two dropped folders of the same name apart.
        QString candidate = joined(m_destinationParent, name);
        // A mirror root never merges into an existing folder.
        for (int counter = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink()
             || chosen.contains(reservedPathKey(candidate));
             ++counter)
            candidate = joined(m_destinationParent, fittedFileName(name, ' ' + QString::number(counter)));
        chosen.insert(reservedPathKey(candidate));
        m_mirrorRoots.append({root, candidate});
        m_directories.append({root, candidate});
    }
    QStringList roots;
    for (const Pair &pair : std::as_const(m_mirrorRoots))
        roots.append(pair.source);
    // Built from the same source strings as the mirror roots, which lets mirrorOutputDirectory
    // find its pair by comparing them exactly.
    m_rootIndex = RootIndex(roots);
}

// Appends to the plan, so a second call would list the entries again.
void FolderMirror::collectContents(const QStringList &inputFiles)
{
    QSet<QString> inputKeys;
    for (const QString &file : inputFiles) {
        const QFileInfo info(file);
        // The folder is resolved but the last name is not, so a link and its target stay two
        // different inputs.
        inputKeys.insert(
            joined(canonicalPath(info.absolutePath()), info.fileName().normalized(QString::NormalizationForm_C)));
    }
    for (const Pair &root : std::as_const(m_mirrorRoots)) {
        const QString rootPath = QDir::cleanPath(root.source);
        // Links are never followed: a link to a folder outside the tree is copied as a link.
        QList<QString> pending {QString()};
        // The empty path stands for the root itself. Subfolders go to the front: with "a" and "b"
        // waiting, taking "a" puts "a/x" ahead of "b".
        while (!pending.isEmpty()) {
            const QString relativeFolder = pending.takeFirst();
            // The System filter also lists broken links and special files such as FIFOs.
            QDirIterator entries(joined(rootPath, relativeFolder),
                                 QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            QStringList subfolders;
            while (entries.hasNext()) {
                entries.next();
                const QFileInfo info = entries.fileInfo();
                const QString name = info.fileName();
                // Dot names are left out of the mirror, and a dot folder with everything below it.
                if (name.startsWith('.'))
                    continue;
                const QString relative = relativeFolder.isEmpty() ? name : relativeFolder + '/' + name;
                const QString source = joined(rootPath, relative);
                const QString mirror = joined(root.mirror, relative);
                if (info.isDir() && !info.isSymLink()) {
                    m_directories.append({source, mirror});
                    subfolders.append(relative);
                    continue;
                }
                const QString key
                    = joined(canonicalPath(info.absolutePath()), name.normalized(QString::NormalizationForm_C));
                // An input gets a job's output in the mirror instead of a copy.
                if (inputKeys.contains(key))
                    continue;
                m_copies.append({source, mirror});
                // Reserves the copy's name, so an output can be kept from taking it.
                m_reservedPaths.insert(reservedPathKey(mirror));
            }
            // Each folder before its contents.
            pending = subfolders + pending;
        }
    }
}

QString FolderMirror::mirrorOutputDirectory(const QString &inputFile) const
{
    const std::optional<RootIndex::Match> match = m_rootIndex.match(inputFile);
    // An input outside the dropped folders goes straight into the destination folder.
    if (!match)
        return m_destinationParent;
    for (const Pair &root : m_mirrorRoots) {
        if (root.source == match->root) {
            // If "/in/photos" is mirrored as "/out/photos 2", the input "/in/photos/a/x.png" gives
            // "/out/photos 2/a".
            QString folder = root.mirror;
            for (const QString &name : match->folders)
                folder = joined(folder, name);
            return folder;
        }
    }
    return m_destinationParent;
}

bool FolderMirror::destinationIsInsideInputs(const QString &destination, const QStringList &inputs)
{
    // The destination need not exist yet, as canonicalPath resolves the part that does.
    const QString destinationKey = canonicalPath(destination);
    for (const QString &item : inputs) {
        if (!isFolder(item))
            continue;
        const QString key = canonicalPath(item);
        if (destinationKey == key || destinationKey.startsWith(key == "/" ? key : key + '/'))
            return true;
    }
    return false;
}

static bool recreateLink(const QString &source, const QString &destination)
{
    const QByteArray encoded = QFile::encodeName(source);
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(encoded.constData(), target.data(), target.size());
    // readlink cuts a long target without an error, so a completely filled buffer is treated as a
    // failure.
    if (length <= 0 || length >= target.size())
        return false;
    // readlink writes no terminator; truncating sets the length and ends the string for symlink.
    target.truncate(length);
    return ::symlink(target.constData(), QFile::encodeName(destination).constData()) == 0;
}

void FolderMirror::performWork(const QList<Pair> &directories,
                               const QList<Pair> &copies,
                               bool retainCreationDate,
                               bool retainModificationDate)
{
    for (const Pair &folder : directories)
        QDir().mkpath(folder.mirror);
    for (const Pair &copy : copies) {
        const QFileInfo destination(copy.mirror);
        // The link test also protects a broken link, for which exists() is false.
        if (destination.exists() || destination.isSymLink())
            continue;
        QDir().mkpath(destination.absolutePath());
        const QFileInfo source(copy.source);
        bool copied = false;
        // Must be tested before isFile, which follows links and would have the target's content
        // copied. For a plain file the name callback offers the exact name once, then an empty
        // string, never a numbered variant.
        if (source.isSymLink())
            copied = recreateLink(copy.source, copy.mirror);
        else if (source.isFile())
            copied = OutputRegistry::shared()
                         .copyIn(copy.source, destination.absolutePath(),
                                 [name = destination.fileName()](int n) { return n == 0 ? name : QString(); })
                         .has_value();
        else
            qInfo("Warning: \"%s\" is not a plain file and was not copied into the mirror", qPrintable(copy.source));
        // An item that was skipped or failed keeps whatever dates its destination has.
        if (copied)
            FileDates::copyFileDates(copy.source, copy.mirror, retainCreationDate, retainModificationDate);
    }
}

void FolderMirror::sortMirrorFoldersDeepestFirst(QList<Pair> &folders)
{
    std::stable_sort(folders.begin(), folders.end(), [](const Pair &a, const Pair &b) {
        // Depth is the number of slashes: "/out/a/b" has three and comes before "/out/a" with two.
        return QDir::cleanPath(a.mirror).count('/') > QDir::cleanPath(b.mirror).count('/');
    });
}

void FolderMirror::applyFolderDates(QList<Pair> folders, bool retainCreationDate, bool retainModificationDate)
{
    if (folders.isEmpty() || (!retainCreationDate && !retainModificationDate))
        return;
    // Sorts the by-value copy, so the caller's list keeps its order.
    sortMirrorFoldersDeepestFirst(folders);
    for (const Pair &folder : std::as_const(folders))
        FileDates::copyFileDates(folder.source, folder.mirror, retainCreationDate, retainModificationDate);
}
