/*
 * Points XDG_STATE_HOME at a temporary folder while a debug log lives, then reads the log file
 * back and restores the variable.
 */
#include "support/logcapture.h"

#include "platform/debuglog.h"

#include <QFile>

LogCapture::LogCapture()
    : m_previousState(qgetenv("XDG_STATE_HOME"))
{
    qputenv("XDG_STATE_HOME", m_state.path().toLocal8Bit());
    m_log = std::make_unique<DebugLog>();
}

LogCapture::~LogCapture()
{
    m_log.reset();
    // A null value means the variable was not set before, so it is removed, not set to empty.
    if (m_previousState.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", m_previousState);
}

bool LogCapture::isActive() const
{
    return m_log && m_log->isActive();
}

QStringList LogCapture::linesContaining(const QString &text)
{
    // Its end writes out what is still on the way.
    m_log.reset();
    QFile file(m_state.filePath("tidalbyte/tidalbyte.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList found;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.contains(text))
            found << line.section(QLatin1Char(' '), 1).trimmed(); // after the time
    }
    return found;
}
