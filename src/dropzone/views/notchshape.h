#pragma once

#include <QPainterPath>
#include <QRectF>

class QPainter;

// The black shape of the screen-top panels: square top corners against the
// screen's edge, rounded bottom corners, and a concave flare on each side that
// meets the top edge at a tangent and the panel's side `flareWidth` lower down.
class NotchShape
{
public:
    static QPainterPath path(const QRectF &panel, double cornerRadius, double flareWidth);
    static void paint(QPainter &painter, const QRectF &panel, double cornerRadius, double flareWidth);

private:
    static QPainterPath flare(double panelEdge, double direction, double flareWidth);
};
