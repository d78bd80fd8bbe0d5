#pragma once

#include <QByteArray>
#include <QProcess>

// A session bus of this test process alone. Tests run in parallel inside one
// `dbus-run-session`, so two tests that both mock a well-known name
// (org.freedesktop.Notifications, …) would take it from each other. Create one
// before the first use of QDBusConnection::sessionBus(): it points
// DBUS_SESSION_BUS_ADDRESS at a private daemon, which mocks started later inherit.
class PrivateSessionBus
{
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    bool isRunning() const { return !m_address.isEmpty(); }

private:
    QProcess m_daemon;
    QByteArray m_address;
    QByteArray m_previous;
};

// QTEST_GUILESS_MAIN with a private session bus around the test object.
#define TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestObject)                                                               \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        PrivateSessionBus bus;                                                                                         \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
