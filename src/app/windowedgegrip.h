#pragma once

#include <QWidget>

// A thin strip along one edge or corner of a window without a frame: the
// pointer shows the resize cursor over it and a press lets the window manager
// resize the window from that edge.
class WindowEdgeGrip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int thickness = 5;

    WindowEdgeGrip(Qt::Edges edges, QWidget *window);

    Qt::Edges edges() const { return m_edges; }
    // Puts the strip on its edge of the window's current size.
    void place();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Qt::Edges m_edges;
};
