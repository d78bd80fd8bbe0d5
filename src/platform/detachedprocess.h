#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A program started to live on after this process: in a session of its own, with
// the standard output and error this process was given (never the debug log's
// pipes, which end with us) and SIGPIPE at its default, nothing of ours inherited
// but the environment and the working folder. Meant for a process about to end:
// the program stays its child, reaped by whoever inherits it.
class DetachedProcess
{
public:
    // Its process id, or nothing when it could not be started.
    static std::optional<qint64> start(const QString &program, const QStringList &arguments);
};
