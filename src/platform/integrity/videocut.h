#pragma once

#include <optional>

// What a video's container says it lacks: which part of its structure the file
// ends in, where the data that is there ends, and the length the container
// states. Either time may be unknown (a file written live states no length; a
// file cut before its index says nothing of its time).
struct VideoCut
{
    enum class Missing {
        index, // the index (MP4's 'moov', Matroska's cues), or samples it places past the end
        tags, // Matroska's tags, after its last cluster
        section, // a box, chunk or element that runs past the end of the file
        packet, // a transport stream's last packet
        pack, // a program stream's last pack
        cluster, // Matroska's last cluster
        fragments, // fragments a fragmented MP4 lists
        frames, // frames an AVI's header counts
        tag, // Flash Video's last tag
        size, // bytes of the size the file states
        dataPackets, // data packets an ASF file counts
    };

    Missing missing = Missing::section;
    std::optional<double> dataEndSeconds;
    std::optional<double> statedSeconds;
};
