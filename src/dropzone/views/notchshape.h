#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QRegion>

class QPainter;

// The black shape of the screen-top panels: square top corners against the
// screen's edge, rounded bottom corners, and a concave flare on each side that
// meets the top edge at a tangent and the panel's side `flareWidth` lower down.
class NotchShape
{
public:
    static QPainterPath path(const QRectF &panel, double cornerRadius, double flareWidth);
    static void paint(QPainter &painter, const QRectF &panel, double cornerRadius, double flareWidth);
    // The mask of a window of `size` that shows what `drawn` (in the window's
    // coordinates) covers, for windows that cannot be see-through. A shape
    // outside the window shows nothing: an empty QRegion would lift the mask.
    static QRegion windowMask(const QPainterPath &drawn, const QSize &size);

private:
    static QPainterPath flare(double panelEdge, double direction, double flareWidth);
};
