/*
 * Draws a blurred shadow for one card into another widget, the host, purely through event filters
 * on both. A move, resize, show or hide of the card reaches updateHost(), which asks the host to
 * repaint the old and the new place. The host's Paint event then leads to paint(), which stretches
 * the cached tile() around the card. An empty rectangle from cardInHost() means that there is
 * nothing to draw.
 */
#include "app/cardshadow.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtWidgets/qdrawutil.h>

#include <vector>

namespace {

// One pass of a box blur over the rows (or columns) of an 8-bit image.
void boxBlur(QImage &image, int radius, bool alongRows)
{
    const int lines = alongRows ? image.height() : image.width();
    const int length = alongRows ? image.width() : image.height();
    const int window = 2 * radius + 1;
    // The line is copied first because at() writes into the same pixels the window still has to
    // subtract later.
    std::vector<uchar> source(length);
    for (int line = 0; line < lines; ++line) {
        const auto at = [&](int i) -> uchar & { return alongRows ? image.scanLine(line)[i] : image.scanLine(i)[line]; };
        for (int i = 0; i < length; ++i)
            source[i] = at(i);
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? source[i] : 0;
        for (int i = 0; i < length; ++i) {
            at(i) = uchar(sum / window);
            const int leaving = i - radius, entering = i + radius + 1;
            sum += (entering < length ? source[entering] : 0) - (leaving >= 0 ? source[leaving] : 0);
        }
    }
}

} // namespace

CardShadow::CardShadow(QWidget *card, qreal cornerRadius, int blurRadius, const QColor &color)
    : QObject(card)
    , m_card(card)
    , m_cornerRadius(cornerRadius)
    , m_blurRadius(blurRadius)
    , m_color(color)
{
    // The card is also the QObject parent, so this object is deleted with it.
    card->installEventFilter(this);
    setHost(card->parentWidget());
}

void CardShadow::setHost(QWidget *host)
{
    if (m_host == host)
        return;
    if (m_host) {
        m_host->removeEventFilter(this);
        // The former host repaints in full, which wipes the shadow it still shows.
        m_host->update();
    }
    m_host = host;
    if (m_host) {
        m_host->installEventFilter(this);
        updateHost();
    }
}

QPixmap CardShadow::tile(qreal devicePixelRatio) const
{
    const auto cached = m_tiles.constFind(devicePixelRatio);
    if (cached != m_tiles.cend())
        return *cached;
    // A card of two corners and a one-pixel middle, with room for the blur around it.
    const int margin = m_blurRadius + int(std::ceil(m_cornerRadius));
    // With blur radius 12 and corner radius 8, margin is 20 and side 41; the body then measures 41
    // - 24 = 17, two corners of 8 and the one-pixel middle.
    const int side = 2 * margin + 1;
    QImage alpha(QSize(side, side) * devicePixelRatio, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        // The block ends this painter before boxBlur() writes to the image.
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(devicePixelRatio, devicePixelRatio);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const QRectF body(m_blurRadius, m_blurRadius, side - 2 * m_blurRadius, side - 2 * m_blurRadius);
        painter.drawRoundedRect(body, m_cornerRadius, m_cornerRadius);
    }
    // Three box blurs come close to a Gaussian; together they reach the blur radius.
    const int pass = std::max(1, int(std::lround(m_blurRadius * devicePixelRatio / 3.0)));
    // For blur radius 12 at ratio 2, pass is 8 device pixels; three passes spread 24, the 12
    // logical pixels left around the body.
    for (int i = 0; i < 3; ++i) {
        boxBlur(alpha, pass, true);
        boxBlur(alpha, pass, false);
    }
    QImage coloured(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar *in = alpha.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(coloured.scanLine(y));
        for (int x = 0; x < alpha.width(); ++x)
            out[x] = qPremultiply(qRgba(m_color.red(), m_color.green(), m_color.blue(), in[x] * m_color.alpha() / 255));
    }
    QPixmap made = QPixmap::fromImage(coloured);
    // Without the ratio, a tile made for ratio 2 would be drawn at twice its size.
    made.setDevicePixelRatio(devicePixelRatio);
    m_tiles.insert(devicePixelRatio, made);
    return made;
}

void CardShadow::paint(QPainter &painter, const QRect &card) const
{
    const int margin = m_blurRadius + int(std::ceil(m_cornerRadius));
    const QRect area = card.adjusted(-m_blurRadius, -m_blurRadius, m_blurRadius, m_blurRadius);
    const QMargins corners(margin, margin, margin, margin);
    qDrawBorderPixmap(&painter, area, corners, tile(painter.device()->devicePixelRatio()));
}

QRect CardShadow::cardInHost() const
{
    // mapTo() needs the host to be an ancestor of the card.
    if (!m_host || !m_card->isVisible())
        return {};
    return QRect(m_card->mapTo(m_host, QPoint(0, 0)), m_card->size());
}

void CardShadow::updateHost()
{
    if (!m_host)
        return;
    const QRect now = cardInHost();
    const QMargins reach(m_blurRadius, m_blurRadius, m_blurRadius, m_blurRadius);
    // After a Hide, only this old place is repainted, as the new rectangle is null.
    if (!m_lastPainted.isNull())
        m_host->update(m_lastPainted.marginsAdded(reach));
    if (!now.isNull())
        m_host->update(now.marginsAdded(reach));
    m_lastPainted = now;
}

bool CardShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Paint) {
        // Before the host's own painting; the card itself paints later, as a child.
        const QRect card = cardInHost();
        if (!card.isNull()) {
            // This painter ends with the block, before the host opens its own on the same widget.
            QPainter painter(m_host);
            paint(painter, card);
        }
    } else if (watched == m_card) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            updateHost();
            break;
        default:
            break;
        }
    }
    // The base class returns false, so the host still gets its Paint event.
    return QObject::eventFilter(watched, event);
}
