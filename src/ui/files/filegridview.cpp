/*
 * Shows the input files as a scrolling grid of square cells, or a notice in its place when there
 * are more files than the stored limit. refresh() takes the list from the controller, relayout()
 * turns the viewport's width into columns and a tile edge, and placeTiles() makes the tiles of the
 * rows near the viewport and deletes the rest. m_tiles, keyed by file id, holds the tiles that
 * exist now, so a file without an entry is normal. A pass that leaves tiles out starts
 * m_placeMore, which runs placeTiles() again.
 */
#include "ui/files/filegridview.h"

#include "ui/files/fileinfooverlay.h"
#include "ui/formats/previewtile.h"
#include "ui/formats/videopreviewview.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/compresssettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

FileGridView::FileGridView(CompressController &controller, FileStatusStore &store, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_store(store)
    , m_stack(new QStackedWidget(this))
    , m_notice(new QWidget(m_stack))
    , m_noticeText(new QLabel(m_notice))
    , m_showTree(new QPushButton(tr("Show as tree"), m_notice))
    , m_scroll(new QScrollArea(m_stack))
    , m_canvas(new QWidget)
{
    setObjectName("fileGridView");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    auto *notice = new QVBoxLayout(m_notice);
    notice->addStretch();
    m_noticeText->setAlignment(Qt::AlignCenter);
    m_noticeText->setWordWrap(true);
    notice->addWidget(m_noticeText);
    auto *hint = new QLabel(tr("You can change this settings anytime in Settings → File Management"), m_notice);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setForegroundRole(QPalette::PlaceholderText);
    notice->addWidget(hint);
    notice->addSpacing(4);
    notice->addWidget(m_showTree, 0, Qt::AlignHCenter);
    notice->addStretch();
    m_showTree->setAccessibleName(m_showTree->text());
    connect(m_showTree, &QPushButton::clicked, this, [this] { m_controller.setInputLayout(InputLayout::tree); });

    m_scroll->setObjectName("fileGridScroll");
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // relayout() sizes the canvas for the rows of the whole list, so the scroll range is right
    // even though few tiles exist.
    m_scroll->setWidgetResizable(false);
    m_scroll->setWidget(m_canvas);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_canvas->setAutoFillBackground(false);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeTiles(); });
    // The viewport's width changes with the scroll bar too, not only with this view.
    m_scroll->viewport()->installEventFilter(this);

    m_stack->addWidget(m_notice);
    m_stack->addWidget(m_scroll);
    // Started again while pending, the timer still fires once: several passes in one turn of the
    // event loop lead to a single further one.
    m_placeMore.setSingleShot(true);
    m_placeMore.setInterval(0);
    connect(&m_placeMore, &QTimer::timeout, this, [this] { placeTiles(); });

    connect(&m_controller, &CompressController::stateChanged, this, &FileGridView::refresh);
    refresh();
}

int FileGridView::columnCount(qsizetype files, qreal width)
{
    // The bounds belong to the smaller count: a width of 600 gives one column, 601 two, 1000 still
    // two and 1001 three.
    if (files == 1 || width <= 600)
        return 1;
    return width <= 1000 ? 2 : 3;
}

int FileGridView::columnsForWidth(qsizetype files, qreal width)
{
    // The count by width is the least; columns are added until a cell is no wider than
    // maximumTileEdge. A lone file returns before that and may fill the width.
    int columns = columnCount(files, width);
    if (files <= 1)
        return columns;
    // A photo as wide as the window is no overview of fifty.
    while (cellWidth(width, columns) > maximumTileEdge)
        ++columns;
    return columns;
}

qreal FileGridView::cellWidth(qreal width, int columns)
{
    columns = qMax(1, columns);
    // What is left after the padding on both sides and the gaps between columns is shared out
    // evenly: three columns have two gaps. A width too small for the padding gives 0, not a
    // negative size.
    return qMax<qreal>(0.0, (width - 2 * sidePadding - rowSpacing * (columns - 1)) / columns);
}

QString FileGridView::noticeText(int limit)
{
    return tr("Thumbnails are not shown for more than %n files", nullptr, limit);
}

bool FileGridView::isShowingNotice() const
{
    return m_stack->currentWidget() == m_notice;
}

// Follows the order of the files, not that of the keys in m_tiles. Files whose tile is not made
// are skipped, so a position here is not an index into m_files.
QList<PreviewTile *> FileGridView::tiles() const
{
    QList<PreviewTile *> list;
    for (const InputFile &file : m_files) {
        if (PreviewTile *tile = m_tiles.value(file.id()))
            list.append(tile);
    }
    return list;
}

void FileGridView::refresh()
{
    const QList<InputFile> &files = m_controller.inputFiles();
    const int limit = CompressSettings::thumbnailPreviewLimit.value(m_controller.defaults());
    if (files.size() > limit) {
        // No tile and no thumbnail work above the limit.
        m_noticeText->setText(noticeText(limit));
        qDeleteAll(m_tiles);
        m_tiles.clear();
        // With the files forgotten, the comparison below sees a difference once a list fits the
        // limit again, and the grid is filled anew.
        m_files.clear();
        m_stack->setCurrentWidget(m_notice);
        return;
    }
    m_stack->setCurrentWidget(m_scroll);
    if (files == m_files)
        return;
    m_files = files;
    // Tiles of files that left the list go; the others keep their thumbnails.
    QSet<QString> ids;
    for (const InputFile &file : m_files)
        ids.insert(file.id());
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (!ids.contains(it.key())) {
            delete it.value();
            it = m_tiles.erase(it);
        } else {
            ++it;
        }
    }
    // Tiles come in the next turns: making them here would add to the work of
    // whatever set the inputs, in the same turn.
    relayout(TileMaking::later);
}

void FileGridView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool FileGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        relayout();
    if (event->type() == QEvent::KeyPress) {
        // makeTile() installs this filter on each tile, so the keys that move the focus are taken
        // before the tile sees them.
        if (auto *tile = qobject_cast<PreviewTile *>(watched); tile && tile->parentWidget() == m_canvas) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Arrow keys can carry the keypad modifier, on macOS for instance. Combinations with
            // Shift, Ctrl or Alt are left to the tile.
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
                return moveFocus(tile, key->key());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FileGridView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // placeTiles() does nothing while the view is hidden; this makes up for it.
    relayout();
}

void FileGridView::relayout(TileMaking making)
{
    // The real width from the first layout on.
    const int width = m_scroll->viewport()->width();
    m_columns = columnsForWidth(m_files.size(), width);
    // Rounded down so that a full row fits the width. At least 1, because placeTiles() divides by
    // a stride built from this edge.
    m_edge = qMax(1, int(std::floor(cellWidth(width, m_columns))));
    // Rounded up, so a part-filled last row counts: 7 files in 3 columns give (7 + 2) / 3 = 3
    // rows, which are three edges and two gaps high.
    const qsizetype rows = (m_files.size() + m_columns - 1) / m_columns;
    const int height = rows == 0 ? 0 : int(rows * m_edge + (rows - 1) * rowSpacing);
    m_canvas->resize(width, height);
    for (PreviewTile *tile : std::as_const(m_tiles))
        tile->setEdge(m_edge);
    placeTiles(making);
}

void FileGridView::placeTiles(TileMaking making)
{
    if (m_files.isEmpty() || !isVisible())
        return;
    const int top = m_scroll->verticalScrollBar()->value();
    const int bottom = top + m_scroll->viewport()->height();
    const int stride = m_edge + int(rowSpacing);
    // The visible rows and one more on each side.
    const qsizetype firstRow = qMax(0, top / stride - 1);
    // With a stride of 200, a viewport 500 high and scrolled to 450 reaches down to 950: firstRow
    // is 2 - 1 = 1 and lastRow is 4 + 1 = 5, around the visible rows 2 to 4.
    const qsizetype lastRow = bottom / stride + 1;
    // A tile is a dozen widgets: making fifty in one go held up the window.
    // Those that do not fit into one turn of the event loop come in the next.
    QElapsedTimer budget;
    budget.start();
    bool missing = false;
    // Goes through the whole list, not just the near rows, since tiles that scrolled out of range
    // are found and deleted here too.
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        const InputFile &file = m_files.at(i);
        const qsizetype row = i / m_columns;
        const qsizetype column = i % m_columns;
        const bool near = row >= firstRow && row <= lastRow;
        PreviewTile *tile = m_tiles.value(file.id());
        if (!near) {
            if (tile) {
                m_tiles.remove(file.id());
                delete tile;
            }
            continue;
        }
        if (!tile) {
            // Just the making stops here. The loop goes on, so tiles that exist are still moved
            // and distant ones still deleted.
            if (making == TileMaking::later || budget.elapsed() >= tileBudgetMs) {
                missing = true;
                continue;
            }
            tile = makeTile(file);
        }
        tile->move(int(sidePadding + column * (m_edge + rowSpacing)), int(row * stride));
        tile->show();
    }
    if (missing)
        m_placeMore.start();
}

// Returns true for a navigation key even when there is nowhere to go, so that the key ends here
// instead of reaching the tile. Other keys return false and go on to it.
bool FileGridView::moveFocus(PreviewTile *from, int key)
{
    const qsizetype index = m_files.indexOf(from->file());
    if (index < 0 || m_columns <= 0)
        return false;
    qsizetype target = index;
    switch (key) {
    case Qt::Key_Left:
        target = index - 1;
        break;
    case Qt::Key_Right:
        target = index + 1;
        break;
    case Qt::Key_Up:
        target = index - m_columns;
        break;
    case Qt::Key_Down:
        // Past the last file the focus stays: with 7 files in 3 columns, Down from index 5 asks
        // for 8. Left and Right follow the list, so they cross from one row to the next.
        target = index + m_columns;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = m_files.size() - 1;
        break;
    default:
        return false;
    }
    if (target >= 0 && target < m_files.size()) {
        if (PreviewTile *tile = revealTile(target)) {
            // The keyboard moved the focus: the tile shows its ring.
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
            tile->setFocus(Qt::TabFocusReason);
        }
    }
    return true;
}

// Scrolls a file's cell into view and returns its tile, made on the spot if need be; null for an
// index outside the list, which callers must expect.
PreviewTile *FileGridView::revealTile(qsizetype index)
{
    if (index < 0 || index >= m_files.size() || m_columns <= 0)
        return nullptr;
    const int stride = m_edge + int(rowSpacing);
    const int x = int(sidePadding + (index % m_columns) * (m_edge + rowSpacing));
    const int y = int((index / m_columns) * stride);
    // The point is the middle of the cell and the margins are half an edge plus one, so the whole
    // tile comes into view, not just its centre.
    m_scroll->ensureVisible(x + m_edge / 2, y + m_edge / 2, m_edge / 2 + 1, m_edge / 2 + 1);
    // Needed even after the scrolling above: when the cell was already in view the scroll bar does
    // not move and no pass runs by itself.
    placeTiles();
    PreviewTile *tile = m_tiles.value(m_files.at(index).id());
    if (!tile) {
        // Out of this turn's budget: the focus cannot wait for the next.
        tile = makeTile(m_files.at(index));
        tile->move(x, y);
        tile->show();
    }
    return tile;
}

// Makes the tile and enters it in m_tiles under the file's id. The canvas owns it; the caller
// still has to move and show it.
PreviewTile *FileGridView::makeTile(const InputFile &file)
{
    PreviewTile *tile = file.fileType().kind() == FileType::Kind::video
        ? new VideoPreviewView(m_controller, file, m_edge, m_store, m_canvas)
        : new PreviewTile(m_controller, file, m_edge, m_store, m_canvas);
    connect(
        tile, &PreviewTile::removeRequested, this,
        [this](const InputFile &removed) {
            // The index and the focus are read before the removal, which can take the file out of
            // m_files and the focused tile with it.
            const qsizetype index = m_files.indexOf(removed);
            const bool hadFocus = m_canvas->isAncestorOf(QApplication::focusWidget());
            m_controller.removeInput(removed.url());
            // Delete from the keyboard goes on with the next input, as in a list.
            if (hadFocus && index >= 0) {
                // By the next turn the list may be shorter: after the last of 5 files goes, index
                // 4 becomes 3. With no file left it becomes -1, for which revealTile() returns
                // null.
                QTimer::singleShot(0, this, [this, index] {
                    if (PreviewTile *next = revealTile(qMin(index, m_files.size() - 1)))
                        next->setFocus(Qt::TabFocusReason);
                });
            }
        },
        // After the click that asked for it has returned: the tile goes with the file.
        Qt::QueuedConnection);
    tile->installEventFilter(this);
    m_tiles.insert(file.id(), tile);
    return tile;
}
