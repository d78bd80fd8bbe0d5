/*
 * Builds the panel outline as one painter path, for filling directly or for turning into a window
 * mask. The path takes the panel in window coordinates, and its flares start at y = 0, so the
 * panel's top belongs there too.
 */
#include "dropzone/views/notchshape.h"

#include <QPainter>

QPainterPath NotchShape::path(const QRectF &panel, double cornerRadius, double flareWidth)
{
    const double r = cornerRadius;
    QPainterPath shape;
    shape.moveTo(panel.topLeft());
    shape.lineTo(panel.topRight());
    shape.lineTo(panel.right(), panel.bottom() - r);
    shape.quadTo(panel.bottomRight(), QPointF(panel.right() - r, panel.bottom()));
    shape.lineTo(panel.left() + r, panel.bottom());
    shape.quadTo(panel.bottomLeft(), QPointF(panel.left(), panel.bottom() - r));
    shape.closeSubpath();
    return shape.united(flare(panel.left(), 1, flareWidth)).united(flare(panel.right(), -1, flareWidth));
}

void NotchShape::paint(QPainter &painter, const QRectF &panel, double cornerRadius, double flareWidth)
{
    painter.fillPath(path(panel, cornerRadius, flareWidth), Qt::black);
}

QRegion NotchShape::windowMask(const QPainterPath &drawn, const QSize &size)
{
    QRegion covered;
    // Rounding to whole pixels happens here, since a QRegion has no partial coverage; the later
    // intersection drops whatever lies outside the window.
    for (const QPolygonF &polygon : drawn.toFillPolygons())
        covered += QRegion(polygon.toPolygon(), Qt::WindingFill);
    covered &= QRect(QPoint(0, 0), size);
    // A pixel beside the window: the window stays shaped, and the shape is empty.
    return covered.isEmpty() ? QRegion(-1, -1, 1, 1) : covered;
}

QPainterPath NotchShape::flare(double panelEdge, double direction, double flareWidth)
{
    const double f = flareWidth;
    QPainterPath path;
    path.moveTo(panelEdge - direction * f, 0);
    // Both control points sit on the panel's edge, so the curve leaves horizontally and arrives
    // vertically.
    path.cubicTo(panelEdge, 0, panelEdge, f, panelEdge, f);
    path.lineTo(panelEdge, 0);
    path.closeSubpath();
    return path;
}
