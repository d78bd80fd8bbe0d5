#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// Icons from the desktop's freedesktop icon theme, with the SVG of the same
// name bundled under :/icons/ as the fallback where the theme lacks one.
class ThemeIcon
{
public:
    static QIcon icon(const QString &name);
    // A one-colour ("-symbolic") icon painted in `color`: Qt does not recolour
    // symbolic icons, and their black shapes vanish on a dark palette.
    // Made once per name, colour and size, and shared: UI thread only.
    static QIcon tinted(const QString &name, const QColor &color, int size = 16);

private:
    static QIcon paintTinted(const QString &name, const QColor &color, int size);
};
