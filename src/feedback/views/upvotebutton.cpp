/*
 * Draws a vote button wholly from four stored values, which setState() replaces together before it
 * refreshes the enabled state, texts, spinner, size and picture. The button does not change its
 * own count or vote when clicked; its owner passes the new values in. Layout comes from the
 * constants below, shared by sizeHint(), symbolRect() and paintEvent(), so a change to one moves
 * the measured and the painted parts alike.
 */
#include "feedback/views/upvotebutton.h"

#include "app/focusring.h"
#include "feedback/views/busyindicator.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <limits>

namespace {
constexpr int kSymbol = 24;
constexpr int kGap = 4;
constexpr int kPadX = 12;
constexpr int kPadY = 8;
const QColor kBlue(0x0a, 0x84, 0xff);

bool isDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

// Used for both measuring and painting the count, so that the text fits the width sizeHint() asked
// for.
QFont countFont(const QFont &base)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.85);
    font.setWeight(QFont::Medium);
    return font;
}
} // namespace

UpvoteButton::UpvoteButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_spinner(new BusyIndicator(16, this))
{
    setCursor(Qt::PointingHandCursor);
    m_spinner->hide();
    setState(0, false, false, true);
}

void UpvoteButton::setState(qint64 upvotes, bool isUpvoted, bool isUpvoting, bool canUpvote)
{
    m_upvotes = upvotes;
    m_isUpvoted = isUpvoted;
    m_isUpvoting = isUpvoting;
    m_canUpvote = canUpvote;
    // Disabled during a vote, so a second click cannot start another one.
    setEnabled(!isUpvoting && canUpvote);
    const QString tip = isUpvoted ? tr("Remove your upvote") : tr("Upvote");
    setToolTip(tip);
    setAccessibleName(tip);
    // tr() takes an int for %n: a negative count is told as 0 and a huge one as the largest int,
    // while the painted number stays unclamped.
    const int shown = int(std::clamp<qint64>(upvotes, 0, std::numeric_limits<int>::max()));
    setAccessibleDescription(shown == 1 ? tr("%n upvote", nullptr, shown) : tr("%n upvotes", nullptr, shown));
    m_spinner->setVisible(isUpvoting);
    placeSpinner();
    // A longer count can widen the hint, so the layout has to ask again.
    updateGeometry();
    update();
}

QSize UpvoteButton::sizeHint() const
{
    const QFontMetrics metrics(countFont(font()));
    const int countWidth = metrics.horizontalAdvance(QString::number(m_upvotes));
    // A count 10 pixels wide gives 24 + 2 * 12 = 48; one 40 pixels wide gives 64.
    return {qMax(kSymbol, countWidth) + 2 * kPadX, kSymbol + kGap + metrics.height() + 2 * kPadY};
}

QRect UpvoteButton::symbolRect() const
{
    return QRect((width() - kSymbol) / 2, kPadY, kSymbol, kSymbol);
}

QColor UpvoteButton::labelColor() const
{
    // Tested first: a vote already given stays blue even where voting is not possible.
    if (m_isUpvoted)
        return kBlue;
    QColor text = palette().color(QPalette::WindowText);
    if (!m_canUpvote)
        text.setAlphaF(0.55); // the secondary colour
    return text;
}

QColor UpvoteButton::fillColor() const
{
    if (m_isUpvoted) {
        QColor blue = kBlue;
        blue.setAlphaF(0.1);
        return blue;
    }
    const qreal grey = isDark(palette()) ? (m_canUpvote ? 0.2 : 0.15) : (m_canUpvote ? 0.95 : 0.97);
    return QColor::fromRgbF(grey, grey, grey);
}

void UpvoteButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the 1.5 pen, so the outline is not cut off at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setBrush(fillColor());
    if (m_isUpvoted) {
        QColor outline = kBlue;
        outline.setAlphaF(0.3);
        painter.setPen(QPen(outline, 1.5));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.drawRoundedRect(frame, 12, 12);

    const QColor color = labelColor();
    if (!m_isUpvoting) {
        // Leaves a triangle 14 wide and 13 high inside the 24-pixel square.
        const QRectF symbol = QRectF(symbolRect()).adjusted(5, 6, -5, -5);
        QPainterPath triangle;
        triangle.moveTo(symbol.center().x(), symbol.top());
        triangle.lineTo(symbol.bottomRight());
        triangle.lineTo(symbol.bottomLeft());
        triangle.closeSubpath();
        painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(m_isUpvoted ? QBrush(color) : Qt::NoBrush);
        painter.drawPath(triangle);
    }
    painter.setPen(color);
    painter.setFont(countFont(font()));
    const QRect countRect(0, kPadY + kSymbol + kGap, width(), QFontMetrics(painter.font()).height());
    painter.drawText(countRect, Qt::AlignHCenter | Qt::AlignTop, QString::number(m_upvotes));
    if (FocusRing::isShown(this))
        FocusRing::paint(&painter, frame, 12, palette());
}

void UpvoteButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // The symbol is centred on the width, so the spinner has to follow each resize.
    placeSpinner();
}

void UpvoteButton::placeSpinner()
{
    const QRect symbol = symbolRect();
    m_spinner->move(symbol.x() + (symbol.width() - m_spinner->width()) / 2,
                    symbol.y() + (symbol.height() - m_spinner->height()) / 2);
}
