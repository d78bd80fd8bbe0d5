#pragma once

#include "platform/desktopcolorscheme.h"

#include <QObject>
#include <QPalette>

// The application's light and dark palettes, and the one in use following the
// desktop's light/dark choice. A palette the desktop's own Qt theme already gave
// is kept when it matches the choice (a KDE colour scheme stays as it is).
class AppPalette : public QObject
{
    Q_OBJECT
public:
    static QPalette dark();
    static QPalette light();
    static bool isDark(const QPalette &palette);

    // Takes the application's current palette as the desktop's; follows `scheme` from now on.
    explicit AppPalette(DesktopColorScheme *scheme, QObject *parent = nullptr);

    void apply(DesktopColorScheme::Scheme scheme);

private:
    QPalette paletteFor(DesktopColorScheme::Scheme scheme) const;

    QPalette m_desktop;
    bool m_applied = false;
};
