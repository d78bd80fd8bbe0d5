#pragma once

#include <QList>
#include <QUrl>

// The order in which the input folder tree lists its files: each file under
// the chain of folders from the dropped folder that holds it, folders before
// files at every level, names in the file manager's order (case-insensitive,
// digits compared as numbers). Files outside every dropped folder stand at
// the top level. The main window runs its jobs in this order.
class InputTreeOrder
{
public:
    // roots: the items as the user gave them, folders in directory form
    // (ending in "/"); files: the expanded file list.
    static QList<QUrl> orderedFileURLs(const QList<QUrl> &roots, const QList<QUrl> &files);
};
