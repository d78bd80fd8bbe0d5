/*
 * Shows a video's length as a strip and lets the mouse or the keys choose a window in it. begin()
 * sets the length and the window; after that drags and arrow keys go through setStart() and
 * setEnd(), which clamp, repaint and emit scrubbed(). Painting and hit testing share
 * timelineRect(), xFor() and handleRect(), so a handle is grabbed where it is drawn. The choice is
 * announced by confirmed(), from the button or Return.
 */
#include "ui/formats/trimbar.h"

#include "ui/formats/glasscapsule.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
constexpr int handleWidth = 10;
constexpr int barHeight = 40;

// 1:05.3
QString timeText(double seconds)
{
    // Rounded to tenths before it is split, so the carry reaches the minutes: 59.96 s is 600
    // tenths and reads 1:00.0, not 0:60.0. Negative times read 0:00.0.
    const qint64 tenths = qRound64(qMax(0.0, seconds) * 10);
    return QStringLiteral("%1:%2.%3").arg(tenths / 600).arg(tenths / 10 % 60, 2, 10, QLatin1Char('0')).arg(tenths % 10);
}
} // namespace

TrimBar::TrimBar(QWidget *parent)
    : QWidget(parent)
    , m_trim(new QPushButton(tr("Trim"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName("trimBar");
    setAccessibleName(tr("Trim video"));
    setFocusPolicy(Qt::StrongFocus);
    m_trim->setObjectName("trimConfirm");
    m_trim->setAccessibleName(m_trim->text());
    m_trim->setDefault(true);
    m_cancel->setObjectName("trimCancel");
    m_cancel->setAccessibleName(m_cancel->text());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);
    layout->addStretch(1);
    layout->addWidget(m_trim);
    layout->addWidget(m_cancel);
    connect(m_trim, &QPushButton::clicked, this, [this] { emit confirmed(m_start, m_end); });
    connect(m_cancel, &QPushButton::clicked, this, &TrimBar::cancelled);
}

QSize TrimBar::sizeHint() const
{
    return QSize(480, qMax(barHeight, m_trim->sizeHint().height()) + 12);
}

void TrimBar::begin(double duration, double start, double end)
{
    m_duration = qMax(0.0, duration);
    // The start is clamped first because it is the lower bound of the end. No scrubbed() is
    // emitted here, unlike in the setters.
    m_start = qBound(0.0, start, m_duration);
    m_end = qBound(m_start, end, m_duration);
    m_focusHandle = Handle::start;
    update();
}

void TrimBar::setStart(double seconds)
{
    // With the end at 5.0 the start stops at 4.9. The qMax keeps the upper bound from falling
    // below 0 when the end lies under 0.1.
    m_start = qBound(0.0, seconds, qMax(0.0, m_end - minimumLength));
    update();
    emit scrubbed(m_start);
}

void TrimBar::setEnd(double seconds)
{
    // In a 10 s video with the start at 9.95, the lower bound is 10.0 rather than 10.05, so it
    // does not pass the upper one.
    m_end = qBound(qMin(m_duration, m_start + minimumLength), seconds, m_duration);
    update();
    emit scrubbed(m_end);
}

QRect TrimBar::timelineRect() const
{
    const int buttons = m_cancel->geometry().right() - m_trim->geometry().left() + 1;
    const int right = width() - 8 - buttons - 12;
    // Room is left for a handle on both sides, as the handles lie outside the window. At 480 wide
    // with 160 of buttons, right is 300 and the line runs from 18 for 272 pixels, which leaves 10
    // for the end handle.
    return QRect(8 + handleWidth, 6, qMax(1, right - 8 - 2 * handleWidth), height() - 12);
}

int TrimBar::xFor(double seconds) const
{
    const QRect line = timelineRect();
    if (m_duration <= 0)
        return line.left();
    return line.left() + qRound(line.width() * seconds / m_duration);
}

double TrimBar::secondsAt(int x) const
{
    const QRect line = timelineRect();
    if (line.width() <= 0)
        return 0;
    // With the line at 18, 272 wide, in a 10 s video, x 154 gives 136 / 272 * 10 = 5.0. Positions
    // outside the line give 0 or the duration, so a drag may leave the bar.
    return qBound(0.0, double(x - line.left()) / line.width() * m_duration, m_duration);
}

QRectF TrimBar::handleRect(Handle handle) const
{
    // The start handle ends at its time and the end handle begins at its own, so they do not
    // overlap even on a very short window.
    const QRect line = timelineRect();
    if (handle == Handle::start)
        return QRectF(xFor(m_start) - handleWidth, line.top(), handleWidth, line.height());
    return QRectF(xFor(m_end), line.top(), handleWidth, line.height());
}

void TrimBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    GlassCapsule::paint(&painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), palette(), false);
    const QRect line = timelineRect();
    // The whole video, dimmed; the chosen window, framed in the accent colour.
    painter.setPen(Qt::NoPen);
    QColor track = palette().color(QPalette::WindowText);
    track.setAlphaF(0.15);
    painter.setBrush(track);
    painter.drawRoundedRect(line, 4, 4);
    const QColor accent = palette().color(QPalette::Highlight);
    const QRectF window(QPointF(xFor(m_start) - handleWidth, line.top()),
                        QPointF(xFor(m_end) + handleWidth, line.bottom() + 1));
    QColor inside = accent;
    inside.setAlphaF(0.25);
    painter.setBrush(inside);
    painter.drawRect(window.adjusted(handleWidth, 0, -handleWidth, 0));
    painter.setPen(QPen(accent, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(window.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(line, Qt::AlignCenter, timeText(m_start) + QStringLiteral(" – ") + timeText(m_end));
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    for (Handle handle : {Handle::start, Handle::end}) {
        painter.drawRoundedRect(handleRect(handle), 3, 3);
        // A grip line, and a focus ring on the handle the arrow keys move.
        const QRectF grip = handleRect(handle);
        painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1.5));
        painter.drawLine(QPointF(grip.center().x(), grip.top() + grip.height() * 0.3),
                         QPointF(grip.center().x(), grip.bottom() - grip.height() * 0.3));
        if (hasFocus() && handle == m_focusHandle) {
            painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(grip.adjusted(-2, -2, 2, 2));
            painter.setBrush(accent);
        }
        painter.setPen(Qt::NoPen);
    }
}

void TrimBar::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    // The nearer handle takes the press; a press on the track moves it there.
    const QRectF grow(-6, -4, 12, 8);
    // The right() of grow is 6 and its bottom() 4, so a handle takes presses up to 6 pixels beside
    // it and 4 above or below. Where both areas overlap, the start handle is tested first and
    // wins.
    if (handleRect(Handle::start).adjusted(grow.left(), grow.top(), grow.right(), grow.bottom()).contains(at))
        m_dragging = Handle::start;
    else if (handleRect(Handle::end).adjusted(grow.left(), grow.top(), grow.right(), grow.bottom()).contains(at))
        m_dragging = Handle::end;
    else if (timelineRect().adjusted(-handleWidth, 0, handleWidth, 0).contains(at.toPoint()))
        m_dragging = std::abs(at.x() - xFor(m_start)) <= std::abs(at.x() - xFor(m_end)) ? Handle::start : Handle::end;
    else
        return QWidget::mousePressEvent(event);
    m_focusHandle = m_dragging;
    // Treats the press as the first move, so scrubbed() is emitted before the mouse moves.
    mouseMoveEvent(event);
}

void TrimBar::mouseMoveEvent(QMouseEvent *event)
{
    const int x = qRound(event->position().x());
    if (m_dragging == Handle::start)
        setStart(secondsAt(x));
    else if (m_dragging == Handle::end)
        setEnd(secondsAt(x));
}

void TrimBar::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = Handle::none;
}

void TrimBar::keyPressEvent(QKeyEvent *event)
{
    // Tab-free keyboard use: Left/Right move the handle in focus by a tenth of a
    // second, Up/Down switch handles, Return trims, Escape cancels.
    const double step = event->modifiers() & Qt::ShiftModifier ? 1.0 : 0.1;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // The setters clamp the step: with the start at 4.85 and the end at 5.0, Right gives 4.9.
        const double delta = event->key() == Qt::Key_Left ? -step : step;
        if (m_focusHandle == Handle::start)
            setStart(m_start + delta);
        else
            setEnd(m_end + delta);
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_focusHandle = m_focusHandle == Handle::start ? Handle::end : Handle::start;
        update();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit confirmed(m_start, m_end);
        return;
    case Qt::Key_Escape:
        emit cancelled();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
