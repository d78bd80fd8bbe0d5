/*
 * Lays out a card and paints a rounded, translucent blue gradient behind it.
 */
#include "ui/main/views/optionsideview.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr qreal radius = 16;
} // namespace

OptionSideView::OptionSideView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
}

// Nothing is removed here, so a second call stacks another card below the first.
void OptionSideView::setCard(QWidget *card)
{
    card->setParent(this);
    layout()->addWidget(card);
}

void OptionSideView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Same 10 as the layout's side margins, keeping glow and card aligned: 400 wide paints x 10 to
    // 390.
    const QRectF area = QRectF(rect()).adjusted(10, 0, -10, 0);
    QLinearGradient glow(area.bottomRight(), area.topLeft());
    QColor blue(0x0a, 0x84, 0xff);
    blue.setAlphaF(0.2);
    glow.setColorAt(0, blue);
    glow.setColorAt(1, Qt::transparent);
    QPainterPath shape;
    shape.addRoundedRect(area, radius, radius);
    painter.fillPath(shape, glow);
}
