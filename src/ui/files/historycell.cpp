/*
 * Draws a history record as a single line and measures such lines. paint() gets its texts from the
 * history model, lets layOut() place them relative to the padded text area, and draws each at its
 * offset. wholeWidth() adds up the same parts, so a change to the spacing in one must be made in
 * the other.
 */
#include "ui/files/historycell.h"

#include "app/secondarytext.h"
#include "ui/files/compressionhistorymodel.h"

#include <QApplication>
#include <QPainter>

namespace {
// Between the saving and the sizes at the right.
constexpr int kGap = 12;
// Left and right of the texts.
constexpr int kPadding = 10;
} // namespace

void HistoryCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The index has to come straight from the history model; through a proxy model the cast gives
    // null and the row stays blank.
    const auto *model = qobject_cast<const CompressionHistoryModel *>(index.model());
    if (!model)
        return;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    const CompressionHistory &record = model->record(index.row());
    const QRect area = option.rect.adjusted(kPadding, 4, -kPadding, -4);
    const QFontMetrics &metrics = option.fontMetrics;
    const QColor secondary = SecondaryText::color(option.palette, QPalette::Text);

    const Line line = layOut(metrics, area.width(), CompressionHistoryModel::displayName(record.fileName),
                             CompressionHistoryModel::reducedText(record.reducedSize, record.reducePercentage),
                             CompressionHistoryModel::sizesText(record));
    // Offsets count from the left edge of the text area, and the extra pixel keeps rounding from
    // clipping the last letter.
    const auto draw = [&](int x, const QString &text) {
        painter->drawText(QRect(area.left() + x, area.top(), metrics.horizontalAdvance(text) + 1, area.height()),
                          Qt::AlignVCenter | Qt::AlignLeft, text);
    };

    // The view uses the same painter for other rows, so font and pen are put back at the end.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    draw(line.nameX, line.name);
    draw(line.bulletX, line.bullet);
    painter->setPen(secondary);
    draw(line.reducedX, line.reduced);
    draw(line.sizesX, line.sizes);
    painter->restore();
}

int HistoryCell::wholeWidth(const QFontMetrics &metrics,
                            const QString &fileName,
                            const QString &reduced,
                            const QString &sizes)
{
    // With a name of 120, a bullet of 12, a saving of 90 and sizes of 110 pixels this is 20 + 120
    // + 12 + 90 + 12 + 110 = 364.
    return 2 * kPadding + metrics.horizontalAdvance(fileName) + metrics.horizontalAdvance(QStringLiteral(" • "))
        + metrics.horizontalAdvance(reduced) + kGap + metrics.horizontalAdvance(sizes);
}

HistoryCell::Line HistoryCell::layOut(
    const QFontMetrics &metrics, int width, const QString &fileName, const QString &reduced, const QString &sizes)
{
    const int gap = kGap;
    Line line;
    line.sizes = sizes;
    line.sizesX = std::max(0, width - metrics.horizontalAdvance(sizes));
    line.reduced = reduced;
    line.bullet = QStringLiteral(" • ");
    // The name gets what the other parts leave. In a row of 364 the text area is 344, the sizes
    // start at 234, and 234 - 12 - 90 - 12 = 120 remain, just enough for the whole name.
    const int nameWidth
        = line.sizesX - gap - metrics.horizontalAdvance(reduced) - metrics.horizontalAdvance(line.bullet);
    line.name = metrics.elidedText(fileName, Qt::ElideMiddle, std::max(0, nameWidth));
    // Measured from the shortened name, so the bullet and the saving follow it without a hole.
    line.bulletX = metrics.horizontalAdvance(line.name);
    line.reducedX = line.bulletX + metrics.horizontalAdvance(line.bullet);
    return line;
}

QSize HistoryCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Of the 16 extra pixels paint() cuts 8 off as margin. The width is a fixed hint that does not
    // depend on the texts.
    return {400, option.fontMetrics.height() + 16};
}
