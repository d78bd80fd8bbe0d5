#pragma once

#include <QDBusMessage>

// Calls on logind over the system bus. Each call opens its own connection to
// the address in DBUS_SYSTEM_BUS_ADDRESS (else the standard socket), so a bus
// that was absent at start-up, or restarted since, is found again.
class LogindBus
{
public:
    // The reply, or an error message when the bus or logind is not there.
    static QDBusMessage call(const QString &method, const QVariantList &arguments, int timeoutMs);
};
