#include "ui/files/historycell.h"

#include "app/secondarytext.h"
#include "ui/files/compressionhistorymodel.h"

#include <QApplication>
#include <QPainter>

void HistoryCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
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
    const QRect area = option.rect.adjusted(10, 4, -10, -4);
    const QFontMetrics &metrics = option.fontMetrics;
    const QColor secondary = SecondaryText::color(option.palette, QPalette::Text);

    const QString sizes = record.originalSize + QStringLiteral(" → ") + record.compressedSize;
    const int sizesWidth = metrics.horizontalAdvance(sizes);
    const QString bullet = QStringLiteral(" • ");
    const QString reduced = CompressionHistoryModel::reducedText(record.reducedSize, record.reducePercentage);
    const int leftWidth = std::max(0, area.width() - sizesWidth - 12);
    const int reducedWidth = std::min(metrics.horizontalAdvance(reduced), leftWidth / 2);
    const int bulletWidth = metrics.horizontalAdvance(bullet);
    const int nameWidth = std::max(0, leftWidth - reducedWidth - bulletWidth);
    const QString name
        = metrics.elidedText(CompressionHistoryModel::displayName(record.fileName), Qt::ElideMiddle, nameWidth);

    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    int x = area.left();
    painter->drawText(QRect(x, area.top(), nameWidth, area.height()), Qt::AlignVCenter | Qt::AlignLeft, name);
    x += metrics.horizontalAdvance(name);
    painter->drawText(QRect(x, area.top(), bulletWidth, area.height()), Qt::AlignVCenter | Qt::AlignLeft, bullet);
    x += bulletWidth;
    painter->setPen(secondary);
    painter->drawText(QRect(x, area.top(), reducedWidth, area.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      metrics.elidedText(reduced, Qt::ElideRight, reducedWidth));
    painter->drawText(QRect(area.right() - sizesWidth, area.top(), sizesWidth + 1, area.height()),
                      Qt::AlignVCenter | Qt::AlignRight, sizes);
    painter->restore();
}

QSize HistoryCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {400, option.fontMetrics.height() + 16};
}
