/*
 * Turns MediaInfo and its nested results into QDataStream bytes and back, field by field, with no
 * tag or version number in between. Each writer and its reader must therefore name the same fields
 * in the same order and widths, or everything after the mismatch is misread. None of the operators
 * checks the stream's status, so the caller must do that before using what was read.
 */
#include "platform/mediainfostream.h"

namespace {

// The value follows the flag even when there is none: an empty optional double goes out as false,
// 0.0, so the field count never varies.
template<typename Value> void writeOptional(QDataStream &stream, const std::optional<Value> &value)
{
    stream << value.has_value() << value.value_or(Value {});
}

template<typename Value> void readOptional(QDataStream &stream, std::optional<Value> &value)
{
    // Both parts are consumed whatever the flag says, which keeps the next field aligned; false,
    // 0.0 becomes nullopt, while true, 0.0 stays a known zero.
    bool known = false;
    Value held {};
    stream >> known >> held;
    value = known ? std::optional<Value>(held) : std::nullopt;
}

} // namespace

QDataStream &operator<<(QDataStream &stream, const MediaInfo::AudioTrack &track)
{
    return stream << track.codecTag << track.codecName << track.byteSize << qint32(track.channels)
                  << track.channelOrderUnknown << track.speakers << track.isDefault << track.language << track.title;
}

QDataStream &operator>>(QDataStream &stream, MediaInfo::AudioTrack &track)
{
    // Matches the qint32 cast in the writer.
    qint32 channels = 0;
    stream >> track.codecTag >> track.codecName >> track.byteSize >> channels >> track.channelOrderUnknown
        >> track.speakers >> track.isDefault >> track.language >> track.title;
    track.channels = channels;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const MediaInfo &info)
{
    stream << info.formatName << info.durationSeconds << info.hasVideo << info.videoSize;
    writeOptional(stream, info.frameRate);
    writeOptional(stream, info.timestampRate);
    // The list writes its length, then each track through the AudioTrack operator above.
    return stream << info.videoCodecName << info.videoHasAlpha << qint32(info.rotationDegrees) << info.audioTracks;
}

QDataStream &operator>>(QDataStream &stream, MediaInfo &info)
{
    stream >> info.formatName >> info.durationSeconds >> info.hasVideo >> info.videoSize;
    readOptional(stream, info.frameRate);
    readOptional(stream, info.timestampRate);
    qint32 rotation = 0;
    stream >> info.videoCodecName >> info.videoHasAlpha >> rotation >> info.audioTracks;
    info.rotationDegrees = rotation;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const MediaInfo::IndexReach &reach)
{
    writeOptional(stream, reach.firstSampleBeyond);
    writeOptional(stream, reach.statedSeconds);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, MediaInfo::IndexReach &reach)
{
    readOptional(stream, reach.firstSampleBeyond);
    readOptional(stream, reach.statedSeconds);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const MediaInfo::TrackSpan &span)
{
    return stream << span.seconds << span.packetSeconds;
}

QDataStream &operator>>(QDataStream &stream, MediaInfo::TrackSpan &span)
{
    return stream >> span.seconds >> span.packetSeconds;
}
