/*
 * Paints a rounded, translucent fill in the palette's base colour, with an outline for cards and
 * rows. The kind given at construction picks radius, opacity and outline, and a card also gets a
 * shadow of the same radius.
 */
#include "app/glassbackground.h"

#include "app/cardshadow.h"

#include <QPainter>
#include <QPainterPath>

GlassBackground::GlassBackground(Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    if (kind == Kind::Card)
        m_shadow = new CardShadow(this, cornerRadius(), 32, QColor(0, 0, 0, 84));
}

qreal GlassBackground::cornerRadius() const
{
    switch (m_kind) {
    case Kind::Container:
        return 0;
    case Kind::Card:
        return 16;
    case Kind::Row:
        return 8;
    }
    return 0;
}

void GlassBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Base);
    fill.setAlphaF(m_kind == Kind::Container ? 0.96 : 0.85);
    // Half a pixel inward keeps the 1-pixel outline inside: at width 100 the path runs from 0.5 to
    // 99.5 and the stroke covers 0 to 100.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(area, cornerRadius(), cornerRadius());
    painter.fillPath(shape, fill);
    if (m_kind == Kind::Container)
        return;
    QColor outline = palette().color(QPalette::PlaceholderText);
    outline.setAlphaF(m_kind == Kind::Card ? 0.3 : 0.5);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(shape);
}
