#include "app/focusring.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

bool FocusRing::isShown(const QWidget *widget)
{
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void FocusRing::paint(QPainter *painter, const QRectF &shape, qreal radius, const QPalette &palette)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(1.0);
    painter->setPen(QPen(palette.color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    // Inside the shape's bounds by a pixel, so a widget that fills its rectangle still shows the whole ring.
    painter->drawRoundedRect(shape.adjusted(1, 1, -1, -1), radius, radius);
    painter->restore();
}
