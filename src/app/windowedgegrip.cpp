/*
 * Lets a strip widget start a system resize of its window: the edge flags given at construction
 * choose its cursor, its place and the direction of the resize.
 */
#include "app/windowedgegrip.h"

#include <QMouseEvent>
#include <QWindow>

namespace {

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    // Corners come first, since a corner's flags also contain Left or Right and would match the
    // horizontal test below.
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

} // namespace

WindowEdgeGrip::WindowEdgeGrip(Qt::Edges edges, QWidget *window)
    : QWidget(window)
    , m_edges(edges)
{
    setObjectName(QStringLiteral("windowEdgeGrip"));
    setCursor(cursorFor(edges));
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(tr("Resize window"));
}

void WindowEdgeGrip::place()
{
    const QSize size = parentWidget()->size();
    const int t = thickness;
    // Sides stop one thickness short of the corners: in an 800 by 600 window the right strip gets
    // x 795, y 5, width 5 and height 590.
    const int x = (m_edges & Qt::LeftEdge) ? 0 : (m_edges & Qt::RightEdge) ? size.width() - t : t;
    const int y = (m_edges & Qt::TopEdge) ? 0 : (m_edges & Qt::BottomEdge) ? size.height() - t : t;
    const int w = (m_edges & (Qt::LeftEdge | Qt::RightEdge)) ? t : size.width() - 2 * t;
    const int h = (m_edges & (Qt::TopEdge | Qt::BottomEdge)) ? t : size.height() - 2 * t;
    setGeometry(x, y, w, h);
    raise();
}

void WindowEdgeGrip::mousePressEvent(QMouseEvent *event)
{
    // windowHandle() is null until the native window exists; the press then goes to the base
    // class.
    if (event->button() == Qt::LeftButton && window()->windowHandle()) {
        window()->windowHandle()->startSystemResize(m_edges);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}
