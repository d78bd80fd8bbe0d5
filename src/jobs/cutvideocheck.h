#pragma once

#include "core/failure.h"
#include "platform/mediainfo.h"

#include <QString>

#include <atomic>
#include <optional>

class Job;
class OutputType;

// Whether a video, a GIF made from one, or the sound taken from one can be
// trusted to hold all of its input. ffmpeg reads a cut or damaged file up to
// where it can, writes what it read and exits with 0, often without a word, so
// what it prints decides nothing. The input's container is read before the
// encode: a cut one fails at once. After the encode, the output's picture (its
// sound, for MP3) is measured against what a decoder can show of the input's.
class CutVideoCheck
{
public:
    static bool applies(const OutputType &type);

    // Before the encode: the failure of a job whose input is cut. Blocking: reads
    // the input's container headers; a cancel set meanwhile ends the read, with
    // nothing found.
    static std::optional<Failure> inputFailure(const Job &job, const std::atomic_bool *cancel = nullptr);

    // After the encode, for a job with no trim: the failure of one whose output
    // falls clearly short of its input, the input's when its data stops decoding
    // there, the tool's when it goes on. Blocking: reads both files' packets.
    // `info` is the attempt's probe of the input.
    static std::optional<Failure>
    outputFailure(const Job &job, const QString &output, const std::optional<MediaInfo> &info);

    // Whether `held` seconds fall clearly short of `expected`: by more than two
    // frames (or packets) of `frameSeconds` or 1 %, whichever is more.
    static bool isClearlyShort(double held, double expected, double frameSeconds);
};
