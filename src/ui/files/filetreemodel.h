#pragma once

#include "core/filetype.h"
#include "jobs/filestatus.h"
#include "jobs/inputfile.h"
#include "ui/files/filetree.h"
#include "ui/files/folderprogress.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QTimer>

#include <optional>

class FileStatusStore;

// The state behind the folder tree of the main window's inputs: the tree, its
// open folders, the rows shown, each file's kind and size, and each folder's
// progress in the current run, counted from the status store's events. One row
// per visible node. Main thread only.
//
// The store's many small changes during a run reach the view as one
// dataChanged per short interval, not one per change.
class FileTreeModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NodeIndexRole = Qt::UserRole + 1 };

    explicit FileTreeModel(FileStatusStore &statusStore, QObject *parent = nullptr);

    FileStatusStore &statusStore() const { return m_store; }
    const FileTree &tree() const { return m_tree; }
    const QList<int> &rows() const { return m_rows; }
    const QHash<int, FolderProgress> &progress() const { return m_progress; }
    FolderProgress progress(int folderIndex) const { return m_progress.value(folderIndex); }
    const QSet<int> &currentFolders() const { return m_currentFolders; }
    const QHash<int, FileType> &fileTypes() const { return m_fileTypes; }
    const QSet<int> &expanded() const { return m_expanded; }
    // The file's size from the last rebuild's one look at the disk; absent
    // until that look is done and when the file cannot be read.
    std::optional<qint64> fileSize(int fileIndex) const;
    bool sizesLoaded() const { return m_sizesLoaded; }

    // A new tree for a new input list. Open folders stay open by URL; with none
    // open, the top-level folders open. Progress is recounted from the store.
    void rebuild(const QList<QUrl> &roots, const QList<InputFile> &inputs);
    // The same with the tree built on a worker thread: thousands of files take
    // longer than a frame. The model shows its old tree until the new one is
    // ready; when rebuilds overlap, the one asked for last wins.
    void rebuildInBackground(const QList<QUrl> &roots, const QList<InputFile> &inputs);
    bool isExpanded(int folderIndex) const { return m_expanded.contains(folderIndex); }
    void toggle(int folderIndex);
    // Opens the closed folders above the file; its node index, or none when the tree has no such file.
    std::optional<int> reveal(const QString &statusKey);
    // "Photos/2024" for a file in Photos/2024; empty for a top-level or unknown file.
    QString folderPath(const QUrl &url) const;
    QList<QUrl> expandedFolderURLs() const;
    // The row showing a node, or -1.
    int rowOfNode(int nodeIndex) const { return m_rowOfNode.value(nodeIndex, -1); }

    void handleFinished(const QString &key, const FileStatus &status);
    void updateCurrentFolders(const std::optional<QString> &key);
    void recomputeProgress();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

signals:
    void progressChanged();
    void currentFoldersChanged();
    void rowsChanged();
    // A rebuild's tree is in place (rebuild or rebuildInBackground).
    void rebuilt();
    // The sizes of a rebuild have been read.
    void fileSizesLoaded();

private:
    // What a rebuild makes off the main thread: the tree and each file's kind.
    struct Built
    {
        FileTree tree;
        QHash<int, FileType> fileTypes;
    };
    static Built build(const QList<QUrl> &roots, const QList<InputFile> &inputs);
    void apply(Built built);
    void indexRows();
    void setRows(const QList<int> &rows);
    void countFinished(int fileIndex, bool failed);
    void scheduleRefresh();
    void refreshRows();
    void loadSizes();

    FileStatusStore &m_store;
    FileTree m_tree;
    QList<int> m_rows;
    QList<int> m_rowOfNode; // by node index: its row, or -1 while hidden
    QHash<int, FolderProgress> m_progress;
    // Files counted in this run and whether as failed: a file that finishes
    // twice counts once, as its latest status.
    QHash<int, bool> m_counted;
    QSet<int> m_currentFolders;
    QHash<int, FileType> m_fileTypes;
    QSet<int> m_expanded;
    QHash<int, qint64> m_sizes;
    bool m_sizesLoaded = false;
    quint64 m_generation = 0; // of the size loads
    quint64 m_rebuildGeneration = 0; // of the rebuilds asked for: only the newest is applied
    QTimer m_refresh;
};
