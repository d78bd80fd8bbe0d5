/*
 * Derives the breathing opacity from a time and paints the two stars of the mark; it keeps no
 * state, so the caller supplies the clock.
 */
#include "ui/files/airenamingsymboleffect.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

qreal AIRenamingSymbolEffect::opacityAt(qint64 msecs)
{
    // At 0 ms the result is 0.35, at 400 ms 0.675, at 800 ms 1.0, and at 1600 ms it is back at
    // 0.35 without a jump.
    const qreal phase = (msecs % 1600) / 1600.0;
    return 0.35 + 0.65 * (0.5 - 0.5 * std::cos(2 * M_PI * phase));
}

static QPainterPath star(const QPointF &centre, qreal radius)
{
    // A four-pointed star with curved sides.
    QPainterPath path;
    path.moveTo(centre + QPointF(0, -radius));
    // The centre as control point pulls each side inwards.
    path.quadTo(centre, centre + QPointF(radius, 0));
    path.quadTo(centre, centre + QPointF(0, radius));
    path.quadTo(centre, centre + QPointF(-radius, 0));
    path.quadTo(centre, centre + QPointF(0, -radius));
    return path;
}

void AIRenamingSymbolEffect::paintSparkles(QPainter *painter, const QRectF &rect, const QColor &color, qreal opacity)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Multiplied, so a painter already at 0.5 stays dimmed: 0.5 × 0.5 gives 0.25.
    painter->setOpacity(painter->opacity() * opacity);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    // Uses the largest centred square: 40 by 20 gives a side of 20, starting 10 from the left.
    const qreal side = std::min(rect.width(), rect.height());
    const QPointF o(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter->drawPath(star(o + QPointF(side * 0.42, side * 0.58), side * 0.42));
    painter->drawPath(star(o + QPointF(side * 0.82, side * 0.2), side * 0.2));
    painter->restore();
}
