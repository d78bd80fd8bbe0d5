/*
 * Draws a rounded track and, over it, a gradient fill whose width comes from one clamping helper.
 * The same helper gives the percentage for assistive tools, so the painted and the spoken value
 * agree on out-of-range input.
 */
#include "dropzone/views/progressbar.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

ProgressBar::ProgressBar(int barHeight, QWidget *parent)
    : QWidget(parent)
    , m_barHeight(barHeight)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ProgressBar::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    // The cast cuts rather than rounds: 0.999 gives 99.9 and reads "99%", so a bar that isn't full
    // doesn't claim to be.
    setAccessibleDescription(QStringLiteral("%1%").arg(int(fillWidth(progress, 100))));
    update();
}

double ProgressBar::fillWidth(double progress, double width)
{
    // NaN would pass through the clamp unchanged; an infinite value also counts as empty here, not
    // as full.
    if (!std::isfinite(progress))
        return 0;
    return width * std::clamp(progress, 0.0, 1.0);
}

QSize ProgressBar::sizeHint() const
{
    return {100, m_barHeight};
}

void ProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double radius = m_barHeight / 2.0;
    const QRectF track(0, (height() - m_barHeight) / 2.0, width(), m_barHeight);
    QColor grey(0x8e, 0x8e, 0x93);
    grey.setAlphaF(0.7);
    painter.setBrush(grey);
    painter.drawRoundedRect(track, radius, radius);
    const double fill = fillWidth(m_progress, width());
    if (fill <= 0)
        return;
    QRectF bar = track;
    bar.setWidth(fill);
    QLinearGradient blue(bar.topLeft(), bar.bottomLeft());
    blue.setColorAt(0, QColor(0x3d, 0x9b, 0xff));
    blue.setColorAt(1, QColor(0x0a, 0x7a, 0xff));
    painter.setBrush(blue);
    // A fill narrower than the round ends is clipped to the track, not squeezed.
    QPainterPath clip;
    clip.addRoundedRect(track, radius, radius);
    painter.setClipPath(clip);
    // For a height of 6 and a fill of 2 the shape is 6 wide and moved 4 to the left, so only its
    // last 2 units lie inside the clip.
    painter.drawRoundedRect(QRectF(bar.left(), bar.top(), std::max(fill, double(m_barHeight)), bar.height())
                                .translated(std::min(0.0, fill - m_barHeight), 0),
                            radius, radius);
}
