#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>

class GlobalShortcutsPortal;
class QSocketNotifier;
struct xcb_connection_t;

// System-wide keyboard shortcuts by name. The key combination of each name is
// stored in the defaults under the name itself (as portable text such as
// "Ctrl+Shift+M"); a name without stored keys does nothing. On X11 the keys are
// grabbed on the root window through a connection of our own, so this works
// whatever Qt platform plugin the windows use.
class GlobalShortcutRegistry : public QObject
{
    Q_OBJECT
public:
    static GlobalShortcutRegistry &shared();

    // display: an X display name; empty means $DISPLAY.
    explicit GlobalShortcutRegistry(const QString &display = {}, QObject *parent = nullptr);
    ~GlobalShortcutRegistry() override;

    // Key grabs on an X server, or else the desktop's GlobalShortcuts portal.
    bool isAvailable() const { return m_connection != nullptr || m_portal != nullptr; }
    GlobalShortcutsPortal *portal() const { return m_portal; }

    // Runs handler on this object's thread each time the shortcut's keys go down.
    void onKeyDown(const QString &name, std::function<void()> handler);

    // The combination stored for a name; empty when none.
    static QKeySequence keys(const QString &name);
    static void setKeys(const QString &name, const QKeySequence &keys);

signals:
    // The stored keys of a name could not be grabbed (another program holds them, or no such key).
    void grabFailed(const QString &name, const QKeySequence &keys);

private:
    struct Grab
    {
        quint8 keycode = 0;
        quint16 modifiers = 0;
    };

    void regrab(const QString &name);
    void ungrab(const QString &name);
    void readEvents();
    void bindPortal();
    quint8 keycodeFor(quint32 keysym) const;

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    quint16 m_numLockMask = 0;
    QSocketNotifier *m_notifier = nullptr;
    GlobalShortcutsPortal *m_portal = nullptr;
    QHash<QString, std::function<void()>> m_handlers;
    QHash<QString, Grab> m_grabs;
};
