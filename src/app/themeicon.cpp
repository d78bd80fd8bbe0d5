#include "app/themeicon.h"

#include "app/paletteiconengine.h"

#include <QHash>

namespace {
// Every tile of the file grid asks for the same few icons: reading and
// painting the SVG again for each one held up the window for long.
QHash<QString, QIcon> &made() // UI thread only, as pixmaps are
{
    static QHash<QString, QIcon> icons;
    return icons;
}

QString keyOf(const QString &name, const QString &ink, int size)
{
    return QIcon::themeName() + QLatin1Char('\n') + name + QLatin1Char('\n') + ink + QLatin1Char('@')
        + QString::number(size);
}
} // namespace

QIcon ThemeIcon::icon(const QString &name)
{
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
}

QIcon ThemeIcon::tinted(const QString &name, QPalette::ColorRole role, int size)
{
    const QString key = keyOf(name, QStringLiteral("role ") + QString::number(int(role)), size);
    const auto found = made().constFind(key);
    if (found != made().cend())
        return *found;
    const QIcon result(new PaletteIconEngine(icon(name), role, size));
    made().insert(key, result);
    return result;
}

QIcon ThemeIcon::themedOrTinted(const QString &themeName, const QString &fallback, QPalette::ColorRole role)
{
    if (QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    const QString key = keyOf(fallback, QStringLiteral("role ") + QString::number(int(role)), 0);
    const auto found = made().constFind(key);
    if (found != made().cend())
        return *found;
    const QIcon result(new PaletteIconEngine(QIcon(fallback), role));
    made().insert(key, result);
    return result;
}

QIcon ThemeIcon::tinted(const QString &name, const QColor &color, int size)
{
    const QString key = keyOf(name, QString::number(color.rgba(), 16), size);
    const auto found = made().constFind(key);
    if (found != made().cend())
        return *found;
    const QIcon result = paintTinted(name, color, size);
    made().insert(key, result);
    return result;
}

QIcon ThemeIcon::paintTinted(const QString &name, const QColor &color, int size)
{
    const QIcon source = icon(name);
    QIcon result;
    // Two scales, so the icon stays sharp on a high-density screen.
    for (int scale : {1, 2}) {
        QPixmap pixmap = PaletteIconEngine::tint(source, color, QSize(size, size) * scale);
        if (pixmap.isNull())
            continue;
        pixmap.setDevicePixelRatio(scale);
        result.addPixmap(pixmap);
    }
    return result;
}
