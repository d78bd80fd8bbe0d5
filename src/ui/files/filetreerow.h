#pragma once

#include <QStyledItemDelegate>

class FileTreeModel;

// Draws one row of the input tree: indent, disclosure chevron, icon, the name
// shortened in the middle, the size (files) or "done/total" (folders) and the
// status symbol. The tooltip over the symbol says the status; elsewhere it is
// the node's path.
class FileTreeRow : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FileTreeRow(FileTreeModel &model, QObject *parent = nullptr);

    struct Layout
    {
        QRect chevron;
        QRect icon;
        QRect name;
        QRect size;
        QRect status;
    };
    Layout layout(const QStyleOptionViewItem &option, int nodeIndex) const;

    // The texts the row shows at the right: a file's size, a folder's "12" or "3/12".
    QString sizeText(int nodeIndex) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event,
                   QAbstractItemView *view,
                   const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    static constexpr int kIndent = 16;
    static constexpr int kMinimumRowHeight = 28;

private:
    QString statusHelp(int nodeIndex) const;
    void paintStatus(QPainter *painter, const QRect &rect, int nodeIndex) const;

    FileTreeModel &m_model;
};
