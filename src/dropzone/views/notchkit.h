#pragma once

#include "core/settingsoptions.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class HUDJobManager;
class NotchView;
class QScreen;

// Owns the heads-up window: frameless, above other windows, shown without
// taking the focus, at the top centre of the screen under the mouse. On
// Wayland a window cannot place itself, so it shows as a small ordinary window.
class NotchKit : public QObject
{
    Q_OBJECT
public:
    static NotchKit &shared();

    // Opens the window for a new run (queue null: the shared heads-up queue);
    // an open window only moves to the top of the screen under the mouse. A
    // window that is hiding makes way for the new one.
    void show(NotchStyle style,
              std::optional<int> dismissDelayMs = std::nullopt,
              HUDJobManager *queue = nullptr);
    // Closes the open window, if any.
    void close();

    NotchView *window() const;
    // Where the window goes on this screen.
    static QPoint position(const QScreen *screen);
    static bool canPlaceWindows();

private:
    NotchKit() = default;
    void closeWindow(NotchView *window);

    QPointer<NotchView> m_window;
    bool m_warnedAboutPlacement = false;
};
