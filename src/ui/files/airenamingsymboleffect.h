#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The "sparkles" mark of AI renaming, and the slow breathing of it while a
// renaming runs: views that show it repaint it on a timer.
class AIRenamingSymbolEffect
{
public:
    // Opacity at a moment: one slow breath in and out every 1.6 seconds.
    static qreal opacityAt(qint64 msecs);
    static void paintSparkles(QPainter *painter, const QRectF &rect, const QColor &color, qreal opacity = 1.0);
};
