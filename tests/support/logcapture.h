#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class DebugLog;

// The program's own log, kept in a folder of the test while it lives: what this
// process writes to its standard output and error meanwhile lands in it, as in
// the running program.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    bool isActive() const;
    // Ends the log and gives its lines that contain `text`, each without its time.
    QStringList linesContaining(const QString &text);

private:
    QTemporaryDir m_state;
    QByteArray m_previousState;
    std::unique_ptr<DebugLog> m_log;
};
