#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

class FileRevealer;

// Finished outputs grouped by their folder, for revealing them in the file
// manager: the folder with the newest file comes first.
struct OutputFolderGroup
{
    QUrl folderURL;
    QList<QUrl> fileURLs; // in the order given
    QDateTime lastModified; // newest file; the distant past when none could be read

    QString id() const { return folderURL.toLocalFile(); }

    // Groups the files that exist by their folder, newest group first.
    static QList<OutputFolderGroup> group(const QList<QUrl> &fileURLs);
    // Shows the files of the newest group selected in the file manager; does
    // nothing when none of the files exists.
    static void revealInFinder(const QList<QUrl> &fileURLs);
    static void revealInFinder(const QList<QUrl> &fileURLs, FileRevealer &revealer);

    static QDateTime distantPast();
};
