/*
 * Answers questions about a media file from a MediaInfo probe and, for some of them, from the text
 * that ffmpeg prints about its input. The path forms of the duration, pixel size and audio size
 * read the probe once and pass it to the form that takes a MediaInfo, where the choice of a
 * fallback is made. runFallback is the single way to ffmpeg: it keeps apart a failed start, output
 * that is not UTF-8 and a readable report, and its callers search that report. Problems are mostly
 * printed as warnings, while the return value falls back to 0, false or nothing.
 */
#include "core/mediaprobes.h"

#include "core/bytecountformatter.h"
#include "core/filehelpers.h"
#include "core/processrunner.h"
#include "core/toolpaths.h"
#include "platform/defaults.h"
#include "platform/mediainfo.h"
#include "platform/playlistsniffer.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

// Atomic, because probes run off the UI thread while the limit may be set from another one. A new
// value counts for fallbacks that start later.
std::atomic_int s_fallbackTimeoutMs {60000};

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    // Flushed at once, since standard output is buffered when it goes to a pipe or a file.
    std::fflush(stdout);
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// How far a fallback got: started or not, and the decoded text of standard error.
struct FallbackReport
{
    bool started = false;
    std::optional<QString> text; // nothing when the bytes were not UTF-8
    QString startError;
};

// The extra arguments follow the input, so ffmpeg takes them as output options. Without any there
// is no output: ffmpeg describes the input and exits with an error, which is not treated as a
// failure here.
FallbackReport runFallback(const QString &path, const QStringList &extraArguments)
{
    FallbackReport report;
    // Only a regular file is read: ffmpeg would wait on a FIFO for a writer, or
    // read a device for ever, until the timeout. Nothing is in it to report.
    // Nor a playlist, whose demuxer would read what it names.
    if (!QFileInfo(path).isFile() || PlaylistSniffer::isPlaylist(path)) {
        // Reported as started with an empty text, so that callers find nothing in it instead of
        // announcing a failed launch.
        report.started = true;
        report.text = QString();
        return report;
    }
    const QString ffmpeg = ToolPaths::ffmpeg(Defaults::shared());
    // The whitelist has to stand before "-i" to apply to the input. It keeps a file that refers to
    // other resources from making ffmpeg open network addresses.
    QStringList arguments {QStringLiteral("-protocol_whitelist"), QStringLiteral("file"), QStringLiteral("-i"), path};
    arguments += extraArguments;
    ProcessRunner::Options options;
    options.timeoutMs = MediaProbes::fallbackTimeoutMs();
    const ProcessRunner::Result result = ProcessRunner::run(ffmpeg, arguments, options);
    if (result.outcome == ProcessRunner::Outcome::failedToStart) {
        report.startError = result.errorText;
        return report;
    }
    // A run that timed out counts as started too: whatever standard error holds by then is still
    // decoded, and the lines about the input come early in it.
    report.started = true;
    if (result.outcome == ProcessRunner::Outcome::timedOut)
        say(QStringLiteral("Warning: FFmpeg did not answer about %1 within %2 s")
                .arg(fileName(path))
                .arg(options.timeoutMs / 1000.0));
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(result.standardError);
    if (decoder.hasError())
        return report;
    report.text = text;
    return report;
}

// Goes by the name alone, in upper or lower case.
bool isTransportStream(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension == QLatin1String("ts") || extension == QLatin1String("mts");
}

} // namespace

void MediaProbes::setFallbackTimeoutMs(int ms)
{
    s_fallbackTimeoutMs = ms;
}

int MediaProbes::fallbackTimeoutMs()
{
    return s_fallbackTimeoutMs;
}

bool MediaProbes::hasAudioTrack(const QString &path)
{
    // A probe that could be read is final, even when it lists no audio; ffmpeg is asked only when
    // the probe failed.
    if (const auto info = MediaInfo::read(path, MediaInfo::Detail::headers))
        return !info->audioTracks.isEmpty();

    // The null output decodes the input and throws the result away, so no file is written. On a
    // long file this can take until the timeout.
    const FallbackReport report = runFallback(
        path, {QStringLiteral("-hide_banner"), QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    if (!report.started) {
        say(QStringLiteral("Warning: Failed to launch FFmpeg process for audio detection"));
        return false;
    }
    if (!report.text) {
        say(QStringLiteral("Warning: Could not read FFmpeg output for audio detection"));
        return false;
    }
    const bool found = report.text->contains(QLatin1String("Stream")) && report.text->contains(QLatin1String("Audio:"));
    return found;
}

double MediaProbes::mediaDuration(const QString &path)
{
    QString error;
    const std::optional<MediaInfo> info = MediaInfo::read(path, MediaInfo::Detail::headers, &error);
    if (!info)
        say(QStringLiteral("Warning: AVURLAsset failed to load duration: %1").arg(error));
    return mediaDuration(path, info);
}

double MediaProbes::mediaDuration(const QString &path, const std::optional<MediaInfo> &info)
{
    const double seconds = info ? info->durationSeconds : 0;
    // The probe's length stands unless it is 0 or the name is that of a transport stream. In those
    // cases ffmpeg's report alone decides.
    if (seconds != 0 && !isTransportStream(path))
        return seconds;

    const FallbackReport report = runFallback(path, {QStringLiteral("-hide_banner")});
    if (!report.started) {
        say(QStringLiteral("Error: Failed to launch FFmpeg process."));
        return 0;
    }
    if (!report.text) {
        say(QStringLiteral("Warning: Could not read FFmpeg stderr output."));
        return 0;
    }
    // When ffmpeg does not know the length it prints "N/A" in place of the digits, which does not
    // match and gives 0.
    static const QRegularExpression pattern(QStringLiteral("Duration: (\\d{2}):(\\d{2}):(\\d{2})\\.(\\d{2})"));
    if (!pattern.isValid()) {
        say(QStringLiteral("Error: Invalid regex pattern for duration."));
        return 0;
    }
    const QRegularExpressionMatch match = pattern.match(*report.text);
    if (!match.hasMatch()) {
        say(QStringLiteral("Warning: Could not parse Duration from FFmpeg output."));
        return 0;
    }
    auto number = [&](int group) {
        bool ok = false;
        const double value = match.captured(group).toDouble(&ok);
        return ok ? value : 0.0;
    };
    const QString fraction = match.captured(4);
    // The fraction is scaled by its number of digits: "00:01:30.50" gives 60 + 30 + 50 / 100 =
    // 90.5 seconds.
    const double total
        = number(1) * 3600 + number(2) * 60 + number(3) + number(4) / std::pow(10.0, double(fraction.size()));
    return total;
}

std::optional<QSizeF> MediaProbes::videoSize(const QString &path, QString *error)
{
    return videoSize(path, MediaInfo::read(path, MediaInfo::Detail::headers), error);
}

std::optional<QSizeF> MediaProbes::videoSize(const QString &path, const std::optional<MediaInfo> &info)
{
    return videoSize(path, info, nullptr);
}

std::optional<QSizeF> MediaProbes::videoSize(const QString &path, const std::optional<MediaInfo> &info, QString *error)
{
    // A probe without video or with an invalid size counts as no answer, so ffmpeg is asked as
    // well.
    if (info && info->hasVideo && info->videoSize.isValid())
        return info->videoSize;

    const FallbackReport report = runFallback(path, {});
    if (!report.started) {
        if (error)
            *error = report.startError;
        return std::nullopt;
    }
    if (!report.text)
        return std::nullopt;
    // Two digits are required on both sides of the "x", so a codec tag such as "0x31637661"
    // earlier in the line is passed over and "1920x1080" is found. The dot does not match a line
    // break, so the size comes from the same line as "Stream" and "Video:".
    static const QRegularExpression pattern(QStringLiteral("Stream.*Video:.*?(\\d{2,})x(\\d{2,})"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(*report.text);
    if (!match.hasMatch())
        return std::nullopt;
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

std::optional<int> MediaProbes::audioTrackCount(const QString &path, QString *error)
{
    const auto info = MediaInfo::read(path, MediaInfo::Detail::headers, error);
    if (!info)
        return std::nullopt;
    return int(info->audioTracks.size());
}

qint64 MediaProbes::audioTrackByteSize(const QString &path)
{
    QString error;
    const std::optional<MediaInfo> info = MediaInfo::read(path, MediaInfo::Detail::headers, &error);
    if (!info)
        say(QStringLiteral("Warning: AVAsset failed to load audio tracks or size: %1").arg(error));
    // The probe is handed on even when it is absent, so the duration step does not read the file
    // again or repeat this warning.
    return audioTrackByteSize(path, info);
}

qint64 MediaProbes::audioTrackByteSize(const QString &path, const std::optional<MediaInfo> &info)
{
    if (info) {
        qint64 sum = 0;
        for (const MediaInfo::AudioTrack &track : info->audioTracks)
            sum += track.byteSize;
        // A sum of 0 is taken as unknown and leads to the estimate below.
        if (sum != 0)
            return sum;
    }
    // An estimate from the length: 128 kbit/s.
    const double duration = mediaDuration(path, info);
    // 128,000 bits are 16,000 bytes a second, so three minutes give 180 * 16000 = 2,880,000 bytes.
    if (duration > 0)
        return qint64(duration * 16000);
    say(QStringLiteral("Warning: Could not get valid duration for FFmpeg audio size calculation."));
    return 0;
}

std::optional<float> MediaProbes::videoFrameRate(const QString &path, QString *error)
{
    const auto info = MediaInfo::read(path, MediaInfo::Detail::headers, error);
    if (!info || !info->hasVideo)
        return std::nullopt;
    return info->frameRate;
}

// The extension of the output decides, since that file need not exist yet.
static bool isMP4Family(const QString &outputPath)
{
    static const QStringList mp4Family {"mp4", "m4v", "m4a", "3gp", "3g2"};
    return mp4Family.contains(QFileInfo(outputPath).suffix().toLower());
}

QStringList MediaProbes::audioStreamMaps(const QString &inputPath, const QString &outputPath)
{
    // Other containers take every audio stream with one selector, so the input is not probed for
    // them.
    if (!isMP4Family(outputPath))
        return {QStringLiteral("0:a")};
    return audioStreamMaps(MediaInfo::read(inputPath, MediaInfo::Detail::headers), outputPath);
}

QStringList MediaProbes::audioStreamMaps(const std::optional<MediaInfo> &info, const QString &outputPath)
{
    // Checked again because callers that already hold a probe come here directly.
    if (!isMP4Family(outputPath))
        return {QStringLiteral("0:a")};
    // With no track list to go by, only the first audio stream is asked for.
    if (!info || info->audioTracks.isEmpty())
        return {QStringLiteral("0:a:0")};
    QStringList maps;
    for (qsizetype i = 0; i < info->audioTracks.size(); ++i) {
        // MP4 cannot carry Apple's positional audio, so such tracks stay behind.
        if (info->audioTracks.at(i).codecTag == MediaInfo::fourCC('a', 'p', 'a', 'c'))
            continue;
        // The number counts audio streams only, from 0, and a skipped track keeps its place: with
        // the second of three left out, the result is "0:a:0" and "0:a:2". The list is empty when
        // each track was skipped.
        maps << QStringLiteral("0:a:%1").arg(i);
    }
    return maps;
}

// FLAC in ASF: its frames span several of the container's packets, and the times
// step back. E-AC-3, DTS and Speex in AVI: the reader counts their packets as if
// each held a whole second or more, so one second of sound states minutes.
bool MediaProbes::hasMisplacedSoundTimes(const std::optional<MediaInfo> &info)
{
    if (!info)
        return false;
    QStringList misplaced;
    if (info->formatName == QLatin1String("asf"))
        misplaced = {QStringLiteral("flac")};
    else if (info->formatName == QLatin1String("avi"))
        misplaced = {QStringLiteral("eac3"), QStringLiteral("dts"), QStringLiteral("speex")};
    // One such track is enough. For other containers the list stays empty and the answer is false.
    return std::any_of(info->audioTracks.cbegin(), info->audioTracks.cend(),
                       [&](const MediaInfo::AudioTrack &track) { return misplaced.contains(track.codecName); });
}

QImage MediaProbes::videoThumbnail(const QString &path, std::optional<double> seconds)
{
    return MediaInfo::frameAt(path, seconds.value_or(0.0));
}
