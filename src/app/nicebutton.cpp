/*
 * Paints a push button whose size follows pointer and press state. Events and signals only choose
 * a new target; the animation then moves m_scale towards it, and each step asks for a repaint.
 * Layout and hit testing use the unscaled body, so neither shifts while the button grows or
 * shrinks.
 */
#include "app/nicebutton.h"

#include "app/focusring.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {
const QColor kBlue(0x0a, 0x84, 0xff);

bool isDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}
} // namespace

NiceButton::NiceButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
    , m_animation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_scale = value.toReal();
        update();
    });
    // Press and release spring with a critically damped feel (no overshoot).
    connect(this, &QPushButton::pressed, this, [this] { animateToTarget(500); });
    connect(this, &QPushButton::released, this, [this] { animateToTarget(500); });
}

qreal NiceButton::targetScale() const
{
    // Pressed is tested first: a button that is both hovered and held down heads for 0.95, not
    // 1.05.
    if (isDown())
        return 0.95;
    if (m_isHovering)
        return 1.05;
    return 1.0;
}

void NiceButton::animateToTarget(int durationMs)
{
    m_animation->stop();
    // Starting from the current scale avoids a jump when a running animation is interrupted, for
    // example at 1.03 on the way to 1.05.
    m_animation->setStartValue(m_scale);
    m_animation->setEndValue(targetScale());
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->start();
}

void NiceButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    m_isHovering = true;
    animateToTarget(350);
}

void NiceButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    m_isHovering = false;
    animateToTarget(350);
}

QSize NiceButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // 12 on the sides, 8 above and below, and room for the 1.05 hover scale and the shadow.
    const QSize label = metrics.size(Qt::TextShowMnemonic, text());
    // An 80 by 16 label gives a 112 by 40 hint around a 104 by 32 body; at 1.05 the body paints
    // about 109 by 34.
    return QSize(label.width() + 24 + 8, label.height() + 16 + 8);
}

QRectF NiceButton::bodyRect() const
{
    const QFontMetrics metrics(font());
    const QSize label = metrics.size(Qt::TextShowMnemonic, text());
    QRectF body(0, 0, label.width() + 24, label.height() + 16);
    body.moveCenter(QRectF(rect()).center());
    return body;
}

bool NiceButton::hitButton(const QPoint &pos) const
{
    // The same radius as in paintEvent(), so clicks in the cut-off corners or the outer margin
    // miss.
    QPainterPath shape;
    shape.addRoundedRect(bodyRect(), 12, 12);
    return shape.contains(QPointF(pos));
}

void NiceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF body = bodyRect();
    // Moving the centre to the origin, scaling and moving back makes the body grow evenly on all
    // sides.
    painter.translate(body.center());
    painter.scale(m_scale, m_scale);
    painter.translate(-body.center());

    QPainterPath shape;
    shape.addRoundedRect(body, 12, 12);
    if (!isDark(palette())) {
        QColor shadow = palette().color(QPalette::WindowText);
        shadow.setAlphaF(0.10);
        painter.fillPath(shape.translated(0, 2), shadow);
    }
    painter.fillPath(shape, kBlue);
    painter.setPen(Qt::white);
    painter.drawText(body, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    // Drawn under the same transform, so the ring scales with the body.
    if (FocusRing::isShown(this))
        FocusRing::paint(&painter, body.adjusted(-3, -3, 3, 3), 14, palette());
}
