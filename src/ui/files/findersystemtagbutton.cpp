/*
 * Paints a tag as a rounded chip and measures the room it needs. The selected state is set once in
 * the constructor and a click only emits the base class's signal, so the owner has to make a new
 * button to show another state. sizeHint() and paintEvent() add up the same spacings and must be
 * changed together.
 */
#include "ui/files/findersystemtagbutton.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPadX = 8, kPadY = 4, kGap = 6, kDot = 10, kCheck = 8;
}

FinderSystemTagButton::FinderSystemTagButton(const FinderSystemTag &tag, bool isSelected, QWidget *parent)
    : QAbstractButton(parent)
    , m_tag(tag)
    , m_isSelected(isSelected)
{
    setText(tag.name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(isSelected ? tr("Remove %1 from defaults").arg(tag.name) : tr("Add %1 to defaults").arg(tag.name));
    setAccessibleName(tag.name);
    // Selection lives in m_isSelected; a checkable button would flip a second state of its own on
    // each click.
    setCheckable(false);
}

QSize FinderSystemTagButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // A name 40 pixels wide gives 8 + 10 + 6 + 40 + 8 = 72, and 86 with the check mark.
    int width = kPadX + kDot + kGap + metrics.horizontalAdvance(m_tag.name) + kPadX;
    if (m_isSelected)
        width += kGap + kCheck;
    return {width, std::max(kDot, metrics.height()) + 2 * kPadY};
}

void FinderSystemTagButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the one-pixel outline on pixel centres and inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = frame.height() / 2;
    const QColor accent = palette().color(QPalette::Highlight);
    QColor fill = m_isSelected ? accent : palette().color(QPalette::PlaceholderText);
    fill.setAlphaF(m_isSelected ? 0.18 : 0.10);
    QColor outline = accent;
    outline.setAlphaF(0.6);
    painter.setBrush(fill);
    painter.setPen(m_isSelected ? QPen(outline, 1) : Qt::NoPen);
    painter.drawRoundedRect(frame, radius, radius);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(accent, 1.5));
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }

    const int midY = height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_tag.color);
    painter.drawEllipse(QRectF(kPadX, midY - kDot / 2.0, kDot, kDot));

    const int textX = kPadX + kDot + kGap;
    const int textWidth = fontMetrics().horizontalAdvance(m_tag.name);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(QRect(textX, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_tag.name);

    if (m_isSelected) {
        // For the 40-pixel name the mark starts at 24 + 40 + 6 = 70 and ends at 78, which leaves
        // the right padding of 8.
        const qreal x = textX + textWidth + kGap;
        QPainterPath check;
        check.moveTo(x, midY);
        check.lineTo(x + kCheck * 0.35, midY + kCheck * 0.35);
        check.lineTo(x + kCheck, midY - kCheck * 0.4);
        painter.setPen(
            QPen(palette().color(QPalette::PlaceholderText), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(check);
    }
}
