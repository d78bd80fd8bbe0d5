/*
 * Runs a private dbus-daemon from a configuration written to a temporary directory, and ends it on
 * destruction. The address is known only once the daemon has printed it.
 */
#include "support/baresessionbus.h"

#include "support/childprocesses.h"

#include <QFile>

BareSessionBus::~BareSessionBus()
{
    // Asks politely first and kills after three seconds, so the process is gone before its
    // QProcess member is destroyed.
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(3000)) {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
}

bool BareSessionBus::start()
{
    QFile config(m_dir.filePath("bus.conf"));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>)");
    config.close();
    // Must precede start(), since it works through the child process modifier.
    endWithTest(m_daemon);
    // Without forking, the daemon stays the process that QProcess controls.
    m_daemon.start("dbus-daemon", {"--config-file=" + config.fileName(), "--nofork", "--print-address"});
    if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000))
        return false;
    m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    return !m_address.isEmpty();
}
