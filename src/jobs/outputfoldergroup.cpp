/*
 * Turns a flat list of output URLs into one group per folder and shows the most recent group in
 * the file manager. Both reveal calls go through the grouping, which drops missing files and sorts
 * by newest modification, so revealing takes just the first group. Nothing is kept between calls.
 */
#include "jobs/outputfoldergroup.h"

#include "core/filehelpers.h"
#include "platform/filerevealer.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QDateTime OutputFolderGroup::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

QList<OutputFolderGroup> OutputFolderGroup::group(const QList<QUrl> &fileURLs)
{
    QList<OutputFolderGroup> groups;
    for (const QUrl &url : fileURLs) {
        const QString path = url.toLocalFile();
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        // Folders are compared as cleaned text: "/a/./b/x" and "/a/b/y" share a group, while a
        // second route through a symbolic link gets its own.
        const QString folder = QDir::cleanPath(QFileInfo(path).path());
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const OutputFolderGroup &g) { return g.folderURL.toLocalFile() == folder; });
        if (it == groups.end()) {
            groups.append({QUrl::fromLocalFile(folder), {}, distantPast()});
            // Appending may move the list's storage, so the iterator has to be fetched again.
            it = groups.end() - 1;
        }
        it->fileURLs.append(url);
        if (const std::optional<QDateTime> modified = fileModificationDate(path)) {
            if (*modified > it->lastModified)
                it->lastModified = *modified;
        }
    }
    // Stable, so groups with equal times stay in input order.
    std::stable_sort(groups.begin(), groups.end(), [](const OutputFolderGroup &a, const OutputFolderGroup &b) {
        return a.lastModified > b.lastModified;
    });
    return groups;
}

void OutputFolderGroup::revealInFinder(const QList<QUrl> &fileURLs)
{
    revealInFinder(fileURLs, FileRevealer::shared());
}

void OutputFolderGroup::revealInFinder(const QList<QUrl> &fileURLs, FileRevealer &revealer)
{
    const QList<OutputFolderGroup> groups = group(fileURLs);
    if (groups.isEmpty())
        return;
    revealer.reveal(groups.first().fileURLs);
}
