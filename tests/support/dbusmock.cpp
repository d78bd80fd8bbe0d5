/*
 * Runs python3-dbusmock as a child process and drives it through its org.freedesktop.DBus.Mock
 * interface. The order of construction matters: startBus() prepares the bus and its address,
 * startMock() launches the child that uses them, and waitForName() opens the connection and waits
 * for the child's name. The calls made later all go through connection().
 */
#include "support/dbusmock.h"

#include "support/childprocesses.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QUuid>

// An unlisted template gets an empty name, which waitForName() cannot find, so a new template
// needs its bus name here.
static QString busNameOf(const QString &templateName)
{
    if (templateName == "notification_daemon")
        return "org.freedesktop.Notifications";
    if (templateName == "logind")
        return "org.freedesktop.login1";
    if (templateName == "upower")
        return "org.freedesktop.UPower";
    return {};
}

DBusMock::DBusMock(const QString &templateName, Bus bus, const QString &parameters)
    : m_bus(bus)
{
    QStringList args {"-m", "dbusmock"};
    // startBus() may append --system, which has to precede the template: for logind the arguments
    // end up as -m dbusmock --system --template logind.
    if (!startBus(args))
        return;
    args << "--template" << templateName;
    m_busName = busNameOf(templateName);
    if (!parameters.isEmpty())
        args << "-p" << parameters;
    // A child that did not start is not waited for.
    m_ready = startMock(args) && waitForName(m_busName);
}

DBusMock::DBusMock(const QString &busName, const QString &objectPath, const QString &interface, Bus bus)
    : m_bus(bus)
{
    QStringList args {"-m", "dbusmock"};
    if (!startBus(args))
        return;
    args << busName << objectPath << interface;
    m_busName = busName;
    m_ready = startMock(args) && waitForName(busName);
}

bool DBusMock::startMock(const QStringList &args)
{
    // Its standard output is a log of every call; GetCalls has them.
    keepOffTestOutput(m_mock);
    endWithTest(m_mock);
    // Debian's python3-dbusmock lives under the system interpreter, whatever python3 is first on PATH.
    m_mock.start(QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3", args);
    // This only shows that the interpreter started; if it exits soon after, say because the module
    // is missing, waitForName() notices.
    if (!m_mock.waitForStarted()) {
        qWarning("DBusMock: python3 -m dbusmock did not start");
        return false;
    }
    return true;
}

bool DBusMock::startBus(QStringList &args)
{
    if (m_bus != Bus::System)
        return true;
    // Kept for the destructor, which puts it back. An unset variable reads as empty and is unset
    // again there.
    m_previousSystemBus = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    endWithTest(m_busDaemon);
    // The session configuration lets the mock own a system service's name without a policy file.
    // --nofork keeps the daemon as this process's child, so that terminate() reaches it.
    m_busDaemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    if (!m_busDaemon.waitForStarted() || !m_busDaemon.waitForReadyRead(10000)) {
        qWarning("DBusMock: no private bus daemon");
        return false;
    }
    m_busAddress = QString::fromUtf8(m_busDaemon.readLine()).trimmed();
    // Has to be set before the mock starts, since the child finds the private bus through its
    // environment.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_busAddress.toUtf8());
    args << "--system";
    return true;
}

DBusMock::~DBusMock()
{
    m_mock.terminate();
    if (!m_mock.waitForFinished(3000)) {
        m_mock.kill();
        m_mock.waitForFinished();
    }
    // The name is set only for a system-bus mock; the shared session connection stays open for
    // others.
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
    if (m_bus == Bus::System) {
        m_busDaemon.terminate();
        m_busDaemon.waitForFinished(3000);
        if (m_previousSystemBus.isEmpty())
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        else
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_previousSystemBus);
    }
}

QDBusConnection DBusMock::connection() const
{
    if (m_bus == Bus::Session)
        return QDBusConnection::sessionBus();
    // Looks up the connection that waitForName() opened under this name; it does not open one.
    return QDBusConnection(m_connectionName);
}

bool DBusMock::waitForName(const QString &name)
{
    if (m_bus == Bus::System) {
        // Qt returns the existing connection for a name already in use, so a fresh name makes sure
        // that this mock's own daemon is reached.
        m_connectionName = "dbusmock-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QDBusConnection::connectToBus(m_busAddress, m_connectionName);
    }
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        // The name must belong to this mock: a mock that a previous test just ended can still own it
        // for a moment, until the bus has seen its connection close.
        if (connection().isConnected() && connection().interface()
            && connection().interface()->isServiceRegistered(name)
            && qint64(connection().interface()->servicePid(name).value()) == m_mock.processId())
            return true;
        // A mock that has exited will not claim the name, so the rest of the 15 seconds is not
        // spent.
        if (m_mock.state() != QProcess::Running)
            break;
        QThread::msleep(50);
    }
    qWarning("DBusMock: %s did not appear on the bus", qPrintable(name));
    return false;
}

QList<DBusMock::Call> DBusMock::calls(const QString &objectPath) const
{
    QList<Call> result;
    QDBusMessage message
        = QDBusMessage::createMethodCall(m_busName, objectPath, "org.freedesktop.DBus.Mock", "GetCalls");
    const QDBusMessage reply = connection().call(message);
    // An error reply gives an empty list too, the same as a mock that was not called.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return result;
    // a(tsav): timestamp, method name, arguments
    const QDBusArgument arg = reply.arguments().first().value<QDBusArgument>();
    // The reply is read strictly in order, and each begin needs its matching end before the next
    // element can be read.
    arg.beginArray();
    while (!arg.atEnd()) {
        Call call;
        quint64 timestamp;
        arg.beginStructure();
        // The timestamp is read only to get past it to the method name.
        arg >> timestamp >> call.method;
        arg.beginArray();
        while (!arg.atEnd()) {
            QDBusVariant v;
            arg >> v;
            call.arguments << v.variant();
        }
        arg.endArray();
        arg.endStructure();
        result << call;
    }
    arg.endArray();
    return result;
}

void DBusMock::clearCalls(const QString &objectPath) const
{
    QDBusMessage message
        = QDBusMessage::createMethodCall(m_busName, objectPath, "org.freedesktop.DBus.Mock", "ClearCalls");
    // The call blocks until the reply, so what a test does next is logged after the clearing.
    connection().call(message);
}

bool DBusMock::addMethod(const QString &objectPath,
                         const QString &interface,
                         const QString &name,
                         const QString &inSig,
                         const QString &outSig,
                         const QString &code) const
{
    QDBusMessage message
        = QDBusMessage::createMethodCall(m_busName, objectPath, "org.freedesktop.DBus.Mock", "AddMethod");
    message << interface << name << inSig << outSig << code;
    // True means that the mock answered without an error; the Python code itself runs only when
    // the method is called.
    return connection().call(message).type() == QDBusMessage::ReplyMessage;
}

bool DBusMock::emitSignal(const QString &objectPath,
                          const QString &interface,
                          const QString &name,
                          const QString &signature,
                          const QVariantList &arguments) const
{
    QDBusMessage message
        = QDBusMessage::createMethodCall(m_busName, objectPath, "org.freedesktop.DBus.Mock", "EmitSignal");
    QVariantList wrapped;
    for (const QVariant &v : arguments)
        wrapped << QVariant::fromValue(QDBusVariant(v));
    // The values travel as one list in the fourth argument, however many the signal has; the
    // signature gives their D-Bus types.
    message << interface << name << signature << QVariant::fromValue(wrapped);
    return connection().call(message).type() == QDBusMessage::ReplyMessage;
}
