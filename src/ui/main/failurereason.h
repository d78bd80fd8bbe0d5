#pragma once

#include <QString>

// A failed job's reason in words a user without the tools' vocabulary reads:
// the job's own failure text names programs, exit codes and settings.
class FailureReason
{
public:
    static QString plainWords(const QString &failureText);
    // Whether the text says the user stopped the job rather than that it failed.
    static bool isCancellation(const QString &failureText);
};
