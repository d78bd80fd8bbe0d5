/*
 * Turns a file's status into a symbol, a colour and a help text, and paints the symbol. symbol()
 * picks the shape, circleColor() its disc colour, and the static paint() draws them scaled to the
 * given rectangle, so the widget and other callers share one drawing. The widget's timer runs only
 * while the spinner is shown. A tick merely asks for a repaint, as the spinner's position comes
 * from the clock and not from a counter.
 */
#include "ui/files/filestatusbadge.h"

#include "ui/main/failurereason.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

FileStatusBadge::FileStatusBadge(QWidget *parent)
    : QWidget(parent)
    , m_spinTimer(new QTimer(this))
{
    // The spinner moves on every 125 ms (eight spokes in a second), so a tick each 80 ms is short
    // enough to catch every step.
    m_spinTimer->setInterval(80);
    connect(m_spinTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FileStatusBadge::setStatus(const std::optional<FileStatus> &status)
{
    m_status = status;
    const QString help = helpText(status);
    setToolTip(help);
    // Processing has no help text, so assistive tools get a name of its own here; without a status
    // the name is empty too.
    setAccessibleName(help.isEmpty() && status ? tr("Processing") : help);
    if (symbol(status) == Symbol::Spinner)
        m_spinTimer->start();
    else
        m_spinTimer->stop();
    update();
}

QString FileStatusBadge::helpText(const std::optional<FileStatus> &status)
{
    if (!status)
        return {};
    switch (status->kind()) {
    case FileStatus::Kind::Processing:
        return {};
    case FileStatus::Kind::KeptOriginal:
        return status->message().isEmpty() ? tr("Original kept")
                                           : tr("Original kept") + QLatin1Char('\n') + status->message();
    case FileStatus::Kind::Failed:
        // The file's own reason first, as the log has it; the general words for its kind after.
        return status->message().isEmpty()
            ? FailureReason::plainWords(status->failureKind())
            : status->message() + QLatin1Char('\n') + FailureReason::plainWords(status->failureKind());
    case FileStatus::Kind::Compressed:
        // The percentage is optional; without one the text falls back to the plain word below.
        if (const std::optional<QString> percentage = status->reducedPercentage())
            return tr("Reduced %1").arg(*percentage);
        return tr("Compressed");
    }
    return {};
}

FileStatusBadge::Symbol FileStatusBadge::symbol(const std::optional<FileStatus> &status)
{
    if (!status)
        return Symbol::None;
    switch (status->kind()) {
    case FileStatus::Kind::Processing:
        return Symbol::Spinner;
    case FileStatus::Kind::KeptOriginal:
        return Symbol::Equal;
    case FileStatus::Kind::Failed:
        return Symbol::Exclamation;
    case FileStatus::Kind::Compressed:
        return Symbol::Check;
    }
    return Symbol::None;
}

QColor FileStatusBadge::circleColor(Symbol symbol)
{
    switch (symbol) {
    case Symbol::Check:
        return QColor(0x2e, 0xa0, 0x43);
    case Symbol::Equal:
        return QColor(0x8e, 0x8e, 0x93);
    case Symbol::Exclamation:
        return QColor(0xe0, 0x31, 0x2b);
    // These two have no disc. The invalid colour returned for them goes unused, as paint() leaves
    // before it reaches the disc.
    case Symbol::None:
    case Symbol::Spinner:
        break;
    }
    return {};
}

QColor FileStatusBadge::orange()
{
    return QColor(0xf0, 0x8c, 0x00);
}

qreal FileStatusBadge::spinnerPhase()
{
    // The milliseconds within the current second as a fraction: 250 gives 0.25 and 999 gives
    // 0.999, so the value stays below 1 and one turn takes a second.
    return (QDateTime::currentMSecsSinceEpoch() % 1000) / 1000.0;
}

void FileStatusBadge::paint(QPainter *painter, const QRectF &rect, const std::optional<FileStatus> &status, qreal phase)
{
    const Symbol shape = symbol(status);
    paint(painter, rect, shape, circleColor(shape), phase);
}

static void paintSpinner(QPainter *painter, const QRectF &box, const QColor &color, qreal phase)
{
    // Eight spokes, the leading one darkest, turning with the phase.
    const QPointF centre = box.center();
    const qreal outer = box.width() / 2, inner = outer * 0.45;
    const int spokes = 8;
    // Phase 0.25 makes spoke 2 the leading one; the modulo brings a phase of exactly 1 back to
    // spoke 0.
    const int lead = int(phase * spokes) % spokes;
    QPen pen(color, std::max<qreal>(1.5, box.width() / 9), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < spokes; ++i) {
        const qreal angle = 2 * M_PI * i / spokes;
        // Steps by which this spoke trails the leading one. Adding the spoke count keeps it from
        // going negative: lead 1 and spoke 3 give 6.
        const int age = (lead - i + spokes) % spokes;
        QColor spoke = color;
        // Fades from 1.0 for the leading spoke to 0.3 for the oldest, whose age is 7.
        spoke.setAlphaF(1.0 - 0.8 * age / spokes);
        pen.setColor(spoke);
        painter->setPen(pen);
        // Since y grows downwards, the negative cosine puts spoke 0 at the top and the following
        // ones clockwise; spoke 2 points right.
        const QPointF dir(std::sin(angle), -std::cos(angle));
        painter->drawLine(centre + dir * inner, centre + dir * outer);
    }
}

void FileStatusBadge::paint(QPainter *painter, const QRectF &rect, Symbol symbol, const QColor &circle, qreal phase)
{
    if (symbol == Symbol::None)
        return;
    // The painter may belong to a caller such as an item view, so each way out below has to
    // restore it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(rect.width(), rect.height());
    // The largest centred square: a 40 × 16 rectangle gives a 16 px square that starts 12 px in.
    const QRectF box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    if (symbol == Symbol::Spinner) {
        // A small spinner, scaled down as the small control size is.
        const qreal s = side * 0.7;
        const QRectF spin(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
        paintSpinner(painter, spin, QColor(0x80, 0x80, 0x80), phase);
        painter->restore();
        return;
    }
    const QRectF disc = box.adjusted(1, 1, -1, -1);
    painter->setPen(Qt::NoPen);
    painter->setBrush(circle);
    painter->drawEllipse(disc);
    // The stroke grows with the disc but never gets thinner than 1.5: a 16 px badge has a 14 px
    // disc and a 1.75 px stroke.
    QPen mark(Qt::white, std::max<qreal>(1.5, disc.width() / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->setPen(mark);
    painter->setBrush(Qt::NoBrush);
    // The marks below are fractions of the disc's width, measured from its top left corner, so
    // they keep their shape at any size.
    const qreal w = disc.width();
    const QPointF o = disc.topLeft();
    switch (symbol) {
    case Symbol::Check: {
        QPainterPath path;
        path.moveTo(o + QPointF(w * 0.28, w * 0.52));
        path.lineTo(o + QPointF(w * 0.44, w * 0.68));
        path.lineTo(o + QPointF(w * 0.72, w * 0.36));
        painter->drawPath(path);
        break;
    }
    case Symbol::Equal:
        painter->drawLine(o + QPointF(w * 0.3, w * 0.4), o + QPointF(w * 0.7, w * 0.4));
        painter->drawLine(o + QPointF(w * 0.3, w * 0.6), o + QPointF(w * 0.7, w * 0.6));
        break;
    case Symbol::Exclamation:
        painter->drawLine(o + QPointF(w * 0.5, w * 0.25), o + QPointF(w * 0.5, w * 0.56));
        // With the round cap, a single point comes out as a dot as wide as the stroke.
        painter->drawPoint(o + QPointF(w * 0.5, w * 0.74));
        break;
    case Symbol::None:
    case Symbol::Spinner:
        break;
    }
    painter->restore();
}

QSize FileStatusBadge::sizeHint() const
{
    // Follows the text height so the badge fits beside labels, with 16 px as the least; the fixed
    // size policy makes this hint the size a layout gives it.
    const int side = std::max(16, fontMetrics().height());
    return {side, side};
}

void FileStatusBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(&painter, QRectF(rect()), m_status, spinnerPhase());
}
