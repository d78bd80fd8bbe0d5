#pragma once

#include <QFontMetrics>
#include <QStyledItemDelegate>

// One record of the history list: the output's name, "•", the saving with
// its percentage, and at the right "original → compressed".
class HistoryCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The texts of one row as drawn in `width` pixels, each starting at its x.
    struct Line
    {
        QString name;
        int nameX = 0;
        QString bullet;
        int bulletX = 0;
        QString reduced;
        int reducedX = 0;
        QString sizes;
        int sizesX = 0;
    };
    // The saving and the sizes are never cut: the name gives way first.
    static Line layOut(
        const QFontMetrics &metrics, int width, const QString &fileName, const QString &reduced, const QString &sizes);

    // The width a row needs to show these texts whole, its padding included.
    static int
    wholeWidth(const QFontMetrics &metrics, const QString &fileName, const QString &reduced, const QString &sizes);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
