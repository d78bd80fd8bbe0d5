/*
 * Draws an icon shape in a colour taken from the application palette. paint() and pixmap() both go
 * through scaledPixmap(), which asks ink() for the present colour and calls tint() only if that
 * colour and pixel size are not cached yet. A new palette colour thus leads to a new cache key,
 * with no need to clear the old entries.
 */
#include "app/paletteiconengine.h"

#include <QGuiApplication>
#include <QPainter>

PaletteIconEngine::PaletteIconEngine(const QIcon &shape, QPalette::ColorRole role, int size)
    : m_shape(shape)
    , m_role(role)
    , m_size(size)
{
}

QPixmap PaletteIconEngine::tint(const QIcon &shape, const QColor &color, const QSize &pixels)
{
    QPixmap pixmap = shape.pixmap(pixels, 1.0);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    // SourceIn keeps the shape's alpha and replaces its colour, so soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    return pixmap;
}

QColor PaletteIconEngine::ink(QIcon::Mode mode) const
{
    const QPalette palette = QGuiApplication::palette();
    switch (mode) {
    case QIcon::Disabled:
        return palette.color(QPalette::Disabled, m_role);
    // A selected icon ignores m_role and takes the highlighted text colour, to stand out on the
    // selection.
    case QIcon::Selected:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case QIcon::Normal:
    case QIcon::Active:
        break;
    }
    return palette.color(QPalette::Active, m_role);
}

QPixmap PaletteIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale)
{
    // A 16 by 16 icon at scale 2 is painted as 32 by 32 pixels.
    const QSize pixels = size * scale;
    const QColor color = ink(mode);
    const QString key = QString::number(color.rgba(), 16) + QLatin1Char('@') + QString::number(pixels.width())
        + QLatin1Char('x') + QString::number(pixels.height());
    auto found = m_painted.constFind(key);
    if (found == m_painted.cend())
        found = m_painted.insert(key, tint(m_shape, color, pixels));
    QPixmap pixmap = *found;
    // Set on the copy, so the cached pixmap keeps ratio 1 and also serves a 32 by 32 request at
    // scale 1.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QPixmap PaletteIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

void PaletteIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
}

QSize PaletteIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    if (m_size <= 0)
        return m_shape.actualSize(size, mode, state);
    // Caps each side by itself: with m_size 16, a request for 24 by 12 gives 16 by 12.
    return size.boundedTo(QSize(m_size, m_size));
}

QList<QSize> PaletteIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    if (m_size <= 0)
        return m_shape.availableSizes(mode, state);
    return {QSize(m_size, m_size)};
}

QIconEngine *PaletteIconEngine::clone() const
{
    return new PaletteIconEngine(m_shape, m_role, m_size);
}

QString PaletteIconEngine::key() const
{
    return QStringLiteral("PaletteIconEngine");
}

bool PaletteIconEngine::isNull()
{
    return m_shape.isNull();
}
