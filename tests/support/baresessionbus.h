#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A session bus on which no service can be started on demand: no Secret
// Service, no portal, nothing but what a test puts there. Its address is for
// child processes (a process keeps its first bus connection).
class BareSessionBus
{
public:
    BareSessionBus() = default;
    ~BareSessionBus();

    bool start();
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};
