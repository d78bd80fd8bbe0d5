#include "ui/main/inputtreeorder.h"

#include "jobs/foldermirror.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {

struct Node
{
    QUrl url;
    QString name;
    bool isFolder = false;
    QList<int> children;
};

QString lastComponent(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    return clean.mid(clean.lastIndexOf('/') + 1);
}

} // namespace

QList<QUrl> InputTreeOrder::orderedFileURLs(const QList<QUrl> &roots, const QList<QUrl> &files)
{
    // Only folders in directory form are roots; the mirror's root index keeps
    // the outermost ones, so a folder dropped with its parent hangs under it.
    QStringList folderRoots;
    for (const QUrl &url : roots) {
        if (url.isLocalFile() && url.path().endsWith('/'))
            folderRoots.append(url.toLocalFile());
    }
    const FolderMirror::RootIndex rootIndex(folderRoots);

    QList<Node> nodes;
    QList<int> topLevel;
    QHash<QString, int> fileIndexByPath;
    QHash<QString, int> folderIndexByPath;
    QHash<QString, int> parentCache; // -1: files of that folder are top-level

    auto append = [&](Node node, int parent) {
        nodes.append(std::move(node));
        const int index = int(nodes.size()) - 1;
        (parent < 0 ? topLevel : nodes[parent].children).append(index);
        return index;
    };
    auto findOrAddFolder = [&](const QUrl &url, const QString &name, int parent) {
        const QString key = QDir::cleanPath(url.toLocalFile());
        const auto found = folderIndexByPath.constFind(key);
        if (found != folderIndexByPath.cend())
            return *found;
        const int index = append(Node {url, name, true, {}}, parent);
        folderIndexByPath.insert(key, index);
        return index;
    };

    for (const QUrl &file : files) {
        const QString path = QDir::cleanPath(file.toLocalFile());
        if (fileIndexByPath.contains(path))
            continue;
        const QString folderPath = QFileInfo(path).path();
        int parent = -1;
        const auto cached = parentCache.constFind(folderPath);
        if (cached != parentCache.cend()) {
            parent = *cached;
        } else {
            if (const std::optional<FolderMirror::RootIndex::Match> match = rootIndex.match(path)) {
                QString current = QDir::cleanPath(match->root);
                parent = findOrAddFolder(QUrl::fromLocalFile(current + '/'), lastComponent(current), -1);
                for (const QString &name : match->folders) {
                    current += '/' + name;
                    parent = findOrAddFolder(QUrl::fromLocalFile(current + '/'), name, parent);
                }
            }
            parentCache.insert(folderPath, parent);
        }
        fileIndexByPath.insert(path, append(Node {file, lastComponent(path), false, {}}, parent));
    }

    // QCollator needs an explicit locale: in the C locale it ignores numeric mode.
    QCollator collator {QLocale(QLocale::English)};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto sortsBefore = [&](int a, int b) {
        if (nodes[a].isFolder != nodes[b].isFolder)
            return nodes[a].isFolder;
        return collator.compare(nodes[a].name, nodes[b].name) < 0;
    };
    for (Node &node : nodes) {
        if (node.isFolder)
            std::stable_sort(node.children.begin(), node.children.end(), sortsBefore);
    }
    std::stable_sort(topLevel.begin(), topLevel.end(), sortsBefore);

    QList<QUrl> ordered;
    ordered.reserve(fileIndexByPath.size());
    QList<int> stack(topLevel.crbegin(), topLevel.crend());
    while (!stack.isEmpty()) {
        const Node &node = nodes[stack.takeLast()];
        if (!node.isFolder) {
            ordered.append(node.url);
            continue;
        }
        for (auto it = node.children.crbegin(); it != node.children.crend(); ++it)
            stack.append(*it);
    }
    return ordered;
}
