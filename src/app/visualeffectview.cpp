/*
 * Fills its rectangle with the palette's window colour, see-through and rounded under a
 * compositor, opaque and square otherwise. The compositor is asked once, at construction, so a
 * later change does not reach an existing view.
 */
#include "app/visualeffectview.h"

#include "platform/desktopcompositor.h"

#include <QPainter>
#include <QPainterPath>

VisualEffectView::VisualEffectView(Material material, QWidget *parent)
    : QWidget(parent)
    , m_material(material)
    , m_translucent(compositorActive())
{
    setAttribute(Qt::WA_NoSystemBackground, m_translucent);
}

qreal VisualEffectView::opacityOf(Material material)
{
    switch (material) {
    case Material::HudWindow:
        return 0.92;
    case Material::Thick:
        return 0.96;
    case Material::Regular:
        return 0.88;
    }
    return 1.0;
}

bool VisualEffectView::compositorActive()
{
    return DesktopCompositor::shared().isActive();
}

void VisualEffectView::prepareWindow(QWidget *window)
{
    if (compositorActive())
        window->setAttribute(Qt::WA_TranslucentBackground);
}

void VisualEffectView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = palette().color(QPalette::Window);
    // Both conditions matter: a window that did not go through prepareWindow() may lack the
    // attribute, and is then filled opaquely even with a compositor running.
    if (m_translucent && window()->testAttribute(Qt::WA_TranslucentBackground)) {
        fill.setAlphaF(opacityOf(m_material));
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(path, fill);
    } else {
        painter.fillRect(rect(), fill);
    }
}
