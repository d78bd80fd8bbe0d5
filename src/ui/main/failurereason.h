#pragma once

#include "core/failure.h"

#include <QString>

// A failed job's reason in words a user without the tools' vocabulary reads:
// the job's own failure text names programs, exit codes and settings, and is in
// the language of the moment it was made.
class FailureReason
{
public:
    // The sentence for the kind, in the program's current language.
    static QString plainWords(FailureKind kind);
    // The line a list shows for a failed file: the first line of its own reason, as
    // the log has it, or the sentence for its kind where it has none.
    static QString ownLine(const Failure &failure);
    // What "Details" adds to that line: the sentence for the kind, then the
    // reason's further lines (a tool's last words); empty where there is nothing more.
    static QString details(const Failure &failure);
};
