/*
 * Paints a translucent rounded capsule in the colours of a palette: the window colour gives the
 * fill, and its lightness picks the light or dark outline. The functions keep no state, and paint
 * hands the painter back as it got it.
 */
#include "ui/formats/glasscapsule.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

bool GlassCapsule::isDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor GlassCapsule::fill(const QPalette &palette, bool ultraThin)
{
    QColor color = palette.color(QPalette::Window);
    color.setAlphaF(ultraThin ? 0.62 : 0.82);
    return color;
}

QColor GlassCapsule::outline(bool dark)
{
    return dark ? QColor(255, 255, 255, 77) : QColor(0, 0, 0, 26);
}

void GlassCapsule::paint(QPainter *painter, const QRectF &rect, const QPalette &palette, bool ultraThin)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Half the shorter side turns the ends into half circles: an 80×24 rectangle gets a radius of
    // 12.
    const qreal radius = qMin(rect.width(), rect.height()) / 2.0;
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    painter->fillPath(shape, fill(palette, ultraThin));
    // The 1-px line lies wholly inside the capsule.
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    // Reduced by the same 0.5 as the rectangle, so the line runs parallel to the fill's edge; a
    // capsule thinner than 1 px would otherwise get a negative radius.
    const qreal innerRadius = qMax<qreal>(0.0, radius - 0.5);
    painter->setPen(QPen(outline(isDark(palette)), 1.0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(inner, innerRadius, innerRadius);
    painter->restore();
}
