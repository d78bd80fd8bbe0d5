#include "platform/systemsleep.h"

#include <QDBusConnection>
#include <QDBusMessage>

bool SystemSleep::suspend()
{
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                       "org.freedesktop.login1.Manager", "Suspend");
    // Interactive: logind may ask the user for authorisation instead of refusing.
    call << true;
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 10000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qInfo("Warning: the computer could not be put to sleep: %s", qPrintable(reply.errorMessage()));
    return false;
}
