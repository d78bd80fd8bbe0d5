#pragma once

#include <QLayout>
#include <QList>
#include <QSize>

// Places its items left to right at their preferred sizes and wraps them into
// rows: an item starts a new row when it would pass the right edge, and an item
// wider than the whole width stands alone on its row at full size. Items of a
// row share its top edge; rows start at the left edge.
class ChipFlow : public QLayout
{
public:
    struct Row
    {
        QList<int> indices;
        QList<QSize> sizes;
        int width = 0;
        int height = 0;
    };

    explicit ChipFlow(QWidget *parent = nullptr, int spacing = 6, int lineSpacing = 6);
    ~ChipFlow() override;

    // The rows for items of these sizes within maxWidth.
    static QList<Row> makeRows(const QList<QSize> &sizes, int maxWidth, int spacing);
    // Size of the rows laid out: the widest row by the rows' heights and gaps; 0 by 0 without items.
    static QSize measure(const QList<Row> &rows, int lineSpacing);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QList<QSize> itemSizes() const;

    QList<QLayoutItem *> m_items;
    int m_spacing;
    int m_lineSpacing;
};
