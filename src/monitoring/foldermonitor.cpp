/*
 * Finds the files that are new in a folder by comparing each fresh listing with the last one kept.
 * loadInitialFileList sets that baseline, or resumes from an earlier one, and has to run before
 * the first handleFolderEvent: against an empty baseline every name that is not ignored counts as
 * new. Each event lists the folder again, has newEntries pick the additions, stores the new
 * baseline and turns the names into paths.
 */
#include "monitoring/foldermonitor.h"

#include "platform/foreignname.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>

FolderMonitor::FolderMonitor(const QString &folderPath)
    : m_path(folderPath)
{
}

// A folder that cannot be opened gives nullopt and an empty one an empty list, so callers can tell
// them apart.
std::optional<QList<FolderMonitor::Entry>> FolderMonitor::listFolder(const QString &path, QString *error)
{
    DIR *dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    QList<Entry> entries;
    while (const struct dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const QByteArray bytes(name);
        // Bytes stay empty for a name that survives decoding; handleFolderEvent recognises the
        // others by their bytes being set.
        if (ForeignName::roundTrips(bytes))
            entries.append({QFile::decodeName(bytes), quint64(entry->d_ino), {}});
        else
            entries.append({ForeignName::shown(bytes), quint64(entry->d_ino), bytes});
    }
    ::closedir(dir);
    return entries;
}

bool FolderMonitor::isIgnoredName(const QString &name)
{
    return name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1String(".crdownload"));
}

QStringList FolderMonitor::loadInitialFileList(const std::optional<Listing> &previous, QStringList *unreachable)
{
    // Resuming reports at once what was added since the earlier listing, and keeps its inodes so
    // renames are still judged against the original start.
    if (previous) {
        m_lastFileList = previous->entries;
        m_initialInodes = previous->initialInodes;
        return handleFolderEvent({}, unreachable);
    }
    QString error;
    const std::optional<QList<Entry>> entries = listFolder(m_path, &error);
    if (!entries) {
        QTextStream(stdout) << "Failed to fetch file list: " << error << Qt::endl;
        m_lastFileList.clear();
        return {};
    }
    // Ignored names stay in this first baseline, so newEntries can see that a file was renamed
    // from a partial name.
    m_lastFileList = *entries;
    m_initialInodes.clear();
    for (const Entry &entry : *entries)
        m_initialInodes.insert(entry.inode);
    return {};
}

QStringList FolderMonitor::handleFolderEvent(const QSet<QString> &createdNames, QStringList *unreachable)
{
    QString error;
    const std::optional<QList<Entry>> listed = listFolder(m_path, &error);
    // The old baseline is kept on failure, so the next listing that succeeds still finds what was
    // added meanwhile.
    if (!listed) {
        QTextStream(stdout) << "Error listing directory contents: " << error << Qt::endl;
        return {};
    }
    QList<Entry> current;
    current.reserve(listed->size());
    for (const Entry &entry : *listed) {
        if (!isIgnoredName(entry.name))
            current.append(entry);
    }
    const QStringList added = newEntries(current, m_lastFileList, m_initialInodes, createdNames);
    // From here on the baseline lacks ignored names: a download finished later has an unknown
    // inode and counts as new.
    m_lastFileList = current;
    QHash<QString, QByteArray> foreign;
    for (const Entry &entry : std::as_const(current)) {
        if (!entry.bytes.isEmpty())
            foreign.insert(entry.name, entry.bytes);
    }
    QStringList paths;
    for (const QString &name : added) {
        const auto bytes = foreign.constFind(name);
        if (bytes == foreign.cend()) {
            paths.append(m_path + QLatin1Char('/') + name);
            continue;
        }
        // Reached through a link. A path too long for Linux goes on as it decodes, to be
        // named as such; any other that no link reaches is named by the caller.
        const QByteArray path = QFile::encodeName(m_path) + '/' + bytes.value();
        const QString reached = ForeignName::reachable(path);
        if (!reached.isEmpty())
            paths.append(reached);
        else if (path.size() >= PATH_MAX || !unreachable)
            paths.append(m_path + QLatin1Char('/') + QFile::decodeName(bytes.value()));
        else
            unreachable->append(name);
    }
    return paths;
}

// A name already in the previous listing is never reported, even if its content was replaced. With
// inode 7 there at the start, a.txt renamed to b.txt is skipped; inode 9, which arrived later as
// tmp1 and became c.txt, is reported.
QStringList FolderMonitor::newEntries(const QList<Entry> &current,
                                      const QList<Entry> &previous,
                                      const QSet<quint64> &initialInodes,
                                      const QSet<QString> &createdNames)
{
    QSet<QString> previousNames;
    QHash<quint64, QString> previousByInode;
    for (const Entry &entry : previous) {
        previousNames.insert(entry.name);
        previousByInode.insert(entry.inode, entry.name);
    }
    QStringList added;
    for (const Entry &entry : current) {
        if (previousNames.contains(entry.name))
            continue;
        // A matching inode alone does not prove a rename, as a new file can get a deleted one's
        // number; createdNames overrules the match.
        const auto before = previousByInode.constFind(entry.inode);
        if (before == previousByInode.cend() || createdNames.contains(entry.name)) {
            added.append(entry.name); // new content, or from a name the listing hides
            continue;
        }
        // Renamed inside the folder: a new file only when it came from a partial or
        // hidden name, or arrived while watching (a temporary name made atomic).
        if (isIgnoredName(before.value()) || !initialInodes.contains(entry.inode))
            added.append(entry.name);
    }
    return added;
}
