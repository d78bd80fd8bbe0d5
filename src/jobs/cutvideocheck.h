#pragma once

#include "core/failure.h"
#include "platform/mediainfo.h"

#include <QString>

#include <optional>

class Job;

// A video, a GIF made from a video, or the sound taken from one, measured against
// what its input says it lasts. ffmpeg reads a cut file up to where its data ends,
// writes what it read and exits with 0, so the short output would pass for the
// whole. A failure needs both signs: an output clearly shorter than the input's
// stated length (or the trim window), and ffmpeg's word that it could not read the
// input. A whole file's stated length is often loose (variable frame rates,
// transport streams, WebM written live, sound longer than the picture), and such
// files come without read errors.
class CutVideoCheck
{
public:
    // The failure of the job whose output was just written, or nothing. Blocking:
    // reads the output's packets when the tool reported read errors.
    static std::optional<Failure>
    failure(const Job &job, const std::optional<MediaInfo> &inputInfo, const QString &output, bool readErrors);

    // Whether `held` seconds fall clearly short of `expected`: beyond what frame
    // rates, encoder delays and container rounding take or add.
    static bool isClearlyShort(double held, double expected);
};
