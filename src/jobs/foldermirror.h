#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The plan of a mirrored output tree: every dropped folder is recreated under
// the destination folder by its own name, the outputs go to the folders that
// match their inputs' folders, and every other file of the dropped folders is
// copied as it is. The plan is a value made on the main thread for one compress
// action; the file work it describes is done by the queue (see performWork).
//
// All paths are plain local paths. Folders are compared by canonicalPath (links
// resolved, "." and ".." removed, NFC), taken names by reservedPathKey (case-blind).
class FolderMirror
{
public:
    struct Pair
    {
        QString source;
        QString mirror; // for copies: the destination file
        bool operator==(const Pair &other) const { return source == other.source && mirror == other.mirror; }
    };

    class RootIndex
    {
    public:
        struct Root
        {
            QString path;
            QString key;
        };
        struct Match
        {
            QString root;
            QStringList folders; // from the root down to the file's folder
        };

        RootIndex() = default;
        // Keeps the folders among `items` that no other item contains.
        explicit RootIndex(const QStringList &items);

        // The root holding the file's folder, with the folder names in between; exact, letter case included.
        std::optional<Match> match(const QString &filePath) const;
        QList<Root> roots() const { return m_roots; }

    private:
        QList<Root> m_roots;
    };

    FolderMirror() = default;
    // Plans a mirror root under `destinationParent` for every top-level folder among `inputs`.
    FolderMirror(const QStringList &inputs, const QString &destinationParent);

    // Adds the subfolders of the roots and the files that no job writes (the copies).
    void collectContents(const QStringList &inputFiles);

    // The folder the output of an input file goes to.
    QString mirrorOutputDirectory(const QString &inputFile) const;

    // Notes a planned output so that no later output of the action takes its name.
    void reserve(const QString &path);

    QString destinationParent() const { return m_destinationParent; }
    QList<Pair> mirrorRoots() const { return m_mirrorRoots; }
    QList<Pair> directories() const { return m_directories; }
    QList<Pair> copies() const { return m_copies; }
    QSet<QString> reservedPaths() const { return m_reservedPaths; }
    const RootIndex &rootIndex() const { return m_rootIndex; }

    // The folders that no other given folder contains, shortest canonical path first.
    static QStringList topLevelFolders(const QStringList &folders);
    // Whether the destination is one of the dropped folders or lies inside one.
    static bool destinationIsInsideInputs(const QString &destination, const QStringList &inputs);

    static QString canonicalPath(const QString &path);

    // The file work of a plan. Creates the folders, then makes the copies: an
    // existing destination is never overwritten, a symbolic link is recreated as
    // the same link (never followed), and anything but a plain file or link is
    // skipped. Failures are skipped; the next item is taken.
    static void performWork(const QList<Pair> &directories,
                            const QList<Pair> &copies,
                            bool retainCreationDate,
                            bool retainModificationDate);
    // Gives the mirrored folders the dates of their sources, deepest first.
    static void applyFolderDates(QList<Pair> folders, bool retainCreationDate, bool retainModificationDate);
    static void sortMirrorFoldersDeepestFirst(QList<Pair> &folders);

private:
    QString m_destinationParent;
    QList<Pair> m_mirrorRoots;
    QList<Pair> m_directories;
    QList<Pair> m_copies;
    QSet<QString> m_reservedPaths;
    RootIndex m_rootIndex;
};
