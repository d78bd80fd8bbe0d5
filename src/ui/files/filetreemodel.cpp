/*
 * Keeps the visible rows of a file tree in step with folder toggles, rebuilds and status store
 * events. A rebuild makes a Built on the calling thread or a worker; apply() swaps it in under a
 * model reset, finds the open folders again by URL, recounts progress and starts reading sizes.
 * Node indexes mean something for one tree only, so whatever is keyed by them has to be renewed
 * there. Two generation counters drop results that arrive late from workers. Store events change
 * the counts at once, while the repaint waits for a shared timer.
 */
#include "ui/files/filetreemodel.h"

#include "core/filehelpers.h"
#include "jobs/filestatusstore.h"
#include "platform/contextfuture.h"
#include "ui/files/filestatusbadge.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Status changes of a run reach the view at most this often.
constexpr int kRefreshIntervalMs = 50;
} // namespace

// The store is held by reference and must outlive the model.
FileTreeModel::FileTreeModel(FileStatusStore &statusStore, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(statusStore)
{
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(kRefreshIntervalMs);
    connect(&m_refresh, &QTimer::timeout, this, &FileTreeModel::refreshRows);
    connect(&m_store, &FileStatusStore::finished, this, &FileTreeModel::handleFinished);
    connect(&m_store, &FileStatusStore::processingKeyChanged, this, &FileTreeModel::updateCurrentFolders);
    connect(&m_store, &FileStatusStore::statusesChanged, this, [this](const FileStatusStore::StatusMap &statuses) {
        if (statuses.isEmpty()) {
            // A run starts or the idle queue was reset: every folder counts from zero.
            m_progress.clear();
            // Goes together with m_progress: a file still marked as counted would add nothing to
            // done in the new run.
            m_counted.clear();
            emit progressChanged();
        }
        scheduleRefresh();
    });
    updateCurrentFolders(m_store.processingKey());
}

std::optional<qint64> FileTreeModel::fileSize(int fileIndex) const
{
    const auto it = m_sizes.constFind(fileIndex);
    if (it == m_sizes.cend())
        return std::nullopt;
    return *it;
}

// Static and free of model state, which is what lets it run on a worker.
FileTreeModel::Built FileTreeModel::build(const QList<QUrl> &roots, const QList<InputFile> &inputs)
{
    QList<QUrl> files;
    files.reserve(inputs.size());
    for (const InputFile &input : inputs)
        files.append(input.url());
    Built built {FileTree::build(roots, files), {}};
    built.fileTypes.reserve(inputs.size());
    for (const InputFile &input : inputs) {
        // Asks the finished tree for the index instead of counting along, since duplicate inputs
        // share a node. For those, the type of the later input stays.
        if (const std::optional<int> index = built.tree.fileIndex(input.url()))
            built.fileTypes.insert(*index, input.fileType());
    }
    return built;
}

void FileTreeModel::rebuild(const QList<QUrl> &roots, const QList<InputFile> &inputs)
{
    // A background rebuild asked for earlier must not replace this one when it finishes.
    ++m_rebuildGeneration;
    apply(build(roots, inputs));
}

void FileTreeModel::rebuildInBackground(const QList<QUrl> &roots, const QList<InputFile> &inputs)
{
    // If a second request raises the counter from 1 to 2 while the first is still building, the
    // first comes back with 1, no longer matches and is dropped.
    const quint64 generation = ++m_rebuildGeneration;
    // The watcher belongs to the model: a model deleted meanwhile gets nothing.
    ContextFuture::then(this, QtConcurrent::run(&FileTreeModel::build, roots, inputs),
                        [this, generation](const Built &built) {
                            if (generation == m_rebuildGeneration)
                                apply(built);
                        });
}

void FileTreeModel::apply(Built built)
{
    // Must come before the tree is replaced: m_expanded holds indexes into the old tree, and only
    // the URLs carry over.
    const QList<QUrl> openURLs = expandedFolderURLs();
    beginResetModel();
    m_tree = std::move(built.tree);
    m_fileTypes = std::move(built.fileTypes);
    m_expanded.clear();
    for (const QUrl &url : openURLs) {
        if (const std::optional<int> index = FileTree::fileIndex(url, m_tree.folderIndexByPath()))
            m_expanded.insert(*index);
    }
    // Also reached when none of the folders that were open exists in the new tree.
    if (m_expanded.isEmpty()) {
        for (int index : m_tree.topLevel()) {
            if (m_tree.node(index).isFolder)
                m_expanded.insert(index);
        }
    }
    m_sizes.clear();
    m_sizesLoaded = false;
    // This call and the next look files up in m_tree, so the new tree has to be in place first.
    recomputeProgress();
    updateCurrentFolders(m_store.processingKey());
    m_rows = m_tree.visibleRows(m_expanded);
    indexRows();
    endResetModel();
    emit rowsChanged();
    emit rebuilt();
    loadSizes();
}

void FileTreeModel::indexRows()
{
    // Hidden nodes keep -1. For four nodes and rows {0, 3} the result is {0, -1, -1, 1}.
    m_rowOfNode = QList<int>(m_tree.size(), -1);
    for (int row = 0; row < m_rows.size(); ++row)
        m_rowOfNode[m_rows[row]] = row;
}

void FileTreeModel::loadSizes()
{
    // One look at the disk per rebuild, off the main thread: thousands of
    // files take longer than a frame, and so does listing their paths.
    const quint64 generation = ++m_generation;
    // The worker reads its own copy of the tree, so m_tree may be replaced meanwhile. The model
    // itself is touched only in the queued call, back on the main thread.
    QPointer<FileTreeModel> self(this);
    (void)QtConcurrent::run([self, generation, tree = m_tree] {
        QHash<int, qint64> sizes;
        sizes.reserve(tree.fileIndexByPath().size());
        for (int index = 0; index < tree.size(); ++index) {
            const FileTree::Node &node = tree.node(index);
            if (node.isFolder)
                continue;
            if (const std::optional<qint64> size = ::fileSize(node.url.toLocalFile()))
                sizes.insert(index, *size);
        }
        QMetaObject::invokeMethod(
            qApp,
            [self, generation, sizes] {
                // After a newer load has started, these sizes may be keyed by the indexes of a
                // replaced tree.
                if (!self || self->m_generation != generation)
                    return;
                self->m_sizes = sizes;
                self->m_sizesLoaded = true;
                self->scheduleRefresh();
                emit self->fileSizesLoaded();
            },
            Qt::QueuedConnection);
    });
}

void FileTreeModel::setRows(const QList<int> &rows)
{
    // Opening or closing folders inserts or removes one block of rows; say
    // so, so the view keeps its scroll position and current row.
    const qsizetype oldSize = m_rows.size(), newSize = rows.size();
    // Strips the rows shared at both ends; what is left is the change. From {0, 5} to {0, 1, 2,
    // 5}, prefix and suffix are 1, removed is 0 and inserted is 2, so rows 1 to 2 are announced as
    // new.
    qsizetype prefix = 0;
    while (prefix < oldSize && prefix < newSize && m_rows[prefix] == rows[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The bounds leave out the prefix so that no row counts twice. For two equal lists of two
    // rows, suffix would otherwise also reach 2 and removed would become -2.
    while (suffix < oldSize - prefix && suffix < newSize - prefix
           && m_rows[oldSize - 1 - suffix] == rows[newSize - 1 - suffix])
        ++suffix;
    const qsizetype removed = oldSize - prefix - suffix, inserted = newSize - prefix - suffix;
    // Runs between the begin and end calls, as Qt requires: the row count may change only there.
    const auto apply = [&] {
        m_rows = rows;
        indexRows();
    };
    if (removed == 0 && inserted > 0) {
        beginInsertRows({}, int(prefix), int(prefix + inserted - 1));
        apply();
        endInsertRows();
    } else if (inserted == 0 && removed > 0) {
        beginRemoveRows({}, int(prefix), int(prefix + removed - 1));
        apply();
        endRemoveRows();
    } else if (removed > 0 || inserted > 0) {
        // A change in more than one place leaves both counts above zero and can't be told as one
        // block.
        beginResetModel();
        apply();
        endResetModel();
    }
    emit rowsChanged();
}

void FileTreeModel::toggle(int folderIndex)
{
    // Folders inside a closed one stay in m_expanded, so they show open again when it reopens.
    if (!m_expanded.remove(folderIndex))
        m_expanded.insert(folderIndex);
    setRows(m_tree.visibleRows(m_expanded));
    const int row = rowOfNode(folderIndex);
    // The folder's own row is not in the inserted or removed block, yet its chevron has to turn.
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}

std::optional<int> FileTreeModel::reveal(const QString &statusKey)
{
    const std::optional<int> file = m_tree.fileIndexForKey(statusKey);
    if (!file)
        return std::nullopt;
    const QList<int> chain = m_tree.ancestors(*file);
    // Also true for a top-level file, whose chain is empty. Returning early then spares the rows
    // and sends no rowsChanged().
    const bool allOpen = std::all_of(chain.cbegin(), chain.cend(), [this](int i) { return m_expanded.contains(i); });
    if (allOpen)
        return file;
    for (int folder : chain)
        m_expanded.insert(folder);
    setRows(m_tree.visibleRows(m_expanded));
    // setRows() announces the new rows; a folder already on screen that was just opened needs this
    // repaint.
    scheduleRefresh();
    return file;
}

QString FileTreeModel::folderPath(const QUrl &url) const
{
    const std::optional<int> file = m_tree.fileIndex(url);
    if (!file)
        return {};
    QStringList names;
    // The chain runs from the nearest folder up, so prepending puts the topmost name first.
    for (int folder : m_tree.ancestors(*file))
        names.prepend(m_tree.node(folder).name);
    return names.join(QLatin1Char('/'));
}

QList<QUrl> FileTreeModel::expandedFolderURLs() const
{
    QList<QUrl> urls;
    // The order is that of a hash set, so callers can't rely on it.
    for (int index : m_expanded) {
        if (index < m_tree.size())
            urls.append(m_tree.node(index).url);
    }
    return urls;
}

void FileTreeModel::countFinished(int fileIndex, bool failed)
{
    const auto counted = m_counted.constFind(fileIndex);
    int doneStep = 1, failedStep = failed ? 1 : 0;
    if (counted != m_counted.cend()) {
        // Listed in two jobs: done never passes the folder's file count.
        doneStep = 0;
        // A file that failed and then succeeds gives 0 - 1 = -1 and takes its failure back; the
        // other way round gives +1.
        failedStep = int(failed) - int(*counted);
    }
    m_counted.insert(fileIndex, failed);
    if (doneStep == 0 && failedStep == 0)
        return;
    for (int folder : m_tree.ancestors(fileIndex)) {
        FolderProgress &entry = m_progress[folder];
        entry.done += doneStep;
        entry.failed += failedStep;
    }
}

// Keys of files outside the tree are ignored. Listeners hear of new progress at once, while the
// rows repaint with the timer.
void FileTreeModel::handleFinished(const QString &key, const FileStatus &status)
{
    const std::optional<int> file = m_tree.fileIndexForKey(key);
    if (!file)
        return;
    countFinished(*file, status.kind() == FileStatus::Kind::Failed);
    emit progressChanged();
    scheduleRefresh();
}

void FileTreeModel::recomputeProgress()
{
    // Both maps are cleared together, because countFinished() works in steps relative to
    // m_counted.
    m_progress.clear();
    m_counted.clear();
    const FileStatusStore::StatusMap statuses = m_store.statuses();
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it) {
        // Any other kind counts as done; a file still being processed is counted when it finishes.
        if (it->kind() == FileStatus::Kind::Processing)
            continue;
        if (const std::optional<int> file = m_tree.fileIndexForKey(it.key()))
            countFinished(*file, it->kind() == FileStatus::Kind::Failed);
    }
    emit progressChanged();
}

void FileTreeModel::updateCurrentFolders(const std::optional<QString> &key)
{
    QSet<int> folders;
    if (key) {
        if (const std::optional<int> file = m_tree.fileIndexForKey(*key)) {
            const QList<int> chain = m_tree.ancestors(*file);
            folders = QSet<int>(chain.cbegin(), chain.cend());
        }
    }
    // Without a key, or with one the tree doesn't have, the set becomes empty and the old folders
    // lose their mark.
    m_currentFolders = folders;
    emit currentFoldersChanged();
    scheduleRefresh();
}

void FileTreeModel::scheduleRefresh()
{
    // A running timer is left alone. Restarting it on each change would put the repaint off for as
    // long as changes keep coming faster than the interval.
    if (!m_refresh.isActive())
        m_refresh.start();
}

void FileTreeModel::refreshRows()
{
    // One range over all rows, since a finished file also changes the folders above it. With no
    // rows, the last index would be invalid.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}

int FileTreeModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so rows have no children; nesting exists only in a node's depth.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FileTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int nodeIndex = m_rows[index.row()];
    const FileTree::Node &node = m_tree.node(nodeIndex);
    switch (role) {
    case Qt::DisplayRole:
        return node.name;
    case Qt::ToolTipRole:
        return FileStatusStore::statusKey(node.url);
    case Qt::AccessibleTextRole: {
        if (node.isFolder)
            return tr("%1, folder of %n files", nullptr, node.fileCount).arg(node.name);
        const QString help = FileStatusBadge::helpText(m_store.status(node.url));
        return help.isEmpty() ? node.name : node.name + QStringLiteral(", ") + help;
    }
    case NodeIndexRole:
        return nodeIndex;
    default:
        return {};
    }
}
