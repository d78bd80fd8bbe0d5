#include "platform/systemsleep.h"

#include "platform/logindbus.h"

#include <QDBusConnection>
#include <QDBusMessage>

bool SystemSleep::suspend()
{
    // Interactive: logind may ask the user for authorisation instead of refusing.
    const QDBusMessage reply = LogindBus::call(QStringLiteral("Suspend"), {true}, 10000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qInfo("Warning: the computer could not be put to sleep: %s", qPrintable(reply.errorMessage()));
    return false;
}
