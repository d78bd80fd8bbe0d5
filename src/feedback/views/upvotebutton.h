#pragma once

#include <QAbstractButton>

class BusyIndicator;

// The upvote button of a request card: an arrow (filled once this user has
// voted) above the count, or a small spinner while a vote is in flight.
class UpvoteButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit UpvoteButton(QWidget *parent = nullptr);

    void setState(qint64 upvotes, bool isUpvoted, bool isUpvoting, bool canUpvote);
    qint64 upvotes() const { return m_upvotes; }
    bool isUpvoted() const { return m_isUpvoted; }
    bool isUpvoting() const { return m_isUpvoting; }
    bool canUpvote() const { return m_canUpvote; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The label's colour and the fill behind it, for the current state and palette.
    QColor labelColor() const;
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect symbolRect() const;
    void placeSpinner();

    qint64 m_upvotes = 0;
    bool m_isUpvoted = false;
    bool m_isUpvoting = false;
    bool m_canUpvote = true;
    BusyIndicator *m_spinner;
};
