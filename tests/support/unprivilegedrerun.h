#pragma once

#include <QString>

// The superuser opens every file, so a check of what becomes of a file closed
// to its user proves nothing when the tests run as root, as CI runs them. Such
// a row runs again, from a copy of this test program, as the unprivileged user
// "nobody" through setpriv, in a sandbox of that user's own (home, settings,
// data, state, runtime and temporary folders, and a session bus of its own).
class UnprivilegedRerun
{
public:
    struct Result
    {
        bool passed = false; // the row ran to its end and passed
        QString output; // what the run printed, for a failure's message
    };

    static constexpr unsigned nobody = 65534;

    // Runs `function` of this test program with the current data row. Blocking.
    static Result ofCurrentRow(const char *function);
};
