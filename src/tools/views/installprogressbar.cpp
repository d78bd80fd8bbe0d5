/*
 * Paints a fixed-size track and over it a fill that follows the last fraction passed to
 * setProgress, which stores the value and requests a repaint only if it changed.
 */
#include "tools/views/installprogressbar.h"

#include <QPainter>
#include <QPainterPath>

InstallProgressBar::InstallProgressBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(200, 6);
    setAccessibleName(tr("Progress"));
}

void InstallProgressBar::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    update();
}

double InstallProgressBar::fillWidth() const
{
    // Capped at 1, so 0.25 gives 50 and 1.5 still gives 200. The factor must match the fixed width
    // set in the constructor.
    return m_progress > 0 ? std::min(m_progress, 1.0) * 200.0 : 0.0;
}

void InstallProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    painter.setBrush(dark ? QColor(255, 255, 255, 50) : QColor(0, 0, 0, 30));
    painter.drawRoundedRect(QRectF(rect()), 3, 3);
    if (fillWidth() > 0) {
        painter.setBrush(QColor(0x0a, 0x84, 0xff));
        painter.drawRoundedRect(QRectF(0, 0, fillWidth(), height()), 3, 3);
    }
}
