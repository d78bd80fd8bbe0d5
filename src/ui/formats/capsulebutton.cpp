/*
 * Paints a tool button by hand on a glass capsule: the background first, then the icon or, without
 * one, the text, and last the accent dot and the focus ring. The two setters store a flag and ask
 * for a repaint only when it changes. The size hint and the painting both count on a 2 px strip at
 * the top and right that is kept for the dot, so they have to change together.
 */
#include "ui/formats/capsulebutton.h"

#include "app/focusring.h"
#include "ui/formats/glasscapsule.h"

#include <QPainter>

namespace {
constexpr int padding = 6;
constexpr int iconEdge = 16;
constexpr int dotEdge = 8;
} // namespace

CapsuleButton::CapsuleButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(iconEdge, iconEdge));
    setFocusPolicy(Qt::TabFocus);
}

void CapsuleButton::setUltraThin(bool on)
{
    if (m_ultraThin == on)
        return;
    m_ultraThin = on;
    update();
}

void CapsuleButton::setDotShown(bool shown)
{
    if (m_dot == shown)
        return;
    m_dot = shown;
    update();
}

QSize CapsuleButton::sizeHint() const
{
    // Room for the dot that sticks out 2 px above and to the right.
    const int extra = 2;
    // An icon wins over the text here as in paintEvent; the hint is then a square of 16 + 2 * 6 +
    // 2 = 30 px.
    if (!icon().isNull())
        return QSize(iconEdge + 2 * padding + extra, iconEdge + 2 * padding + extra);
    return QSize(fontMetrics().horizontalAdvance(text()) + 2 * padding + 8 + extra,
                 fontMetrics().height() + 2 * padding + extra);
}

void CapsuleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF capsule = QRectF(rect()).adjusted(0, 2, -2, 0);
    QPalette shown = palette();
    // With m_ultraThin set, hovering makes no difference; with it off, the last argument turns
    // false only while the pointer is over the button.
    GlassCapsule::paint(&painter, capsule, shown, m_ultraThin || !underMouse());
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    if (!icon().isNull()) {
        const QRect iconRect(int(capsule.center().x()) - iconEdge / 2, int(capsule.center().y()) - iconEdge / 2,
                             iconEdge, iconEdge);
        icon().paint(&painter, iconRect, Qt::AlignCenter, mode);
    } else {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(capsule, Qt::AlignCenter, text());
    }
    if (m_dot) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Highlight));
        // In a 30 by 30 button the capsule spans x 0 to 28 and y 2 to 30, so the dot covers x 22
        // to 30 and y 0 to 8, just inside the widget.
        painter.drawEllipse(QRectF(capsule.right() - dotEdge + 2, capsule.top() - 2, dotEdge, dotEdge));
    }
    if (FocusRing::isShown(this))
        FocusRing::paint(&painter, capsule, capsule.height() / 2, palette());
}
