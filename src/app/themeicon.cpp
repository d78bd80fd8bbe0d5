#include "app/themeicon.h"

#include <QPainter>
#include <QPixmap>

QIcon ThemeIcon::icon(const QString &name)
{
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
}

QIcon ThemeIcon::tinted(const QString &name, const QColor &color, int size)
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
