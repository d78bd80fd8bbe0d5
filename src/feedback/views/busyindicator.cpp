/*
 * Draws a ring of eight fading spokes and turns it by moving the fade one spoke on at each timer
 * tick. The timer runs between showEvent() and hideEvent(), so a hidden indicator causes no
 * wakeups or repaints.
 */
#include "feedback/views/busyindicator.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kSpokes = 8;
} // namespace

BusyIndicator::BusyIndicator(int diameter, QWidget *parent)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_timer(new QTimer(this))
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(tr("In progress"));
    // Eight steps of 90 ms make one turn in 720 ms.
    m_timer->setInterval(90);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

void BusyIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void BusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = m_color.isValid() ? m_color : palette().color(QPalette::WindowText);
    const qreal radius = m_diameter / 2.0;
    // The width is a tenth of the diameter but at least 1.5: 2.4 for a diameter of 24, and 1.5
    // rather than 1.2 for 12.
    QPen pen(base, qMax(1.5, m_diameter / 10.0), Qt::SolidLine, Qt::RoundCap);
    painter.translate(radius, radius);
    for (int i = 0; i < kSpokes; ++i) {
        // With m_step 0, spoke 0 gets alpha 0.2 and each next spoke clockwise about 0.11 more, up
        // to 1.0 at spoke 7. Adding kSpokes keeps the remainder from going negative.
        QColor color = base;
        // The spoke at the current step is darkest; the ones behind it fade.
        color.setAlphaF(0.2 + 0.8 * ((i - m_step + kSpokes) % kSpokes) / qreal(kSpokes - 1));
        pen.setColor(color);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * i / kSpokes);
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
        painter.restore();
    }
}

void BusyIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void BusyIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}
