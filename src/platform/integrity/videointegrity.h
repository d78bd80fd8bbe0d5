#pragma once

#include "platform/integrity/videocut.h"

#include <QString>

#include <functional>
#include <optional>

// Whether a video file holds everything its container says it holds, read from
// the container's own structure in process: a cut download or copy is known
// before any tool reads it, whatever the tool would make of it. Each container
// has its reader; a file of any other kind, or one whose structure makes no
// sense to its reader, is left to the tools. Blocking: reads headers only.
class VideoIntegrity
{
public:
    // What the file lacks, or nothing when it is whole or not ours to judge.
    static std::optional<VideoCut> check(const QString &path);

    struct Outcome
    {
        std::optional<VideoCut> cut;
        bool cancelled = false; // stopped before it knew: `cut` tells nothing then
        qint64 bytesRead = 0; // read from the file
    };

    // The same, asking `cancelled` between the elements it reads: a file of
    // millions of them stops within a window of them.
    static Outcome checkCancellable(const QString &path, const std::function<bool()> &cancelled);
};
