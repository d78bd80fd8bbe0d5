#pragma once

#include <QString>

// Why the reader process ended a request without an answer: the request's
// file is named so that a caller can tell it from the next file's.
struct ReaderStop
{
    enum class Reason {
        crashed, // it died or aborted inside a library
        timeLimit, // it used up its processor time
        memoryLimit, // it asked for more memory than it may have
        cancelled, // the caller's cancel ended it
    };

    Reason reason = Reason::crashed;
    QString path;
    qint64 memoryLimitBytes = 0; // the limit it ran under, for memoryLimit
    int processorSeconds = 0; // the limit it ran under, for timeLimit

    // What the user is told, naming the file by its name only.
    QString text() const;
};
