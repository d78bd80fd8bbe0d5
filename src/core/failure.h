#pragma once

#include <QString>

// What kind of thing went wrong with a job, settled where it went wrong. The
// text is in the language of the moment it was made and names programs and
// exit codes; views tell the user what happened from the kind alone.
enum class FailureKind {
    other, // nothing more specific is known
    missingInput,
    unsupported,
    missingTool, // not installed, or its path setting does not name it
    damaged, // the input cannot be read as what it claims to be
    empty, // the input has no bytes at all
    crashed,
    stalled,
    pagesLost,
    cutShort, // the tool's result holds less than its whole input
    notSaved,
    protectedBook,
    needsPassword, // whole, but locked for reading
    noAudio,
    transparency, // the output format cannot keep it
    cancelled,
    noPermission, // this user may not read the input
    notAFile, // a folder, FIFO, socket or device under the input's name
    noPicture, // streams stated and no picture among them, for a route that needs one
    tooLarge, // the work would need, or took, more memory than it may have
};

// Why a job failed: its kind, and the text shown verbatim as the detail.
struct Failure
{
    FailureKind kind = FailureKind::other;
    QString text;

    bool operator==(const Failure &) const = default;
};
