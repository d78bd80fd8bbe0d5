/*
 * A layout that breaks its items into rows with one routine for both measuring and placing.
 * makeRows() groups the item sizes and measure() turns the rows into a size; heightForWidth() and
 * setGeometry() both pass the width inside the margins, so the height asked for matches the rows
 * placed. The layout owns its items until takeAt() hands them out.
 */
#include "ui/files/chipflow.h"

#include <QWidget>

#include <limits>

ChipFlow::ChipFlow(QWidget *parent, int spacing, int lineSpacing)
    : QLayout(parent)
    , m_spacing(spacing)
    , m_lineSpacing(lineSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

ChipFlow::~ChipFlow()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

QList<ChipFlow::Row> ChipFlow::makeRows(const QList<QSize> &sizes, int maxWidth, int spacing)
{
    // Starts with one empty row so that last() is valid; without items that row is returned and
    // measure() skips it.
    QList<Row> rows(1);
    for (int i = 0; i < sizes.size(); ++i) {
        const QSize size = sizes[i];
        Row *row = &rows.last();
        const bool hasChild = !row->indices.isEmpty();
        // The 64-bit gap widens the sum below, which could otherwise overflow when sizeHint()
        // passes the largest int as width.
        const qint64 gap = hasChild ? spacing : 0;
        // Within 100 at spacing 6, widths 40 and 50 share a row (96), and a following 30 would
        // reach 132, so it wraps. The hasChild test keeps an oversized item from leaving an empty
        // row before it.
        if (hasChild && gap + row->width + size.width() > maxWidth) {
            rows.append(Row {});
            row = &rows.last();
        }
        // Checked afresh because the row may have just been replaced, and a new row has no leading
        // gap.
        if (!row->indices.isEmpty())
            row->width += spacing;
        row->indices.append(i);
        row->sizes.append(size);
        row->width += size.width();
        row->height = std::max(row->height, size.height());
    }
    return rows;
}

QSize ChipFlow::measure(const QList<Row> &rows, int lineSpacing)
{
    int width = 0, height = 0, used = 0;
    for (const Row &row : rows) {
        if (row.indices.isEmpty())
            continue;
        width = std::max(width, row.width);
        height += row.height;
        ++used;
    }
    if (used > 1)
        height += lineSpacing * (used - 1);
    return {width, height};
}

void ChipFlow::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int ChipFlow::count() const
{
    return int(m_items.size());
}

QLayoutItem *ChipFlow::itemAt(int index) const
{
    // value() gives null past the end, which is how QLayout's callers notice that there are no
    // more items.
    return m_items.value(index);
}

QLayoutItem *ChipFlow::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QList<QSize> ChipFlow::itemSizes() const
{
    QList<QSize> sizes;
    sizes.reserve(m_items.size());
    // Empty items keep a zero-sized entry, because the row indices must match the positions in
    // m_items.
    for (QLayoutItem *item : m_items)
        sizes.append(item->isEmpty() ? QSize(0, 0) : item->sizeHint());
    return sizes;
}

int ChipFlow::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return measure(makeRows(itemSizes(), width - m.left() - m.right(), m_spacing), m_lineSpacing).height() + m.top()
        + m.bottom();
}

QSize ChipFlow::sizeHint() const
{
    const QMargins m = contentsMargins();
    // With unlimited width everything fits on one row, which is the preferred size.
    return measure(makeRows(itemSizes(), std::numeric_limits<int>::max(), m_spacing), m_lineSpacing).grownBy(m);
}

QSize ChipFlow::minimumSize() const
{
    QSize size;
    for (QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size.grownBy(contentsMargins());
}

void ChipFlow::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    const QList<Row> rows = makeRows(itemSizes(), area.width(), m_spacing);
    int y = area.top();
    for (const Row &row : rows) {
        int x = area.left();
        for (int i = 0; i < row.indices.size(); ++i) {
            m_items[row.indices[i]]->setGeometry(QRect(QPoint(x, y), row.sizes[i]));
            x += row.sizes[i].width() + m_spacing;
        }
        y += row.height + m_lineSpacing;
    }
}
