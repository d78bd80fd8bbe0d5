#pragma once

#include <optional>

// What a video's container says it lacks: where the data that is there ends, and
// the length the container states. Either may be unknown (a file written live
// states no length; a file cut before its index says nothing of its time).
struct VideoCut
{
    std::optional<double> dataEndSeconds;
    std::optional<double> statedSeconds;
};
