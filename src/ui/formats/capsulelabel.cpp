/*
 * Draws one line of text on a glass capsule, bypassing QLabel's own painting and size hints. The
 * contents margins set in the constructor feed both hints and the text area, so the three stay in
 * step.
 */
#include "ui/formats/capsulelabel.h"

#include "ui/formats/glasscapsule.h"

#include <QPainter>

namespace {
constexpr int padding = 6;
}

CapsuleLabel::CapsuleLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setContentsMargins(padding + 4, padding, padding + 4, padding);
}

void CapsuleLabel::setUltraThin(bool on)
{
    if (m_ultraThin == on)
        return;
    m_ultraThin = on;
    update();
}

QSize CapsuleLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    // At this width the text area is one pixel wider than the measured text.
    return QSize(fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 1,
                 fontMetrics().height() + m.top() + m.bottom());
}

QSize CapsuleLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    // Room for three ellipses lets a layout squeeze a long text well below its hint.
    return QSize(m.left() + m.right() + fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3,
                 fontMetrics().height() + m.top() + m.bottom());
}

void CapsuleLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    GlassCapsule::paint(&painter, QRectF(rect()), palette(), m_ultraThin);
    const QRect area = contentsRect();
    painter.setPen(palette().color(QPalette::WindowText));
    // Cutting the middle keeps both ends of the text readable, such as a file name's extension.
    painter.drawText(area, Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
}
