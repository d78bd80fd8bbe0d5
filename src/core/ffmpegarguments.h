#pragma once

#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/settingsoptions.h"
#include "core/videoquality.h"
#include "platform/mediainfo.h"

#include <QString>
#include <QStringList>

#include <optional>

// The pieces of an ffmpeg command line that need arithmetic or a question to
// ffmpeg itself. Bit rates are kilobits of 1,024 bits per second.
class FFmpegArguments
{
public:
    struct RateControl
    {
        QStringList arguments;
        std::optional<QString> audioBitrate; // only beside a computed video bit rate

        bool operator==(const RateControl &) const = default;
    };

    static RateControl rateControlArguments(const VideoQuality &quality,
                                            std::optional<qint64> audioSize,
                                            std::optional<qint64> inputFileSize,
                                            double targetFileSize,
                                            double duration,
                                            Codec codec);
    static std::optional<QString> audioBitrateText(std::optional<qint64> audioSize, double audioKbits, double duration);

    // "-filter:v" and one expression, or nothing when the video needs no scaling.
    static std::optional<QStringList>
    videoScaleFilterArguments(VideoDimension dimension, qint64 value, double width, double height);
    // "-vf" and "scale=W:H" with the unrounded target size; returned even when nothing changes.
    static QStringList imageScaleFilterArguments(ImageSize imageSize, qint64 value, double width, double height);

    // For sound that is encoded: "-ac:a:K" and its count for each output track K
    // made of an input track (`tracks`, indexes into info's sound tracks, in the
    // output's order) that states its count of channels without their order.
    static QStringList channelOrderArguments(const std::optional<MediaInfo> &info, const QList<int> &tracks);
    // For sound encoded with AAC: those, and for each output track K (as above)
    // of more than two channels, "-ch_layout:a:K" and a layout that AAC outputs
    // are known by, into which its speakers fit.
    static QStringList aacChannelArguments(const std::optional<MediaInfo> &info, const QList<int> &tracks);
    // For sound encoded with libopus: for each output track K (as above) whose
    // layout libopus refuses, "-ch_layout:a:K" and one it takes, and beyond two
    // channels "-mapping_family:a:K 1", its surround coding.
    static QStringList opusChannelArguments(const std::optional<MediaInfo> &info, const QList<int> &tracks);
    // For a track encoded with `encoder`: a "channelmap" or "pan" filter that puts each of its
    // channels on a speaker of its own (a back centre on both backs) in a layout
    // the encoder's outputs are known by, so that nothing is mixed into another
    // speaker; nothing where the track goes as it comes (one or two channels of
    // the usual layout, a bare count, more than a layout names, an encoder of no
    // known layouts).
    static std::optional<QString> channelPlacement(const MediaInfo::AudioTrack &track, const QString &encoder);
    // The most channels a track encoded with `encoder` holds; 0 where there is no such bound.
    static int maxChannels(const QString &encoder);
    // The input sound track ffmpeg takes into an output that maps none: the one of
    // most channels, one marked to play first ahead; 0 when the input states none.
    static int soundTrackTakenByDefault(const MediaInfo &info);

    // Whether the ffmpeg at the path lists the encoder. Runs ffmpeg once per path.
    static bool isFFmpegEncoderAvailable(const QString &encoder, const QString &ffmpegPath);
};
