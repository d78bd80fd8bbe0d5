#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

// The main window's inputs as a folder tree mirroring the folders the user
// dropped: a file inside a dropped folder hangs under that folder's chain of
// subfolders, every other file stands at the top level. A plain value: nodes
// in one flat list linked by index, never edited once built; paths are looked
// up by status key (FileStatusStore::statusKey).
class FileTree
{
public:
    struct Node
    {
        QUrl url; // as listed; for folders the directory form
        QString name;
        bool isFolder = false;
        int depth = 0;
        int parent = -1; // -1 at the top level
        QList<int> children; // display order
        int fileCount = 0; // files: 1; folders: files anywhere beneath
    };

    // roots: the items as dropped, folders in directory form ("…/"); files: the
    // file list. A file listed twice (also through "." segments) gets one node.
    static FileTree build(const QList<QUrl> &roots, const QList<QUrl> &files);

    const QList<Node> &nodes() const { return m_nodes; }
    const Node &node(int index) const { return m_nodes[index]; }
    int size() const { return int(m_nodes.size()); }
    const QList<int> &topLevel() const { return m_topLevel; }
    const QHash<QString, int> &fileIndexByPath() const { return m_fileIndexByPath; }
    const QHash<QString, int> &folderIndexByPath() const { return m_folderIndexByPath; }

    // Parent, grandparent … up to the top-level folder, nearest first.
    QList<int> ancestors(int index) const;
    static std::optional<int> fileIndex(const QUrl &url, const QHash<QString, int> &map);
    std::optional<int> fileIndex(const QUrl &url) const { return fileIndex(url, m_fileIndexByPath); }
    std::optional<int> fileIndexForKey(const QString &key) const;

    // The rows to show: a pre-order walk that enters only the open folders.
    QList<int> visibleRows(const QSet<int> &expanded) const;
    // Every file in display order, all folders open: the order jobs run in.
    QList<QUrl> orderedFileURLs() const;
    // Sibling order: folders before files, then names as file managers compare
    // them (case-insensitive, digits as numbers), whatever the process locale.
    bool sortsBefore(int a, int b) const;

private:
    int findOrAddFolder(const QUrl &url, const QString &name, int parent);
    int append(Node node);
    void sortChildren();

    QList<Node> m_nodes;
    QList<int> m_topLevel;
    QHash<QString, int> m_fileIndexByPath;
    QHash<QString, int> m_folderIndexByPath;
};
