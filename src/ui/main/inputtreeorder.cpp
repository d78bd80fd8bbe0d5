#include "ui/main/inputtreeorder.h"

#include "ui/files/filetree.h"

QList<QUrl> InputTreeOrder::orderedFileURLs(const QList<QUrl> &roots, const QList<QUrl> &files)
{
    // The order the tree view shows: jobs run as the user sees them listed.
    return FileTree::build(roots, files).orderedFileURLs();
}
