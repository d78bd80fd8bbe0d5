#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

class QProcess;

// Children of this test process that are zombies (exited, never reaped).
int zombieChildren();

// A process as /proc shows it. The pid with its start time names one process for
// good: a pid alone may be handed to another once its process is gone.
struct ProcessEntry
{
    qint64 pid = 0;
    qint64 parent = 0;
    quint64 startTime = 0;
    char state = 0;
    QByteArray name;
};

std::optional<ProcessEntry> processEntry(qint64 pid);
// Every process below `pid`, however deep.
QList<ProcessEntry> descendantsOf(qint64 pid);
// Whether the process that `entry` was taken from still runs (a zombie has ended).
bool stillRuns(const ProcessEntry &entry);

// The reader processes (tidalbyte-reader) below this test process that still run.
QList<ProcessEntry> runningReaders();

// Makes the kernel kill `process` with SIGKILL as soon as this test process is
// gone, however it goes: a failed check, an abort, QtTest's function timeout or
// a SIGKILL from CTest or a person. Call before starting it, from the thread
// that starts it and outlives it (the signal follows the starting thread).
void endWithTest(QProcess &process);

// Gives a helper pipes of its own in place of the test's output, which CTest reads
// until the last process holding it is gone. What it writes on standard error is
// passed on to the test's as it comes; its standard output is dropped.
void keepOffTestOutput(QProcess &process);
