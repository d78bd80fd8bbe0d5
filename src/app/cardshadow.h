#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class QPainter;
class QWidget;

// The soft shadow around a card, drawn from one pre-blurred tile whose corners
// stay and whose edges stretch along the card. A QGraphicsDropShadowEffect
// blurs the whole card again on every repaint, which holds up the window
// whenever anything on the card changes; the tile is blurred once.
//
// The shadow is painted by a host, an ancestor of the card with room around
// it (the card's parent unless set), under the host's own painting, so that it
// is not cut where the card meets the edge of a tight parent.
class CardShadow : public QObject
{
    Q_OBJECT
public:
    CardShadow(QWidget *card, qreal cornerRadius, int blurRadius, const QColor &color);

    void setHost(QWidget *host);
    QWidget *host() const { return m_host; }
    // How far the shadow reaches past the card on each side.
    int extent() const { return m_blurRadius; }
    // The shadow for a card at `card`, in the painter's coordinates.
    void paint(QPainter &painter, const QRect &card) const;
    // The tile at a device pixel ratio: a rounded rectangle's blurred
    // shadow with a stretchable middle, cached per ratio.
    QPixmap tile(qreal devicePixelRatio) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect cardInHost() const;
    void updateHost();

    QWidget *m_card;
    QPointer<QWidget> m_host;
    QRect m_lastPainted; // the card's rectangle in the host at the last update
    qreal m_cornerRadius;
    int m_blurRadius;
    QColor m_color;
    mutable QHash<qreal, QPixmap> m_tiles;
};
