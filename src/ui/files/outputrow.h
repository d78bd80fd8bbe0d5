#pragma once

#include <QStyledItemDelegate>

class OutputView;

// One output of the results list: its name (with the AI renaming mark or
// progress), its size, and with several jobs a line saying what it saved.
class OutputRow : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit OutputRow(const OutputView &view, QObject *parent = nullptr);

    // The detail line's text: "Original kept", or "Reduced 400 KB (40%)" /
    // "-12 KB" for an output that grew.
    static QString detailText(bool keptOriginal, qint64 saving, const std::optional<QString> &percent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const OutputView &m_view;
};
