/*
 * Turns dropped roots and a flat file list into nodes linked by index, and answers lookups and
 * walks over them. build() matches a file's folder against the roots, adds missing folders from
 * the top down, then appends the file; once the nodes are all there, it adds up the folder counts
 * and sorts siblings. Files and folders both go in through append(), so a parent has a lower index
 * than its children. Sorting rearranges the child lists and not the nodes, which keeps the indexes
 * in both hashes valid.
 */
#include "ui/files/filetree.h"

#include "jobs/filestatusstore.h"
#include "jobs/foldermirror.h"
#include "platform/foreignname.h"

#include <QCollator>
#include <QDir>
#include <QLocale>

#include <algorithm>

namespace {

QString lastComponent(const QString &cleanPath)
{
    // Without a slash lastIndexOf() gives -1, so the whole string comes back; a path ending in a
    // slash gives an empty name.
    return cleanPath.mid(cleanPath.lastIndexOf(QLatin1Char('/')) + 1);
}

QString parentKey(const QString &key)
{
    const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
    // "/a.txt" has its slash at 0, where left(0) would give an empty key; the filesystem root
    // stands in for it.
    return slash <= 0 ? QStringLiteral("/") : key.left(slash);
}

QUrl directoryUrl(const QString &cleanPath)
{
    // The root "/" already ends in a slash and must not become "//".
    return QUrl::fromLocalFile(cleanPath.endsWith(QLatin1Char('/')) ? cleanPath : cleanPath + QLatin1Char('/'));
}

const QCollator &fileManagerCollator()
{
    // An explicit locale: in the C locale QCollator ignores numeric mode. One
    // per thread: trees are built on workers too, and a collator sets itself up
    // lazily on its first comparison.
    thread_local const QCollator collator = [] {
        QCollator made {QLocale(QLocale::English)};
        made.setNumericMode(true);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

} // namespace

FileTree FileTree::build(const QList<QUrl> &roots, const QList<QUrl> &files)
{
    FileTree tree;
    QStringList folderRoots;
    for (const QUrl &url : roots) {
        // Dropped single files are left out here, so they make no folder node and their entries
        // end at the top level unless a dropped folder holds them.
        if (url.isLocalFile() && url.path().endsWith(QLatin1Char('/')))
            folderRoots.append(url.toLocalFile());
    }
    const FolderMirror::RootIndex rootIndex(folderRoots);
    QHash<QString, int> parentCache; // folder key → node files hang under; -1: top level

    for (const QUrl &url : files) {
        const QString key = FileStatusStore::statusKey(url);
        if (tree.m_fileIndexByPath.contains(key))
            continue;
        // A file reached through a link of ours (its name is no UTF-8) hangs where the file
        // itself lies: under the folder the link stands for.
        QString place = key;
        if (const std::optional<ForeignName::Original> original = ForeignName::original(key))
            place = QDir::cleanPath(original->folder + QLatin1Char('/') + lastComponent(key));
        const QString folderKey = parentKey(place);
        int parent = -1;
        // Siblings reuse the first file's answer, -1 included, so the root match runs once per
        // folder key.
        const auto cached = parentCache.constFind(folderKey);
        if (cached != parentCache.cend()) {
            parent = *cached;
        } else {
            if (const std::optional<FolderMirror::RootIndex::Match> match = rootIndex.match(place)) {
                // With root "/x/Photos" and folders "2024", "May" this yields Photos at depth 0,
                // 2024 at depth 1 and May at depth 2, and leaves parent at May. Folders made for
                // earlier files are found again, not doubled.
                QString current = QDir::cleanPath(match->root);
                parent = tree.findOrAddFolder(directoryUrl(current), lastComponent(current), -1);
                for (const QString &name : match->folders) {
                    current += QLatin1Char('/') + name;
                    parent = tree.findOrAddFolder(directoryUrl(current), name, parent);
                }
            }
            parentCache.insert(folderKey, parent);
        }
        Node node;
        node.url = url;
        node.name = lastComponent(key);
        node.parent = parent;
        node.depth = parent < 0 ? 0 : tree.m_nodes[parent].depth + 1;
        node.fileCount = 1;
        tree.m_fileIndexByPath.insert(key, tree.append(std::move(node)));
    }

    for (const Node &node : std::as_const(tree.m_nodes)) {
        if (node.isFolder)
            continue;
        // A file two folders deep raises two counts. Nothing is appended in this loop, so the node
        // references stay valid.
        for (int up = node.parent; up >= 0; up = tree.m_nodes[up].parent)
            ++tree.m_nodes[up].fileCount;
    }
    tree.sortChildren();
    return tree;
}

int FileTree::findOrAddFolder(const QUrl &url, const QString &name, int parent)
{
    const QString key = FileStatusStore::statusKey(url);
    const auto found = m_folderIndexByPath.constFind(key);
    if (found != m_folderIndexByPath.cend())
        return *found;
    Node node;
    node.url = url;
    node.name = name;
    node.isFolder = true;
    node.parent = parent;
    node.depth = parent < 0 ? 0 : m_nodes[parent].depth + 1;
    const int index = append(std::move(node));
    m_folderIndexByPath.insert(key, index);
    return index;
}

// Links the node into its parent's children or the top level, so the parent must already be in the
// list. Appending can move the nodes in memory: keep indexes across this call, not references.
int FileTree::append(Node node)
{
    const int parent = node.parent;
    m_nodes.append(std::move(node));
    const int index = int(m_nodes.size()) - 1;
    (parent < 0 ? m_topLevel : m_nodes[parent].children).append(index);
    return index;
}

bool FileTree::sortsBefore(int a, int b) const
{
    const Node &first = m_nodes[a];
    const Node &second = m_nodes[b];
    if (first.isFolder != second.isFolder)
        return first.isFolder;
    return fileManagerCollator().compare(first.name, second.name) < 0;
}

void FileTree::sortChildren()
{
    // The sort is stable, so names the collator finds equal keep the order in which they were
    // added.
    const auto before = [this](int a, int b) { return sortsBefore(a, b); };
    for (Node &node : m_nodes) {
        if (node.isFolder)
            std::stable_sort(node.children.begin(), node.children.end(), before);
    }
    std::stable_sort(m_topLevel.begin(), m_topLevel.end(), before);
}

QList<int> FileTree::ancestors(int index) const
{
    QList<int> chain;
    for (int up = m_nodes[index].parent; up >= 0; up = m_nodes[up].parent)
        chain.append(up);
    return chain;
}

std::optional<int> FileTree::fileIndex(const QUrl &url, const QHash<QString, int> &map)
{
    const auto it = map.constFind(FileStatusStore::statusKey(url));
    if (it == map.cend())
        return std::nullopt;
    return *it;
}

std::optional<int> FileTree::fileIndexForKey(const QString &key) const
{
    const auto it = m_fileIndexByPath.constFind(key);
    if (it == m_fileIndexByPath.cend())
        return std::nullopt;
    return *it;
}

QList<int> FileTree::visibleRows(const QSet<int> &expanded) const
{
    QList<int> rows;
    // A first guess at the size, not a limit: the list grows past 1000 rows when needed.
    rows.reserve(std::min<qsizetype>(m_nodes.size(), 1000));
    // The stack is filled backwards because takeLast() takes from its end. With A and B at the top
    // it holds B, A; A comes off first, and its children, pushed above B, are all shown before B.
    QList<int> stack(m_topLevel.crbegin(), m_topLevel.crend());
    while (!stack.isEmpty()) {
        const int index = stack.takeLast();
        rows.append(index);
        const Node &node = m_nodes[index];
        // An open folder inside a closed one adds no rows, as the walk never gets to it.
        if (node.isFolder && expanded.contains(index))
            stack.append(QList<int>(node.children.crbegin(), node.children.crend()));
    }
    return rows;
}

QList<QUrl> FileTree::orderedFileURLs() const
{
    // Treats every folder as open, so the walk passes through all files whatever the view shows.
    QSet<int> all;
    for (int index : m_folderIndexByPath)
        all.insert(index);
    QList<QUrl> urls;
    urls.reserve(m_fileIndexByPath.size());
    for (int index : visibleRows(all)) {
        if (!m_nodes[index].isFolder)
            urls.append(m_nodes[index].url);
    }
    return urls;
}
