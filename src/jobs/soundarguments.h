#pragma once

#include "platform/mediainfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The sound of one ffmpeg output, written by the same rules on every route:
// the input's tracks in their order, each copied or encoded with the encoder
// chosen for the output's container, each channel on a speaker of its own
// (never mixed into another), its language and title kept, cut at the trim by
// the times of its samples where the reader misplaces its packets'.
class SoundArguments
{
public:
    struct Request
    {
        // The input's sound tracks that go into the output, in its order.
        QList<int> tracks;
        // The encoder; empty copies the tracks as they stand.
        QString encoder;
        QStringList encoderOptions; // "-b:a" 128k, "-q:a" 0…
        // The most channels the output is asked for, into which ffmpeg mixes the rest (MP3's two).
        std::optional<int> mixedDownTo;
        // Seconds of the input, as ffmpeg's filters read them.
        std::optional<std::pair<QString, QString>> trim;
        // Whether the picture goes too: its map comes first.
        bool withPicture = true;
    };

    struct Result
    {
        // For the trim graph: one chain a track, "[0:a:I]…[aK]".
        QStringList graphChains;
        // The maps (of the trim graph's "[aK]" where trimmed), codecs and options
        // of each track, to follow the picture's.
        QStringList arguments;
        // Why the output cannot hold the sound as it is: the job keeps its input.
        std::optional<QString> refusal;
    };

    // The rate AAC is given for a track of `channels` where the one asked
    // ("-b:a" among the options) is short of 48 kb/s a channel; nothing for
    // another encoder, one or two channels, or enough asked.
    static std::optional<int> bitrateFor(const Request &request, int channels);

    // The track a listener takes for the sound of a file: the first marked to
    // play, else the first. 0 when the input states none.
    static int firstTrack(const std::optional<MediaInfo> &info);

    static Result make(const std::optional<MediaInfo> &info, const QString &inputName, const Request &request);

    // The input's tracks an output holds: every one, or where its container holds
    // one (FLV) the one ffmpeg would take; none of Apple's positional sound in
    // MP4. Nothing without a probe.
    static QList<int> tracksFor(const std::optional<MediaInfo> &info, const QString &outputPath);

    // The chain of filters that makes one input track into the output's: its
    // times taken from its samples where the reader misplaces them, the trim, the
    // placing of its channels. Empty where nothing is done.
    static QString chain(const std::optional<MediaInfo> &info,
                         int track,
                         const QString &encoder,
                         const std::optional<std::pair<QString, QString>> &trim);
};
