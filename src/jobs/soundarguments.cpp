/*
 * Builds the ffmpeg arguments for the sound of one output. tracksFor() chooses the input tracks,
 * and make() walks through them, writing a map for each and, when encoding, its filters, channel
 * options and tags. A track's place in the request becomes its number in the output, and the
 * per-track options address it by that number. With a trim the filters go into chains for a filter
 * graph; without one they become per-track filter options. Sound that the encoder cannot hold sets
 * a refusal, which the caller must check before using the arguments.
 */
#include "jobs/soundarguments.h"

#include "core/ffmpegarguments.h"
#include "core/mediaprobes.h"
#include "jobs/videocontainer.h"

#include <QCoreApplication>

namespace {

// Null without a probe or when the index is out of range. The pointer leads into `info`, so it is
// good only while that lives unchanged.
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
    // `output` counts the sound streams of the output, which need not be the track's number in the
    // input.
    const QString stream = QStringLiteral("-metadata:s:a:%1").arg(output);
    // "und" is what MP4 and Matroska state where no language was set.
    if (!track.language.isEmpty() && track.language != QLatin1String("und"))
        arguments << stream << QStringLiteral("language=") + track.language;
    if (!track.title.isEmpty())
        arguments << stream << QStringLiteral("title=") + track.title;
    return arguments;
}

// What the encoder needs told of one track: the usual order of a bare count of
// channels the placement leaves as it comes (AAC refuses frames without one),
// Opus its coding of more than two, and AAC enough of a rate for each channel.
QStringList channelArguments(const MediaInfo::AudioTrack &track,
                             const FFmpegArguments::ChannelPlacement &placement,
                             const SoundArguments::Request &request,
                             qsizetype output)
{
    const QString &encoder = request.encoder;
    QStringList arguments;
    const QString count = QStringLiteral("-ac:a:%1").arg(output);
    // Only ever lowers the count: with a limit of 2, six channels get "-ac 2" while mono stays
    // mono.
    if (request.mixedDownTo && track.channels > *request.mixedDownTo)
        arguments << count << QString::number(*request.mixedDownTo);
    else if (track.channelOrderUnknown && track.channels > 0 && !placement.filter)
        arguments << count << QString::number(track.channels);
    if (encoder == QLatin1String("libopus") && placement.channels > 2)
        // Vorbis's layouts up to eight channels, any number of unnamed ones beyond.
        arguments << QStringLiteral("-mapping_family:a:%1").arg(output)
                  << (placement.channels > 8 ? QStringLiteral("255") : QStringLiteral("1"));
    // make() places this after the general encoder options, so for this track it takes the place
    // of their "-b:a".
    if (const std::optional<int> rate = SoundArguments::bitrateFor(request, placement.channels))
        arguments << QStringLiteral("-b:a:%1").arg(output) << QStringLiteral("%1k").arg(*rate);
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

QString unplacedText(const QString &inputName, const MediaInfo::AudioTrack &track, const QString &encoder)
{
    return QCoreApplication::translate("SoundArguments",
                                       "“%1” has sound in the layout %2, whose speakers the output’s sound format "
                                       "(%3) has no places for: it was left as it is rather than playing its "
                                       "channels from other speakers")
        .arg(inputName, FFmpegArguments::layoutName(track.speakers), encoder);
}

} // namespace

int SoundArguments::firstTrack(const std::optional<MediaInfo> &info)
{
    for (int i = 0; info && i < int(info->audioTracks.size()); ++i) {
        if (info->audioTracks.at(i).isDefault)
            return i;
    }
    return 0;
}

QList<int> SoundArguments::tracksFor(const std::optional<MediaInfo> &info, const QString &outputPath)
{
    if (!info || info->audioTracks.isEmpty())
        return {};
    // Several tracks for a container that holds one: the choice is the track ffmpeg would take
    // unasked, so being explicit changes nothing.
    if (info->audioTracks.size() > 1 && !VideoContainer::holdsSeveralSoundTracks(outputPath))
        return {FFmpegArguments::soundTrackTakenByDefault(*info)};
    QList<int> tracks;
    // Turns ffmpeg's map strings back into track numbers. "0:a" stands for all tracks; for "0:a:2"
    // the first four characters are cut off, which leaves 2. Other maps add nothing.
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

// Six channels need 48 × 6 = 288, so a request of "128k" is raised to 288 and one of "320k"
// returns nothing, leaving the asked rate in force.
std::optional<int> SoundArguments::bitrateFor(const Request &request, int channels)
{
    // Beyond two channels AAC's usual 128 kb/s smears the tones of some channels
    // into others or drops them; one or two keep the rate asked (a size's).
    constexpr int kbitsPerChannel = 48;
    if (request.encoder != QLatin1String("aac") || channels <= 2)
        return std::nullopt;
    // Reads the value after the first "-b:a". One without the "k" suffix, or one that is no
    // number, is left as it is.
    const qsizetype at = request.encoderOptions.indexOf(QStringLiteral("-b:a"));
    if (at < 0 || at + 1 >= request.encoderOptions.size())
        return std::nullopt;
    QString asked = request.encoderOptions.at(at + 1);
    if (!asked.endsWith(QLatin1Char('k')))
        return std::nullopt;
    asked.chop(1);
    bool ok = false;
    const double kbits = asked.toDouble(&ok);
    if (!ok || kbits >= kbitsPerChannel * channels)
        return std::nullopt;
    return kbitsPerChannel * channels;
}

// The order of the filters matters: times are put right first so that the trim cuts at the right
// samples, and the channels are placed last, on what is left.
QString SoundArguments::chain(const std::optional<MediaInfo> &info,
                              int track,
                              const QString &encoder,
                              const std::optional<std::pair<QString, QString>> &trim)
{
    QStringList filters;
    // Sound whose stated times are misplaced is timed, and cut, by its samples.
    if (MediaProbes::hasMisplacedSoundTimes(info))
        filters << QStringLiteral("asetpts=N/SR/TB+STARTPTS");
    // atrim keeps the times of the input, so the second filter moves the part that is kept to
    // start at 0.
    if (trim)
        filters << QStringLiteral("atrim=start=%1:end=%2,asetpts=PTS-STARTPTS").arg(trim->first, trim->second);
    if (const MediaInfo::AudioTrack *sound = trackOf(info, track)) {
        if (const std::optional<QString> placement = FFmpegArguments::placeChannels(*sound, encoder).filter)
            filters << *placement;
    }
    return filters.join(QLatin1Char(','));
}

// `i` is a track's number in the input and `k` its place in the output. A refusal does not stop
// the loop: the arguments are still completed, and the first reason found is the one reported.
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
        // A copied track is not decoded, so it gets no filters, channel options or tags, and no
        // limit of an encoder applies.
        if (copy) {
            maps << QStringLiteral("-map") << QStringLiteral("0:a:%1").arg(i);
            continue;
        }
        const int most = FFmpegArguments::maxChannels(request.encoder);
        // A limit of 0 or less refuses nothing.
        if (sound && most > 0 && sound->channels > most && !result.refusal)
            result.refusal = refusalText(inputName, sound->channels, request.encoder);
        FFmpegArguments::ChannelPlacement placement;
        // A mix-down gives up separate speakers anyway, so a layout the encoder has no places for
        // is no reason to refuse it.
        if (sound && !request.mixedDownTo) {
            placement = FFmpegArguments::placeChannels(*sound, request.encoder);
            if (!placement.placed && !result.refusal)
                result.refusal = unplacedText(inputName, *sound, request.encoder);
        }
        const QString filters = chain(info, i, request.encoder, request.trim);
        // ffmpeg takes no "-filter:a" for a stream that comes out of a filter graph, so here the
        // whole chain goes into the graph. For tracks 0 and 2, the second has i = 2 and k = 1: its
        // chain runs from "[0:a:2]" to "[a1]", and "[a1]" is mapped. Untrimmed, it is "-map 0:a:2"
        // with "-filter:a:1".
        if (request.trim) {
            result.graphChains << QStringLiteral("[0:a:%1]%2[a%3]").arg(i).arg(filters).arg(k);
            maps << QStringLiteral("-map") << QStringLiteral("[a%1]").arg(k);
        } else {
            maps << QStringLiteral("-map") << QStringLiteral("0:a:%1").arg(i);
            if (!filters.isEmpty())
                perTrack << QStringLiteral("-filter:a:%1").arg(k) << filters;
        }
        // A track the probe does not know gets the general encoder options alone.
        if (sound)
            perTrack << channelArguments(*sound, placement, request, k) << tagArguments(*sound, k);
    }
    // With a trim the picture's map is left to the caller, whatever `withPicture` says.
    if (request.withPicture && !request.trim)
        result.arguments << QStringLiteral("-map") << QStringLiteral("0:v:0");
    // The maps must stay in the order of the request, as the numbers in the per-track options
    // count the output's sound streams in map order.
    result.arguments << maps;
    if (copy)
        result.arguments << QStringLiteral("-c:a") << QStringLiteral("copy");
    else
        result.arguments << QStringLiteral("-c:a") << request.encoder << request.encoderOptions << perTrack;
    return result;
}
