#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

// What libavformat reads from a media file's headers, in the reader process
// where there is one (ReaderClient), otherwise in process. Opening is
// bounded in time and refuses anything but a regular file, so a FIFO named
// "clip.mp4" or a stalled read cannot hold the calling thread.
class MediaInfo
{
public:
    struct AudioTrack
    {
        quint32 codecTag = 0; // the container's four-character code, 0 when it has none
        QString codecName;
        qint64 byteSize = 0; // bytes of sample data; 0 when the container does not say
        int channels = 0; // 0 when the headers do not say
        bool channelOrderUnknown = false; // decoded as a count of channels only, no layout (Speex)
        quint64 speakers = 0; // the layout's speakers as libavutil's AV_CH_* bits; 0 when it names none
        bool isDefault = false; // marked as the track to play
        QString language; // the container's tag ("eng"), empty when it states none
        QString title;
    };

    static constexpr int DefaultTimeoutMs = 10000;

    // headers: skip decoding frames when the container's header tells everything
    // (a few milliseconds less per file); the pixel format, and with it
    // videoHasAlpha, may then stay unknown.
    enum class Detail { full, headers };

    // Reads the file's headers. Without a result, *error holds why.
    static std::optional<MediaInfo>
    read(const QString &path, QString *error = nullptr, int timeoutMs = DefaultTimeoutMs);
    static std::optional<MediaInfo>
    read(const QString &path, Detail detail, QString *error = nullptr, int timeoutMs = DefaultTimeoutMs);

    // One upright frame at `seconds` (the first frame at or after it), full size.
    static QImage
    frameAt(const QString &path, double seconds, QString *error = nullptr, int timeoutMs = DefaultTimeoutMs);

    // What a container's index, read from its header alone, says of the file's
    // first `end` bytes: the earliest time (from the file's first sample) of a
    // sample it places at or past `end`, and the longest length a track states.
    // Only containers that index every sample in their header (MP4, MOV) answer
    // with anything beyond. Nothing, with *error set, when the header cannot be read.
    // `readUpTo` (where set) ends what libavformat is shown of the file: it walks
    // every top-level box to the end, and padding after the last that matters
    // may be millions of them. `cancelled` ends the read early, answering nothing.
    struct IndexReach
    {
        std::optional<double> firstSampleBeyond;
        std::optional<double> statedSeconds;
    };
    static std::optional<IndexReach> indexReach(const QString &path,
                                                qint64 end,
                                                QString *error = nullptr,
                                                int timeoutMs = DefaultTimeoutMs,
                                                std::optional<qint64> readUpTo = std::nullopt,
                                                const std::function<bool()> &cancelled = {});

    // The span of one kind of track over its packets, read without decoding: from
    // the first key frame on (what a decoder can show) to the end of the last
    // packet, and the mean seconds a packet lasts. What the data holds, where the
    // header may state something else or nothing (a GIF). The track is the one
    // ffmpeg takes by default: the first picture that is not a cover, the sound it
    // prefers. A track whose index lists every packet is read at its two ends only,
    // the packets between counted from the index. Nothing, with *error set, when
    // there is none or the file cannot be read.
    enum class Track { picture, sound };
    struct TrackSpan
    {
        double seconds = 0;
        double packetSeconds = 0;
    };
    static std::optional<TrackSpan>
    trackSpan(const QString &path, Track track, QString *error = nullptr, int timeoutMs = DefaultTimeoutMs);

    // The span of the sound track ffmpeg takes, counted in its decoded samples,
    // and the mean seconds a decoded frame lasts: the length of sound whose
    // container misplaces its times. Nothing, with *error set, when there is no
    // sound or it cannot be decoded.
    static std::optional<TrackSpan>
    decodedSoundSpan(const QString &path, QString *error = nullptr, int timeoutMs = DefaultTimeoutMs);

    // Whether the track's data decodes to a frame (of picture or sound) more than
    // `seconds` after the track's start: what is there past a point, read by the
    // decoder rather than counted from the packets. Nothing, with *error set, when
    // the file or its decoder cannot be opened.
    static std::optional<bool> decodesBeyond(
        const QString &path, Track track, double seconds, QString *error = nullptr, int timeoutMs = DefaultTimeoutMs);

    // Four-character code as stored in containers ('apac' → 0x63617061).
    static constexpr quint32 fourCC(char a, char b, char c, char d)
    {
        return quint32(quint8(a)) | quint32(quint8(b)) << 8 | quint32(quint8(c)) << 16 | quint32(quint8(d)) << 24;
    }

    QString formatName;
    double durationSeconds = 0; // 0 when the file states none
    bool hasVideo = false;
    QSizeF videoSize; // as stored, before any rotation
    std::optional<float> frameRate;
    // The rate on which every frame's time falls (the least common multiple of
    // the rates in the track), where frameRate is the mean.
    std::optional<double> timestampRate;
    QString videoCodecName; // ffmpeg's name ("vp9", "h264")
    bool videoHasAlpha = false; // from a full read only
    int rotationDegrees = 0; // clockwise turn a player applies
    QList<AudioTrack> audioTracks;
};
