#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// Posts desktop notifications through org.freedesktop.Notifications and reports
// clicks on them. Each notification carries a `default` action (clicking its
// body) and the `desktop-entry` hint so the desktop shows our icon and name.
// Only the ids this object posted are answered: ActionInvoked is broadcast to
// every client of the daemon, so other programs' clicks arrive here too.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    static DesktopNotifier &shared();

    explicit DesktopNotifier(const QDBusConnection &bus, QObject *parent = nullptr);

    // identifier is ours ("compress.finish.<uuid>"); userInfo comes back with a click.
    void post(const QString &identifier, const QString &title, const QString &body, const QVariantMap &userInfo = {});

    // Decides, just before posting, whether a notification is shown at all
    // (the application answers from its own state). No filter: always shown.
    using PresentationFilter = std::function<bool(const QString &identifier)>;
    void setPresentationFilter(PresentationFilter filter);

    // Notifications posted and not yet closed by the daemon.
    int pendingCount() const { return int(m_posted.size()); }

signals:
    // The daemon accepted a notification under its own numeric id.
    void posted(const QString &identifier, uint serverId);
    // No service showed the notification (none on the bus, or it answered with an error).
    void failed(const QString &identifier);
    // The user acted on one of our notifications; actionKey is "default" for a click on its body.
    void activated(const QString &identifier, const QString &actionKey, const QVariantMap &userInfo);

private slots:
    void onActionInvoked(uint serverId, const QString &actionKey);
    void onNotificationClosed(uint serverId, uint reason);

private:
    struct Posted
    {
        QString identifier;
        QVariantMap userInfo;
    };

    QDBusConnection m_bus;
    QHash<uint, Posted> m_posted;
    PresentationFilter m_filter;
    bool m_warned = false;
};
