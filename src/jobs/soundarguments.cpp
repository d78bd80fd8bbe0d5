#include "jobs/soundarguments.h"

#include "core/ffmpegarguments.h"
#include "core/mediaprobes.h"
#include "jobs/videocontainer.h"

#include <QCoreApplication>

namespace {

const MediaInfo::AudioTrack *trackOf(const std::optional<MediaInfo> &info, int index)
{
    if (!info || index < 0 || index >= info->audioTracks.size())
        return nullptr;
    return &info->audioTracks.at(index);
}

// The output track's language and title: a track made by a filter graph has
// none of its input's tags.
QStringList tagArguments(const MediaInfo::AudioTrack &track, qsizetype output)
{
    QStringList arguments;
    const QString stream = QStringLiteral("-metadata:s:a:%1").arg(output);
    // "und" is what MP4 and Matroska state where no language was set.
    if (!track.language.isEmpty() && track.language != QLatin1String("und"))
        arguments << stream << QStringLiteral("language=") + track.language;
    if (!track.title.isEmpty())
        arguments << stream << QStringLiteral("title=") + track.title;
    return arguments;
}

// What the encoder needs told of one track: the usual order of a bare count of
// channels (AAC refuses frames without one), and Opus its coding of more than two.
QStringList
channelArguments(const MediaInfo::AudioTrack &track, const SoundArguments::Request &request, qsizetype output)
{
    const QString &encoder = request.encoder;
    QStringList arguments;
    const QString count = QStringLiteral("-ac:a:%1").arg(output);
    if (request.mixedDownTo && track.channels > *request.mixedDownTo)
        arguments << count << QString::number(*request.mixedDownTo);
    else if (track.channelOrderUnknown && track.channels > 0)
        arguments << count << QString::number(track.channels);
    if (encoder == QLatin1String("libopus") && track.channels > 2)
        // Vorbis's layouts up to eight channels, any number of unnamed ones beyond.
        arguments << QStringLiteral("-mapping_family:a:%1").arg(output)
                  << (track.channels > 8 ? QStringLiteral("255") : QStringLiteral("1"));
    return arguments;
}

QString refusalText(const QString &inputName, int channels, const QString &encoder)
{
    return QCoreApplication::translate("SoundArguments",
                                       "“%1” has sound of %2 channels, more than the output’s sound format (%3) "
                                       "holds: it was left as it is rather than mixing its channels together")
        .arg(inputName)
        .arg(channels)
        .arg(encoder);
}

} // namespace

QList<int> SoundArguments::tracksFor(const std::optional<MediaInfo> &info, const QString &outputPath)
{
    if (!info || info->audioTracks.isEmpty())
        return {};
    if (info->audioTracks.size() > 1 && !VideoContainer::holdsSeveralSoundTracks(outputPath))
        return {FFmpegArguments::soundTrackTakenByDefault(*info)};
    QList<int> tracks;
    for (const QString &map : MediaProbes::audioStreamMaps(info, outputPath)) {
        if (map == QLatin1String("0:a")) {
            for (int i = 0; i < int(info->audioTracks.size()); ++i)
                tracks << i;
        } else if (map.startsWith(QLatin1String("0:a:"))) {
            tracks << map.mid(4).toInt();
        }
    }
    return tracks;
}

QString SoundArguments::chain(const std::optional<MediaInfo> &info,
                              int track,
                              const QString &encoder,
                              const std::optional<std::pair<QString, QString>> &trim)
{
    QStringList filters;
    // Sound whose stated times are misplaced is timed, and cut, by its samples.
    if (MediaProbes::hasMisplacedSoundTimes(info))
        filters << QStringLiteral("asetpts=N/SR/TB+STARTPTS");
    if (trim)
        filters << QStringLiteral("atrim=start=%1:end=%2,asetpts=PTS-STARTPTS").arg(trim->first, trim->second);
    if (const MediaInfo::AudioTrack *sound = trackOf(info, track)) {
        if (const std::optional<QString> placement = FFmpegArguments::channelPlacement(*sound, encoder))
            filters << *placement;
    }
    return filters.join(QLatin1Char(','));
}

SoundArguments::Result
SoundArguments::make(const std::optional<MediaInfo> &info, const QString &inputName, const Request &request)
{
    Result result;
    const bool copy = request.encoder.isEmpty();
    QStringList maps;
    QStringList perTrack;
    for (qsizetype k = 0; k < request.tracks.size(); ++k) {
        const int i = request.tracks.at(k);
        const MediaInfo::AudioTrack *sound = trackOf(info, i);
        if (copy) {
            maps << QStringLiteral("-map") << QStringLiteral("0:a:%1").arg(i);
            continue;
        }
        const int most = FFmpegArguments::maxChannels(request.encoder);
        if (sound && most > 0 && sound->channels > most && !result.refusal)
            result.refusal = refusalText(inputName, sound->channels, request.encoder);
        const QString filters = chain(info, i, request.encoder, request.trim);
        if (request.trim) {
            result.graphChains << QStringLiteral("[0:a:%1]%2[a%3]").arg(i).arg(filters).arg(k);
            maps << QStringLiteral("-map") << QStringLiteral("[a%1]").arg(k);
        } else {
            maps << QStringLiteral("-map") << QStringLiteral("0:a:%1").arg(i);
            if (!filters.isEmpty())
                perTrack << QStringLiteral("-filter:a:%1").arg(k) << filters;
        }
        if (sound)
            perTrack << channelArguments(*sound, request, k) << tagArguments(*sound, k);
    }
    if (request.withPicture && !request.trim)
        result.arguments << QStringLiteral("-map") << QStringLiteral("0:v:0");
    result.arguments << maps;
    if (copy)
        result.arguments << QStringLiteral("-c:a") << QStringLiteral("copy");
    else
        result.arguments << QStringLiteral("-c:a") << request.encoder << request.encoderOptions << perTrack;
    return result;
}
