/*
 * Starts a dbus-daemon and puts its address into the environment; the destructor ends the daemon,
 * then restores the variable or unsets it.
 */
#include "support/privatesessionbus.h"

#include "support/childprocesses.h"

#include <QtGlobal>

PrivateSessionBus::PrivateSessionBus()
{
    m_previous = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    endWithTest(m_daemon);
    m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    // On failure m_address stays empty, so isRunning() is false, and the environment keeps the bus
    // it had.
    if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000)) {
        qWarning("PrivateSessionBus: dbus-daemon did not start");
        return;
    }
    m_address = m_daemon.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
}

PrivateSessionBus::~PrivateSessionBus()
{
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(3000)) {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    if (m_previous.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_previous);
}
