#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QVariantMap>

// One shortcut as the portal takes it: an id and its options (description,
// preferred_trigger).
struct PortalShortcut
{
    QString id;
    QVariantMap options;
};
Q_DECLARE_METATYPE(PortalShortcut)
QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut);
const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut);

// System-wide shortcuts through the desktop's GlobalShortcuts portal, for
// sessions without an X server (Wayland). The desktop shows the user the keys
// we prefer and decides; presses come back as Activated with our id.
class GlobalShortcutsPortal : public QObject
{
    Q_OBJECT
public:
    explicit GlobalShortcutsPortal(const QDBusConnection &bus, QObject *parent = nullptr);

    struct Shortcut
    {
        QString id;
        QString description;
        QKeySequence keys; // empty: no preferred keys
    };
    // Binds this whole set, opening the session first when needed.
    void bind(const QList<Shortcut> &shortcuts);
    bool isBound() const { return m_state == State::Bound; }

    // The portal's trigger text of a key combination ("CTRL+SHIFT+m").
    static QString triggerText(const QKeySequence &keys);

signals:
    void activated(const QString &id);
    void bound();
    void failed(const QString &reason);

private slots:
    void onResponse(uint response, const QVariantMap &results);
    void onActivated(const QDBusMessage &message);

private:
    enum class State { Idle, CreatingSession, Binding, Bound, Failed };

    QString requestPath(const QString &token) const;
    void listenForResponse(const QString &path);
    void sendBind();
    void sendRequest(const QDBusMessage &message);
    void fail(const QString &reason);

    QDBusConnection m_bus;
    State m_state = State::Idle;
    QString m_session;
    QString m_pendingRequest;
    QList<Shortcut> m_shortcuts;
    bool m_rebindWanted = false;
    int m_tokenCounter = 0;
};
