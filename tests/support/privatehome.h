#pragma once

#include <QTemporaryDir>

// A home and settings folder of this test process alone. Tests run in
// parallel with one shared sandbox home (scripts/test); a test that deletes
// the debug log or writes settings other tests read takes one of these.
// Create it before the first use of Defaults::shared().
class PrivateHome
{
public:
    PrivateHome();
    ~PrivateHome();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
    QByteArray m_previousConfig;
    QByteArray m_previousState;
};
