/*
 * Runs gnome-keyring-daemon as a child process whose data lies in a temporary folder, and counts
 * it as started once its name is registered on the session bus. Destruction goes through the same
 * stop() as an explicit call, so stopping twice, or without a start, does nothing.
 */
#include "support/testkeyring.h"

#include "support/childprocesses.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

TestKeyring::~TestKeyring()
{
    stop();
}

bool TestKeyring::start(QString *error)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", m_home.filePath("data")); // the keyring file lives here
    m_daemon.setProcessEnvironment(env);
    keepOffTestOutput(m_daemon);
    endWithTest(m_daemon);
    m_daemon.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
    if (!m_daemon.waitForStarted()) {
        if (error)
            *error = "gnome-keyring-daemon is missing (scripts/setup installs it)";
        return false;
    }
    // --unlock reads the login keyring's password from standard input and creates the keyring.
    m_daemon.write("test-password");
    // The daemon takes the password up to the end of its input, so the channel has to close before
    // it can go on.
    m_daemon.closeWriteChannel();
    const bool up = QTest::qWaitFor(
        []() {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.secrets").value();
        },
        15000);
    // After a timeout the process may still be running; stop() or the destructor ends it.
    if (!up && error)
        *error = "gnome-keyring-daemon did not take org.freedesktop.secrets";
    return up;
}

void TestKeyring::stop()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000)) {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
}
