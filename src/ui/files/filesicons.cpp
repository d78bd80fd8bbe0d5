#include "ui/files/filesicons.h"

#include "app/paletteiconengine.h"

#include <QHash>

QIcon FilesIcons::themed(const QStringList &names, const QString &fallbackResource)
{
    // Rows ask for their icon on every paint: a new icon each time would read
    // and render its SVG again, thousands of times a second during a run.
    // Shared, an icon also keeps the pixmaps it has rendered.
    static QHash<QString, QIcon> made; // UI thread only, as pixmaps are
    const QString key
        = QIcon::themeName() + QLatin1Char('\n') + names.join(QLatin1Char(' ')) + QLatin1Char('\n') + fallbackResource;
    const auto found = made.constFind(key);
    if (found != made.cend())
        return *found;
    QIcon icon;
    for (const QString &name : names) {
        if (QIcon::hasThemeIcon(name)) {
            icon = QIcon::fromTheme(name);
            // A theme's symbolic icons are drawn black, for Qt does not recolour them: ink them
            // in the palette's text colour, or they vanish on a dark one.
            if (name.endsWith(QLatin1String("-symbolic")))
                icon = QIcon(new PaletteIconEngine(icon, QPalette::WindowText));
            break;
        }
    }
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/icons/files/") + fallbackResource + QStringLiteral(".svg"));
    made.insert(key, icon);
    return icon;
}

QIcon FilesIcons::removeTag()
{
    return themed({QStringLiteral("window-close-symbolic"), QStringLiteral("edit-clear")},
                  QStringLiteral("remove-tag"));
}

QIcon FilesIcons::folder(bool open)
{
    if (open)
        return themed({QStringLiteral("folder-open")}, QStringLiteral("folder-open"));
    return themed({QStringLiteral("folder")}, QStringLiteral("folder"));
}

QIcon FilesIcons::image()
{
    return themed({QStringLiteral("image-x-generic")}, QStringLiteral("image"));
}

QIcon FilesIcons::animation()
{
    return themed({QStringLiteral("image-gif"), QStringLiteral("image-x-generic")}, QStringLiteral("animation"));
}

QIcon FilesIcons::video()
{
    return themed({QStringLiteral("video-x-generic")}, QStringLiteral("video"));
}

QIcon FilesIcons::pdf()
{
    return themed({QStringLiteral("application-pdf"), QStringLiteral("x-office-document")}, QStringLiteral("pdf"));
}

QIcon FilesIcons::book()
{
    return themed({QStringLiteral("application-epub+zip"), QStringLiteral("x-office-document")},
                  QStringLiteral("book"));
}

QIcon FilesIcons::document()
{
    return themed({QStringLiteral("text-x-generic")}, QStringLiteral("document"));
}

QIcon FilesIcons::jumpDown()
{
    return themed({QStringLiteral("go-bottom")}, QStringLiteral("jump-down"));
}

QIcon FilesIcons::openExternal()
{
    return themed({QStringLiteral("external-link-symbolic")}, QStringLiteral("open-external"));
}

QIcon FilesIcons::forKind(FileType::Kind kind)
{
    switch (kind) {
    case FileType::Kind::gif:
        return animation();
    case FileType::Kind::video:
        return video();
    case FileType::Kind::pdf:
        return pdf();
    case FileType::Kind::epub:
        return book();
    case FileType::Kind::image:
    case FileType::Kind::notSupported:
        break;
    }
    return image();
}
