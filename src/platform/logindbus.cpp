/*
 * Makes one blocking method call to logind's manager object over a bus connection opened for that
 * call alone, and returns the reply or an error message.
 */
#include "platform/logindbus.h"

#include <QAtomicInteger>
#include <QDBusConnection>

QDBusMessage LogindBus::call(const QString &method, const QVariantList &arguments, int timeoutMs)
{
    static QAtomicInteger<quint64> counter;
    // Qt looks connections up by name, so a fresh number keeps simultaneous calls from sharing
    // one.
    const QString name = QStringLiteral("tidalbyte-logind-%1").arg(counter.fetchAndAddRelaxed(1));
    const QString address
        = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS", QStringLiteral("unix:path=/run/dbus/system_bus_socket"));
    QDBusMessage message = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                          "org.freedesktop.login1.Manager", method);
    message.setArguments(arguments);
    QDBusMessage reply;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        if (bus.isConnected())
            reply = bus.call(message, QDBus::Block, timeoutMs);
        else
            reply = message.createErrorReply(bus.lastError());
    }
    // Qt closes the connection only when no QDBusConnection object still refers to it, hence the
    // inner scope.
    QDBusConnection::disconnectFromBus(name);
    return reply;
}
