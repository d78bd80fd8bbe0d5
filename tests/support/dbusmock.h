#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A python3-dbusmock template running as a real D-Bus service for the length of
// a test. Tests run inside `dbus-run-session` (scripts/test), so the session
// bus is private; a system-bus template gets its own private bus daemon, whose
// address is put into DBUS_SYSTEM_BUS_ADDRESS while the mock lives.
class DBusMock
{
public:
    enum class Bus { Session, System };

    // template: "notification_daemon", "logind", …; parameters as dbusmock's -p JSON.
    DBusMock(const QString &templateName, Bus bus = Bus::Session, const QString &parameters = {});
    // A bare mock: `busName` serves one object at `objectPath` with `interface`;
    // its methods are added with addMethod.
    DBusMock(const QString &busName, const QString &objectPath, const QString &interface, Bus bus);
    ~DBusMock();

    bool isRunning() const { return m_ready; }
    QDBusConnection connection() const;

    // The methods called on the mock object at `path` (interface org.freedesktop.DBus.Mock):
    // each entry is the method name and its arguments.
    struct Call
    {
        QString method;
        QVariantList arguments;
    };
    QList<Call> calls(const QString &objectPath) const;
    void clearCalls(const QString &objectPath) const;
    // Adds a method to a mocked object (dbusmock AddMethod); `code` is Python.
    bool addMethod(const QString &objectPath,
                   const QString &interface,
                   const QString &name,
                   const QString &inSig,
                   const QString &outSig,
                   const QString &code) const;
    // Emits a signal from a mocked object (dbusmock EmitSignal).
    bool emitSignal(const QString &objectPath,
                    const QString &interface,
                    const QString &name,
                    const QString &signature,
                    const QVariantList &arguments) const;

private:
    bool startBus(QStringList &args);
    bool startMock(const QStringList &args);
    bool waitForName(const QString &name);

    Bus m_bus;
    QProcess m_busDaemon;
    QProcess m_mock;
    QString m_busAddress;
    QString m_busName;
    QByteArray m_previousSystemBus;
    QString m_connectionName;
    bool m_ready = false;
};
