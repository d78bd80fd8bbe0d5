/*
 * Draws a tag name and a remove button on a rounded background. A click on the button only emits
 * removeRequested with the text; the chip does not remove itself, so the receiver has to do that.
 */
#include "ui/files/tagchip.h"

#include "ui/files/filesicons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

TagChip::TagChip(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_remove(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);
    auto *label = new QLabel(text, this);
    // Without this a tag name that contains markup could be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    m_remove->setAutoRaise(true);
    m_remove->setIcon(FilesIcons::removeTag());
    m_remove->setIconSize(QSize(14, 14));
    m_remove->setToolTip(tr("Remove tag"));
    m_remove->setAccessibleName(tr("Remove tag"));
    m_remove->setCursor(Qt::PointingHandCursor);
    m_remove->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    layout->addWidget(m_remove);
    connect(m_remove, &QToolButton::clicked, this, [this] { emit removeRequested(m_text); });
    setAccessibleName(text);
}

void TagChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::PlaceholderText);
    fill.setAlphaF(0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The half-pixel inset keeps the smoothed edge inside the widget. A chip 24 px high gives a
    // shape of 23 px with a radius of 11.5, so its ends are half circles.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}
