#include "app/visualeffectview.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <xcb/xcb.h>

#include <cstdlib>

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
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("wayland"))
        return true;
    if (platform != QLatin1String("xcb"))
        return false;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t *connection = x11->connection();
    const QByteArray atomName = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, quint16(atomName.size()), atomName.constData()), nullptr);
    if (!atom)
        return false;
    bool owned = false;
    if (atom->atom != XCB_ATOM_NONE) {
        if (xcb_get_selection_owner_reply_t *owner
            = xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr)) {
            owned = owner->owner != XCB_WINDOW_NONE;
            std::free(owner);
        }
    }
    std::free(atom);
    return owned;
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
