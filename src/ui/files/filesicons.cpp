#include "ui/files/filesicons.h"

QIcon FilesIcons::themed(const QStringList &names, const QString &fallbackResource)
{
    for (const QString &name : names) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return QIcon(QStringLiteral(":/icons/files/") + fallbackResource + QStringLiteral(".svg"));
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
