#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// Whether a compositing manager draws the desktop, so that windows may have
// see-through parts: without one, X11 shows a window's transparent pixels as
// black. On X11 a compositor owns the selection _NET_WM_CM_S<screen>; a change
// of owner arrives as an XFixes event on a connection of our own. Wayland
// always composites; other platforms (offscreen) count as having none.
class DesktopCompositor : public QObject
{
    Q_OBJECT
public:
    // Knows of no compositor until it watches an X server.
    explicit DesktopCompositor(QObject *parent = nullptr);
    ~DesktopCompositor() override;

    // The one the program's windows follow, for the platform the application runs on.
    static DesktopCompositor &shared();

    // Reads the selection's owner and follows it. display: an X display name;
    // empty means $DISPLAY. Fails softly: without the X server nothing is known;
    // without XFixes the owner is read once and not followed.
    bool watch(const QString &display = {});
    bool isWatching() const { return m_notifier != nullptr; }
    bool isActive() const { return m_active; }

signals:
    void activeChanged(bool active);

private:
    void readEvents();
    void setActive(bool active);
    bool selectionOwned() const;
    void disconnectDisplay();

    void *m_display = nullptr; // Display*; only touched on this object's thread
    unsigned long m_selection = 0; // the Atom _NET_WM_CM_S<screen>
    int m_fixesEventBase = 0;
    bool m_active = false;
    QSocketNotifier *m_notifier = nullptr;
};
