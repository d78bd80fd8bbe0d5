#pragma once

#include <QStyledItemDelegate>

// One record of the history list: the output's name, "•", the saving with
// its percentage, and at the right "original → compressed".
class HistoryCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
