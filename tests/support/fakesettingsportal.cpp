/*
 * Serves settings from a map over a bus connection of its own: set() fills the map and can
 * announce the change, and Read() answers from it.
 */
#include "support/fakesettingsportal.h"

#include <QDBusMessage>

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
} // namespace

FakeSettingsPortal::FakeSettingsPortal(const QString &connectionName)
    : m_connectionName(connectionName)
    , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
{
    m_serving = m_bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots)
        && m_bus.registerService(kService);
}

FakeSettingsPortal::~FakeSettingsPortal()
{
    m_bus.unregisterService(kService);
    m_bus.unregisterObject(kPath);
    QDBusConnection::disconnectFromBus(m_connectionName);
}

void FakeSettingsPortal::set(const QString &group, const QString &key, const QVariant &value, bool announce)
{
    // Stored before the signal goes out, so a listener that reads back at once gets the new value.
    // Group "a" with key "b" is kept as "a/b".
    m_values.insert(group + '/' + key, value);
    if (!announce)
        return;
    QDBusMessage signal
        = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.portal.Settings"), "SettingChanged");
    signal << group << key << QVariant::fromValue(QDBusVariant(value));
    m_bus.send(signal);
}

QDBusVariant FakeSettingsPortal::Read(const QString &group, const QString &key, const QDBusMessage &message)
{
    const QString name = group + '/' + key;
    if (!m_values.contains(name)) {
        // Tells Qt not to send the return value, so the error is the only reply and the empty
        // variant below goes nowhere.
        message.setDelayedReply(true);
        m_bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                            QStringLiteral("Requested setting not found")));
        return {};
    }
    const QVariant value = m_values.value(name);
    // The caller then has to unwrap two variants to reach the value.
    if (m_wrapTwice)
        return QDBusVariant(QVariant::fromValue(QDBusVariant(value)));
    return QDBusVariant(value);
}
