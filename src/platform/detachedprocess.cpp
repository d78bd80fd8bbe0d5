/*
 * Turns a program and its arguments into a null-terminated argv, describes the child's output,
 * signals and session to posix_spawn, and returns the new process id without waiting for the
 * child.
 */
#include "platform/detachedprocess.h"

#include "platform/debuglog.h"

#include <QFile>

#include <csignal>
#include <spawn.h>
#include <unistd.h>
#include <vector>

extern char **environ;

std::optional<qint64> DetachedProcess::start(const QString &program, const QStringList &arguments)
{
    QList<QByteArray> texts {QFile::encodeName(program)};
    for (const QString &argument : arguments)
        texts << argument.toLocal8Bit();
    // The pointers lead into the byte arrays held by texts, so texts must stay alive and unchanged
    // until posix_spawn returns.
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, DebugLog::originalOutput(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, DebugLog::originalError(), STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A signal mask and ignored signals survive an exec, hence the empty mask and the explicit
    // reset of SIGPIPE.
    sigset_t none;
    sigemptyset(&none);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    // Its own session: a terminal's hang-up or Ctrl-C meant for us does not reach it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    // posix_spawn does not search PATH, and it returns the error number directly.
    const int failed = ::posix_spawn(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return std::nullopt;
    return qint64(pid);
}
