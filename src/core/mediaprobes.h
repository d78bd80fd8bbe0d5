#pragma once

#include "platform/mediainfo.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// Questions about a video or audio file. Each asks libavformat in process first;
// the audio check, the duration and the pixel size fall back to ffmpeg's report
// on standard error (the "ffmpegPath" setting), and the audio byte size to an
// estimate from the duration. They block: call them off the UI thread.
// Every ffmpeg fallback is bounded by fallbackTimeoutMs and always reaped.
// The forms that take a MediaInfo answer from that probe of the same file (a
// job reads one per attempt) and fall back as the others do when it is absent.
class MediaProbes
{
public:
    static double mediaDuration(const QString &path, const std::optional<MediaInfo> &info);
    static std::optional<QSizeF> videoSize(const QString &path, const std::optional<MediaInfo> &info);
    static qint64 audioTrackByteSize(const QString &path, const std::optional<MediaInfo> &info);
    static QStringList audioStreamMaps(const std::optional<MediaInfo> &info, const QString &outputPath);
    // Whether the input's sound is of a kind whose times ffmpeg's reader
    // misplaces while its samples come whole: its length is counted in samples.
    static bool hasMisplacedSoundTimes(const std::optional<MediaInfo> &info);

    static bool hasAudioTrack(const QString &path);
    // Seconds; 0 when no duration was found.
    static double mediaDuration(const QString &path);
    // Pixel size as stored (no rotation applied). Nothing and *error set when the
    // ffmpeg fallback could not start; nothing alone when no size was found.
    static std::optional<QSizeF> videoSize(const QString &path, QString *error = nullptr);
    // Nothing and *error set when the file cannot be read.
    static std::optional<int> audioTrackCount(const QString &path, QString *error = nullptr);
    // Bytes of audio; 0 when no size was found.
    static qint64 audioTrackByteSize(const QString &path);
    // Nothing when there is no video track, or (with *error set) when the file cannot be read.
    static std::optional<float> videoFrameRate(const QString &path, QString *error = nullptr);
    // The "-map" selectors that carry the input's audio into the output.
    static QStringList audioStreamMaps(const QString &inputPath, const QString &outputPath);
    // An upright frame at `seconds` (0 without one), full size; null on failure.
    static QImage videoThumbnail(const QString &path, std::optional<double> seconds = std::nullopt);

    static void setFallbackTimeoutMs(int ms);
    static int fallbackTimeoutMs();

private:
    static std::optional<QSizeF> videoSize(const QString &path, const std::optional<MediaInfo> &info, QString *error);
};
