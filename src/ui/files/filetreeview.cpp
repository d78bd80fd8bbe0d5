/*
 * Shows the input files as a tree in a list view and keeps the list on the file being processed.
 * Changes of the store's processing key drive the scrolling, the jump button and the repaint
 * timer, while the job manager's running state turns following on at each start and the wheel
 * turns it off. A scroll to the processing file runs in three steps: the model reveals the node, a
 * queued call looks up its row, and an animation moves the scroll bar. Nodes are passed around by
 * index, and a rebuild of the tree can change what an index refers to.
 */
#include "ui/files/filetreeview.h"

#include "jobs/filestatusstore.h"
#include "jobs/jobmanager.h"
#include "platform/filerevealer.h"
#include "ui/files/fileremovalrule.h"
#include "ui/files/filesicons.h"
#include "ui/files/filetreemodel.h"
#include "ui/files/filetreerow.h"
#include "ui/main/compresscontroller.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <memory>

FileTreeView::FileTreeView(
    FileTreeModel &model, FileStatusStore &statusStore, JobManager &jobManager, FileRevealer &revealer, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_store(statusStore)
    , m_jobManager(jobManager)
    , m_revealer(revealer)
    , m_list(new QListView(this))
    , m_row(new FileTreeRow(model, this))
    , m_jump(new QPushButton(FilesIcons::jumpDown(), tr("Jump to current"), this))
    , m_scroll(new QVariantAnimation(this))
    , m_spinner(new QTimer(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);

    m_list->setModel(&m_model);
    m_list->setItemDelegate(m_row);
    // The view measures one row and uses that size for all of them, so the delegate's size hint
    // must not differ from row to row.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll animation writes values straight to the scroll bar. They have to be pixels for
    // the movement to be smooth; per item, the list would jump a row at a time.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setMouseTracking(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setAccessibleName(tr("Input files"));
    // Wheel events reach the viewport and key presses reach the list itself, so eventFilter has to
    // be installed on both.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    connect(m_list, &QListView::clicked, this, &FileTreeView::activate);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = m_list->indexAt(pos);
        if (!index.isValid())
            return;
        QMenu *menu = contextMenuForRow(index.row(), this);
        // popup() returns at once, so nothing here could delete the menu after use; it deletes
        // itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_list->viewport()->mapToGlobal(pos));
    });

    m_jump->setAccessibleName(tr("Jump to current"));
    m_jump->setCursor(Qt::PointingHandCursor);
    m_jump->hide();
    connect(m_jump, &QPushButton::clicked, this, [this] {
        setFollowing(true);
        scrollToProcessing();
    });

    m_scroll->setDuration(250);
    m_scroll->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_list->verticalScrollBar()->setValue(value.toInt()); });

    m_spinner->setInterval(80);
    // Each tick only repaints the viewport, about 12 times a second, and changes no data.
    connect(m_spinner, &QTimer::timeout, m_list->viewport(), qOverload<>(&QWidget::update));

    // With no key set, the scroll returns early, the button hides and the timer stops, so this one
    // handler covers both a new file and the end of processing.
    connect(&m_store, &FileStatusStore::processingKeyChanged, this, [this] {
        if (m_isFollowing)
            scrollToProcessing();
        updateJumpButton();
        updateSpinnerTimer();
    });
    connect(&m_jobManager, &JobManager::isRunningChanged, this, [this](bool running) {
        if (running)
            setFollowing(true); // every run starts following
        updateJumpButton();
    });
    // The store may already hold a processing key, for which no change signal will arrive.
    updateSpinnerTimer();
}

FileTreeView *FileTreeView::createForWindow(CompressController &controller, QWidget *parent)
{
    // The view takes its model by reference, so the model has to exist first and becomes the
    // view's child afterwards.
    auto *model = new FileTreeModel(FileStatusStore::shared());
    auto *view
        = new FileTreeView(*model, FileStatusStore::shared(), controller.jobManager(), FileRevealer::shared(), parent);
    model->setParent(view);
    // The window announces every change of its state; the tree is rebuilt only
    // for a new input list, and on a worker: a dropped folder may hold thousands of files.
    auto shown = std::make_shared<std::pair<QList<QUrl>, QList<InputFile>>>();
    // The lambda is copied into the connection, so the lists shown last sit behind a shared
    // pointer that both copies use. They start out empty, which means the first call does nothing
    // for a window without inputs.
    const auto rebuild = [model, &controller, shown] {
        if (shown->first == controller.inputPaths() && shown->second == controller.inputFiles())
            return;
        *shown = {controller.inputPaths(), controller.inputFiles()};
        model->rebuildInBackground(shown->first, shown->second);
    };
    connect(&controller, &CompressController::stateChanged, view, rebuild);
    connect(view, &FileTreeView::removeFileRequested, &controller, &CompressController::removeInput);
    rebuild();
    return view;
}

bool FileTreeView::canRemove(const QUrl &file) const
{
    return FileRemovalRule::canRemove(file, m_jobManager.isRunning(), m_store);
}

void FileTreeView::setFollowing(bool following)
{
    m_isFollowing = following;
    updateJumpButton();
}

void FileTreeView::updateJumpButton()
{
    // The button needs a run, a user who has scrolled away and a file to jump to; between files,
    // with no key, it stays hidden.
    const bool shown = m_jobManager.isRunning() && !m_isFollowing && m_store.processingKey().has_value();
    m_jump->setVisible(shown);
    if (shown) {
        placeJumpButton();
        m_jump->raise();
    }
}

void FileTreeView::placeJumpButton()
{
    const QSize hint = m_jump->sizeHint();
    // The button is in no layout and floats over the list. In a view of 400 by 300, a button of
    // 120 by 30 goes to x = 140, y = 262.
    m_jump->setGeometry((width() - hint.width()) / 2, height() - hint.height() - 8, hint.width(), hint.height());
}

void FileTreeView::updateSpinnerTimer()
{
    if (m_store.processingKey())
        m_spinner->start();
    else
        m_spinner->stop();
}

void FileTreeView::scrollToProcessing()
{
    const std::optional<QString> key = m_store.processingKey();
    if (!key)
        return;
    // Revealing may insert rows, and it gives no node when the key has no place in this tree.
    const std::optional<int> node = m_model.reveal(*key);
    if (!node)
        return;
    // After the rows the reveal added are laid out.
    const int target = *node;
    QTimer::singleShot(0, this, [this, target] {
        // The row is looked up only now because rows may have moved since the call was queued; a
        // negative row means the node is not on show.
        const int row = m_model.rowOfNode(target);
        if (row >= 0)
            scrollRowToCentre(row);
    });
}

void FileTreeView::scrollRowToCentre(int row)
{
    QScrollBar *bar = m_list->verticalScrollBar();
    // An animation still under way would go on moving the bar, so it ends before the start
    // position is read.
    m_scroll->stop();
    const int from = bar->value();
    // scrollTo() serves as the measuring tool: it jumps to the centred position, the bar's value
    // is read, and the bar is put back so that the way there can be animated. Near either end the
    // bar stops at its limit, so both values can be equal and nothing is left to animate.
    m_list->scrollTo(m_model.index(row), QAbstractItemView::PositionAtCenter);
    const int to = bar->value();
    if (from == to)
        return;
    bar->setValue(from);
    m_scroll->setStartValue(from);
    m_scroll->setEndValue(to);
    m_scroll->start();
}

void FileTreeView::activate(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int node = index.data(FileTreeModel::NodeIndexRole).toInt();
    if (m_model.tree().node(node).isFolder)
        m_model.toggle(node);
}

QMenu *FileTreeView::contextMenuForRow(int row, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    // A row out of range yields -1, and the caller gets an empty menu, not a null pointer.
    const int node = m_model.rows().value(row, -1);
    if (node < 0)
        return menu;
    const FileTree::Node &item = m_model.tree().node(node);
    // The URL is copied because `item` refers into the tree, which may be rebuilt while the menu
    // is open.
    const QUrl url = item.url;
    QAction *show = menu->addAction(tr("Show in File Manager"));
    connect(show, &QAction::triggered, this, [this, url] { m_revealer.reveal({url}); });
    if (!item.isFolder) {
        QAction *remove = menu->addAction(tr("Remove"));
        remove->setEnabled(canRemove(url));
        connect(remove, &QAction::triggered, this, [this, node] {
            // The tree may have been rebuilt meanwhile: read the URL now.
            if (node < m_model.tree().size())
                emit removeFileRequested(m_model.tree().node(node).url);
        });
    }
    return menu;
}

bool FileTreeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Wheel) {
        // Only wheel and trackpad scrolling end following, and only during a run.
        if (m_jobManager.isRunning()) {
            // The user takes over: a scroll to the processing file under way stops too.
            m_scroll->stop();
            setFollowing(false);
        }
    } else if (watched == m_list && event->type() == QEvent::KeyPress) {
        // These keys do for the current row what a click does, and returning true keeps them from
        // the list. The wheel event above is passed on, so the list still scrolls.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            activate(m_list->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FileTreeView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A view shown in the middle of a run goes to the current file at once, without waiting for
    // the next key change.
    if (m_jobManager.isRunning() && m_isFollowing)
        scrollToProcessing();
    updateJumpButton();
}

void FileTreeView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_jump->isVisible())
        placeJumpButton();
}
