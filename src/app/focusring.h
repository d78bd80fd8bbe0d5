#pragma once

#include <QRectF>

class QPainter;
class QPalette;
class QWidget;

// The ring the application's own painted controls draw round their shape while
// they have keyboard focus, in the palette's highlight colour.
namespace FocusRing {
// Whether `widget` has the focus and the keyboard brought it there (a click does not show the ring).
bool isShown(const QWidget *widget);
void paint(QPainter *painter, const QRectF &shape, qreal radius, const QPalette &palette);
}
