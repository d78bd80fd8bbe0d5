#include "platform/desktopnotifier.h"

#include "platform/ownedbymainthread.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTextStream>

namespace {
const char *const kService = "org.freedesktop.Notifications";
const char *const kPath = "/org/freedesktop/Notifications";
const char *const kInterface = "org.freedesktop.Notifications";
// The daemon keeps clicks for notifications it still shows; a daemon that never
// reports closing must not make this map grow without end.
constexpr int kMaxRemembered = 256;
} // namespace

DesktopNotifier &DesktopNotifier::shared()
{
    // First use may come from a worker thread; the object must live where the event loop runs.
    static DesktopNotifier *instance = ownedByMainThread(new DesktopNotifier(QDBusConnection::sessionBus()));
    return *instance;
}

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    m_bus.connect(kService, kPath, kInterface, "ActionInvoked", this, SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, "NotificationClosed", this, SLOT(onNotificationClosed(uint, uint)));
}

void DesktopNotifier::setPresentationFilter(PresentationFilter filter)
{
    m_filter = std::move(filter);
}

void DesktopNotifier::post(const QString &identifier,
                           const QString &title,
                           const QString &body,
                           const QVariantMap &userInfo)
{
    if (m_filter && !m_filter(identifier))
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
    const QVariantMap hints {{"desktop-entry", QStringLiteral("tidalbyte")},
                             {"sound-name", QStringLiteral("complete")}};
    //: The action of a notification: shows the outputs in the file manager.
    const QString show = tr("Show");
    message << QStringLiteral("Tidalbyte") << uint(0) << QStringLiteral("tidalbyte") << title << body
            << QStringList {QStringLiteral("default"), show} << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, identifier, userInfo] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            if (!m_warned) {
                m_warned = true;
                QTextStream(stdout) << "Warning: no desktop notification service: " << reply.error().message()
                                    << Qt::endl;
            }
            emit failed(identifier);
            return;
        }
        const uint id = reply.value();
        if (m_posted.size() >= kMaxRemembered)
            m_posted.erase(m_posted.begin());
        m_posted.insert(id, {identifier, userInfo});
        emit posted(identifier, id);
    });
}

void DesktopNotifier::onActionInvoked(uint serverId, const QString &actionKey)
{
    const auto it = m_posted.constFind(serverId);
    if (it == m_posted.constEnd())
        return;
    const Posted record = it.value();
    emit activated(record.identifier, actionKey, record.userInfo);
}

void DesktopNotifier::onNotificationClosed(uint serverId, uint reason)
{
    Q_UNUSED(reason)
    // Daemons send ActionInvoked before NotificationClosed for the same click,
    // so dropping the record here loses nothing.
    m_posted.remove(serverId);
}
