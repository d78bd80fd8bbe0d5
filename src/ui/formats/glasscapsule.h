#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QPalette;

// The translucent capsule behind the labels and icon buttons laid over file
// previews: a rounded shape filled with the palette's window colour, more
// transparent in its ultra-thin form, and a 1-px outline inside its edge.
class GlassCapsule
{
public:
    // Dark or light from the window colour's lightness (Qt 6.4 has no colour-scheme hint).
    static bool isDark(const QPalette &palette);
    static QColor fill(const QPalette &palette, bool ultraThin);
    // White at 30 % on dark, black at 10 % on light.
    static QColor outline(bool dark);
    static void paint(QPainter *painter, const QRectF &rect, const QPalette &palette, bool ultraThin);
};
