#pragma once

#include <QProcess>
#include <QTemporaryDir>

// A real Secret Service (gnome-keyring-daemon) with an unlocked login keyring
// of its own, on the current session bus. Use it with a PrivateSessionBus so
// that tests running in parallel never share one keyring.
class TestKeyring
{
public:
    TestKeyring() = default;
    ~TestKeyring();

    // Starts the daemon and waits until org.freedesktop.secrets answers.
    bool start(QString *error = nullptr);
    void stop();

private:
    QProcess m_daemon;
    QTemporaryDir m_home;
};
