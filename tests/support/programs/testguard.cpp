// Runs one test command and, once it ends, ends everything it started that is
// still running. CTest reads a test's output until the last writer closes it:
// a helper left running (a mock, a bus daemon, a tool's orphan) would keep
// CTest waiting for as long as it lives, long after the test itself is gone.
//
// The guard is a child subreaper, so whatever the test starts stays below it
// even when its parent dies or it daemonises, and it can find all of it. It
// also ends the test when CTest goes away.
//
// usage: testguard command [argument…]

#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

struct Process
{
    pid_t pid;
    pid_t parent;
    std::string name;
};

bool readStat(pid_t pid, Process &process)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE *file = std::fopen(path, "re");
    if (!file)
        return false;
    char text[1024];
    const size_t size = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[size] = '\0';
    // "pid (name) state ppid …"; the name may hold spaces and parentheses.
    char *open = std::strchr(text, '(');
    char *close = std::strrchr(text, ')');
    if (!open || !close || close < open)
        return false;
    char state = 0;
    int parent = 0;
    if (std::sscanf(close + 1, " %c %d", &state, &parent) != 2 || state == 'Z')
        return false;
    process = Process {pid, pid_t(parent), std::string(open + 1, close)};
    return true;
}

// Every live process below this one.
std::vector<Process> descendants()
{
    std::unordered_map<pid_t, std::vector<Process>> children;
    if (DIR *proc = ::opendir("/proc")) {
        while (const dirent *entry = ::readdir(proc)) {
            char *end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            Process process;
            if (pid > 0 && *end == '\0' && readStat(pid_t(pid), process))
                children[process.parent].push_back(process);
        }
        ::closedir(proc);
    }
    std::vector<Process> found;
    std::vector<pid_t> pending {::getpid()};
    while (!pending.empty()) {
        const pid_t parent = pending.back();
        pending.pop_back();
        for (const Process &child : children[parent]) {
            found.push_back(child);
            pending.push_back(child.pid);
        }
    }
    return found;
}

void reapAll(pid_t test, int *testStatus)
{
    int status = 0;
    pid_t pid;
    while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0) {
        if (pid == test && testStatus)
            *testStatus = status;
    }
}

// Kills every process below this one and waits until none is left. As the
// subreaper, the guard inherits the children of each one it kills, so rounds
// repeat until waitpid finds no child at all.
void endAll(pid_t test, int *testStatus)
{
    std::vector<std::string> named;
    while (true) {
        for (const Process &process : descendants()) {
            if (::kill(process.pid, SIGKILL) == 0 && process.pid != test)
                named.push_back(process.name + " (" + std::to_string(process.pid) + ")");
        }
        reapAll(test, testStatus);
        siginfo_t info {};
        if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD)
            break;
        const timespec pause {0, 5 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    if (named.empty())
        return;
    std::string list;
    for (const std::string &name : named)
        list += (list.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "testguard: ended what the test left running: %s\n", list.c_str());
}

int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    const int signal = WTERMSIG(status);
    std::fprintf(stderr, "testguard: the test ended on signal %d (%s)\n", signal, ::strsignal(signal));
    return 128 + signal;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: testguard command [argument…]\n");
        return 2;
    }
    const pid_t runner = ::getppid();
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    // When the runner goes (CTest killed or stopped), the test goes with it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != runner)
        return 1;

    // Its words about the end must not end it before it has cleaned up, when no one reads them any more.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        sigaddset(&handled, signal);
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &handled, &previous);
    const int signals = ::signalfd(-1, &handled, SFD_CLOEXEC);
    if (signals < 0) {
        std::perror("testguard: signalfd");
        return 1;
    }

    const pid_t test = ::fork();
    if (test < 0) {
        std::perror("testguard: fork");
        return 1;
    }
    if (test == 0) {
        ::sigprocmask(SIG_SETMASK, &previous, nullptr);
        std::signal(SIGPIPE, SIG_DFL);
        ::execvp(argv[1], argv + 1);
        std::fprintf(stderr, "testguard: cannot run %s: %s\n", argv[1], std::strerror(errno));
        ::_exit(127);
    }

    int testStatus = -1;
    while (testStatus == -1) {
        signalfd_siginfo info;
        if (::read(signals, &info, sizeof info) != ssize_t(sizeof info)) {
            if (errno == EINTR)
                continue;
            std::perror("testguard: read");
            testStatus = W_EXITCODE(1, 0);
            break;
        }
        if (info.ssi_signo == SIGCHLD) {
            // One SIGCHLD may stand for several children; orphans of the test are reaped here too.
            reapAll(test, &testStatus);
            continue;
        }
        std::fprintf(stderr, "testguard: %s, ending the test\n", ::strsignal(int(info.ssi_signo)));
        endAll(test, &testStatus);
        return 128 + int(info.ssi_signo);
    }
    endAll(test, nullptr);
    return exitCodeOf(testStatus);
}
