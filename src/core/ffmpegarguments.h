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
    // How a track encoded with `encoder` is placed on the output's speakers.
    struct ChannelPlacement
    {
        // A "channelmap" or "pan" filter that puts each channel on a speaker of its
        // own, the nearest to where it stands, in a layout the encoder's outputs are
        // known by (a back centre on both backs, a side on a back); a count of
        // channels without their order in the encoder's usual layout of that count;
        // past eight, the channels in their order, for AAC followed by silent ones
        // up to the sixteen it describes. Nothing where the track goes as it comes.
        std::optional<QString> filter;
        int channels = 0; // the output's
        // False where a channel has no speaker near enough free in any of the
        // encoder's layouts (the centre fronts of 7.1(wide) in 7.1's sides).
        bool placed = true;
    };
    static ChannelPlacement placeChannels(const MediaInfo::AudioTrack &track, const QString &encoder);
    // ffmpeg's name of the layout of these speakers ("7.1(wide)"), else the speakers' names joined by "+".
    static QString layoutName(quint64 speakers);
    // The most channels a track encoded with `encoder` holds; 0 where there is no such bound.
    static int maxChannels(const QString &encoder);
    // The input sound track ffmpeg takes into an output that maps none: the one of
    // most channels, one marked to play first ahead; 0 when the input states none.
    static int soundTrackTakenByDefault(const MediaInfo &info);

    // Whether the ffmpeg at the path lists the encoder. Runs ffmpeg once per path.
    static bool isFFmpegEncoderAvailable(const QString &encoder, const QString &ffmpegPath);
};
