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
};
