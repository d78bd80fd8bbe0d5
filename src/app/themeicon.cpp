#include "app/themeicon.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

QIcon ThemeIcon::icon(const QString &name)
{
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
}

QIcon ThemeIcon::tinted(const QString &name, const QColor &color, int size)
{
    // Every tile of the file grid asks for the same few icons: reading and
    // painting the SVG again for each one held up the window for long.
    static QHash<QString, QIcon> made; // UI thread only, as pixmaps are
    const QString key = QIcon::themeName() + QLatin1Char('\n') + name + QLatin1Char('\n')
        + QString::number(color.rgba(), 16) + QLatin1Char('@') + QString::number(size);
    const auto found = made.constFind(key);
    if (found != made.cend())
        return *found;
    const QIcon result = paintTinted(name, color, size);
    made.insert(key, result);
    return result;
}

QIcon ThemeIcon::paintTinted(const QString &name, const QColor &color, int size)
{
    const QIcon source = icon(name);
    QIcon result;
    // Two scales, so the icon stays sharp on a high-density screen.
    for (int scale : {1, 2}) {
        QPixmap pixmap = source.pixmap(QSize(size, size) * scale);
        if (pixmap.isNull())
            continue;
        pixmap.setDevicePixelRatio(1);
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
        painter.end();
        pixmap.setDevicePixelRatio(scale);
        result.addPixmap(pixmap);
    }
    return result;
}
