/*
 * Calls ListInhibitors over the mock's connection and unpacks the reply's array of structures into
 * a list.
 */
#include "support/logindinhibitor.h"

#include "support/dbusmock.h"

#include <QDBusArgument>
#include <QDBusMessage>

QList<LogindInhibitor> LogindInhibitor::list(const DBusMock &logind)
{
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                       "org.freedesktop.login1.Manager", "ListInhibitors");
    const QDBusMessage reply = logind.connection().call(call);
    QList<LogindInhibitor> result;
    const QDBusArgument arg = reply.arguments().value(0).value<QDBusArgument>();
    // The extraction order must follow the reply's layout: array, then structure, then its fields.
    arg.beginArray();
    while (!arg.atEnd()) {
        LogindInhibitor inhibitor;
        uint uid, pid;
        arg.beginStructure();
        // The user and process ids are read to get through the structure's six fields, then
        // dropped.
        arg >> inhibitor.what >> inhibitor.who >> inhibitor.why >> inhibitor.mode >> uid >> pid;
        arg.endStructure();
        result << inhibitor;
    }
    arg.endArray();
    return result;
}
