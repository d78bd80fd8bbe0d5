#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QString>

// Icons from the desktop's freedesktop icon theme, with the SVG of the same
// name bundled under :/icons/ as the fallback where the theme lacks one.
class ThemeIcon
{
public:
    static QIcon icon(const QString &name);
    // A one-colour ("-symbolic") icon painted in the application palette's
    // `role`, and again in the new colour whenever the palette changes: Qt does
    // not recolour symbolic icons, and their black shapes vanish on a dark palette.
    // Made once per name, role and size, and shared: UI thread only.
    static QIcon tinted(const QString &name, QPalette::ColorRole role, int size = 16);
    // The same in a colour that stays whatever the palette (a status colour, or
    // white on a surface that is dark in both palettes).
    static QIcon tinted(const QString &name, const QColor &color, int size = 16);
    // The theme's icon `themeName` as the theme draws it; where the theme lacks it,
    // the bundled one-colour `fallback` (a resource path) inked in the palette's `role`.
    static QIcon themedOrTinted(const QString &themeName, const QString &fallback, QPalette::ColorRole role);

private:
    static QIcon paintTinted(const QString &name, const QColor &color, int size);
};
