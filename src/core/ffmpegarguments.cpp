#include "core/ffmpegarguments.h"

#include "core/ffmpegencodercache.h"
#include "core/filehelpers.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <bit>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace {

// The whole part of a finite quotient, as ffmpeg's "k" rate text.
std::optional<QString> kilobitText(double kbitsPerSecond)
{
    if (!std::isfinite(kbitsPerSecond))
        return std::nullopt;
    return QString::number(qint64(std::trunc(kbitsPerSecond))) + QLatin1Char('k');
}

QString maxWidthExpression(const QString &value)
{
    return QStringLiteral("scale='trunc(min(%1,iw)/2)*2:-2'").arg(value);
}

QString maxHeightExpression(const QString &value)
{
    return QStringLiteral("scale='-2:trunc(min(%1,ih)/2)*2'").arg(value);
}

struct NamedLayout
{
    const char *name;
    quint64 speakers;
    bool configured; // one of the AAC header's own channel configurations
};

// The layouts AAC outputs are known by. Those of a channel configuration every
// decoder names; the others the encoder describes speaker by speaker, and
// ffmpeg's decoder names these back.
constexpr NamedLayout aacLayouts[] {
    {"mono", AV_CH_LAYOUT_MONO, true},        {"stereo", AV_CH_LAYOUT_STEREO, true},
    {"2.1", AV_CH_LAYOUT_2POINT1, false},     {"3.0", AV_CH_LAYOUT_SURROUND, true},
    {"4.0", AV_CH_LAYOUT_4POINT0, true},      {"quad", AV_CH_LAYOUT_QUAD, false},
    {"quad(side)", AV_CH_LAYOUT_2_2, false},  {"5.0", AV_CH_LAYOUT_5POINT0_BACK, true},
    {"5.1", AV_CH_LAYOUT_5POINT1_BACK, true}, {"7.1", AV_CH_LAYOUT_7POINT1, true},
};

int speakerCount(quint64 speakers)
{
    return std::popcount(speakers);
}

// How many of the speakers have a place in the target: their own, or the pair
// that stands in for them (sides for backs, backs for sides) where they leave it free.
int placedSpeakers(quint64 speakers, quint64 target)
{
    constexpr quint64 sides = AV_CH_SIDE_LEFT | AV_CH_SIDE_RIGHT;
    constexpr quint64 backs = AV_CH_BACK_LEFT | AV_CH_BACK_RIGHT;
    int placed = speakerCount(speakers & target);
    for (const auto &[from, to] : {std::pair {sides, backs}, std::pair {backs, sides}}) {
        if (!(target & from) && (target & to) == to && !(speakers & to))
            placed += speakerCount(speakers & from);
    }
    return placed;
}

// The layout AAC writes a track of these speakers in: their own where the
// outputs are known by it, else the configuration of at least as many channels
// (and a low-frequency one where they have it) that places most of them, the
// smallest of those. Nothing past eight channels: no configuration holds them all.
const NamedLayout *aacLayoutFor(quint64 speakers, int channels)
{
    for (const NamedLayout &layout : aacLayouts) {
        if (layout.speakers == speakers)
            return &layout;
    }
    const NamedLayout *best = nullptr;
    for (const NamedLayout &layout : aacLayouts) {
        if (!layout.configured || speakerCount(layout.speakers) < channels
            || ((speakers & AV_CH_LOW_FREQUENCY) && !(layout.speakers & AV_CH_LOW_FREQUENCY)))
            continue;
        if (!best || placedSpeakers(speakers, layout.speakers) > placedSpeakers(speakers, best->speakers))
            best = &layout;
    }
    return best;
}

// The layouts of Vorbis, which Opus shares: one for each count up to eight.
constexpr NamedLayout vorbisLayouts[] {
    {"mono", AV_CH_LAYOUT_MONO, true},        {"stereo", AV_CH_LAYOUT_STEREO, true},
    {"3.0", AV_CH_LAYOUT_SURROUND, true},     {"quad", AV_CH_LAYOUT_QUAD, true},
    {"5.0", AV_CH_LAYOUT_5POINT0_BACK, true}, {"5.1", AV_CH_LAYOUT_5POINT1_BACK, true},
    {"6.1", AV_CH_LAYOUT_6POINT1, true},      {"7.1", AV_CH_LAYOUT_7POINT1, true},
};

// The layout of the smallest configuration (from `layouts`, in order of size) of
// at least as many channels, and a low-frequency one where they have it, that
// places most of the speakers; their own where it is one. Nothing past the largest.
template<std::size_t N> const NamedLayout *layoutFor(const NamedLayout (&layouts)[N], quint64 speakers, int channels)
{
    for (const NamedLayout &layout : layouts) {
        if (layout.speakers == speakers)
            return &layout;
    }
    const NamedLayout *best = nullptr;
    for (const NamedLayout &layout : layouts) {
        if (!layout.configured || speakerCount(layout.speakers) < channels
            || ((speakers & AV_CH_LOW_FREQUENCY) && !(layout.speakers & AV_CH_LOW_FREQUENCY)))
            continue;
        if (!best || placedSpeakers(speakers, layout.speakers) > placedSpeakers(speakers, best->speakers))
            best = &layout;
    }
    return best;
}

// libavutil's names of the speakers the layouts above hold, by bit.
constexpr const char *speakerNames[] {"FL", "FR", "FC", "LFE", "BL", "BR", "FLC", "FRC", "BC", "SL", "SR"};

constexpr quint64 leftSpeakers = AV_CH_FRONT_LEFT | AV_CH_BACK_LEFT | AV_CH_FRONT_LEFT_OF_CENTER | AV_CH_SIDE_LEFT
    | AV_CH_TOP_FRONT_LEFT | AV_CH_TOP_BACK_LEFT | AV_CH_STEREO_LEFT | AV_CH_WIDE_LEFT | AV_CH_SURROUND_DIRECT_LEFT
    | AV_CH_TOP_SIDE_LEFT | AV_CH_BOTTOM_FRONT_LEFT;
constexpr quint64 rightSpeakers = AV_CH_FRONT_RIGHT | AV_CH_BACK_RIGHT | AV_CH_FRONT_RIGHT_OF_CENTER | AV_CH_SIDE_RIGHT
    | AV_CH_TOP_FRONT_RIGHT | AV_CH_TOP_BACK_RIGHT | AV_CH_STEREO_RIGHT | AV_CH_WIDE_RIGHT | AV_CH_SURROUND_DIRECT_RIGHT
    | AV_CH_TOP_SIDE_RIGHT | AV_CH_BOTTOM_FRONT_RIGHT;

// Where a speaker the target lacks is put, first choice first: the pair that
// stands in for it, the wide fronts on the sides.
QList<quint64> standIns(quint64 speaker)
{
    switch (speaker) {
    case AV_CH_SIDE_LEFT:
        return {AV_CH_BACK_LEFT};
    case AV_CH_SIDE_RIGHT:
        return {AV_CH_BACK_RIGHT};
    case AV_CH_BACK_LEFT:
        return {AV_CH_SIDE_LEFT};
    case AV_CH_BACK_RIGHT:
        return {AV_CH_SIDE_RIGHT};
    case AV_CH_FRONT_LEFT_OF_CENTER:
    case AV_CH_WIDE_LEFT:
        return {AV_CH_SIDE_LEFT, AV_CH_BACK_LEFT};
    case AV_CH_FRONT_RIGHT_OF_CENTER:
    case AV_CH_WIDE_RIGHT:
        return {AV_CH_SIDE_RIGHT, AV_CH_BACK_RIGHT};
    }
    return {};
}

quint64 lowestBit(quint64 bits)
{
    return bits & (~bits + 1);
}

int bitIndex(quint64 bit)
{
    return std::countr_zero(bit);
}

// "pan" of the input's channels (in the order of their bits) onto the target's
// speakers, each channel on speakers of its own: the same one where the target
// has it, else a stand-in, else a free one on the same side, else any free one.
// A back centre the target lacks sounds from both backs.
QString panOnto(quint64 speakers, const NamedLayout &target)
{
    QList<quint64> inputs;
    for (quint64 rest = speakers; rest; rest &= rest - 1)
        inputs << lowestBit(rest);
    QList<quint64> placed(inputs.size(), 0);
    quint64 free = target.speakers;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        if (free & inputs.at(i)) {
            placed[i] = inputs.at(i);
            free &= ~inputs.at(i);
        }
    }
    constexpr quint64 backs = AV_CH_BACK_LEFT | AV_CH_BACK_RIGHT;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        if (placed.at(i))
            continue;
        const quint64 speaker = inputs.at(i);
        quint64 choice = 0;
        if (speaker == AV_CH_BACK_CENTER && (free & backs) == backs)
            choice = backs;
        for (const quint64 standIn : standIns(speaker)) {
            if (!choice && (free & standIn))
                choice = standIn;
        }
        const quint64 side = speaker & leftSpeakers ? leftSpeakers : speaker & rightSpeakers ? rightSpeakers : 0;
        if (!choice && (free & side))
            choice = lowestBit(free & side);
        if (!choice)
            choice = lowestBit(free);
        placed[i] = choice;
        free &= ~choice;
    }
    // Where every speaker of the target gets one channel, "channelmap" places
    // them: ffmpeg 5.1's "pan" moves the channels of some layouts (7.1(wide))
    // elsewhere when each output takes one input whole.
    if (speakerCount(target.speakers) == inputs.size() && !free) {
        QStringList map;
        for (qsizetype i = 0; i < inputs.size(); ++i)
            map << QStringLiteral("%1-%2").arg(i).arg(QLatin1String(speakerNames[bitIndex(placed.at(i))]));
        return QStringLiteral("channelmap=map=%1:channel_layout=%2")
            .arg(map.join(QLatin1Char('|')), QLatin1String(target.name));
    }
    QString filter = QStringLiteral("pan=") + QLatin1String(target.name);
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        const bool shared = speakerCount(placed.at(i)) > 1;
        for (quint64 rest = placed.at(i); rest; rest &= rest - 1)
            filter += QStringLiteral("|%1=%2c%3")
                          .arg(QLatin1String(speakerNames[bitIndex(lowestBit(rest))]),
                               shared ? QStringLiteral("0.7071*") : QString())
                          .arg(i);
    }
    return filter;
}

} // namespace

std::optional<QString> FFmpegArguments::channelPlacement(const MediaInfo::AudioTrack &track, const QString &encoder)
{
    if (track.channelOrderUnknown || track.speakers == 0 || speakerCount(track.speakers) != track.channels)
        return std::nullopt;
    const NamedLayout *target = nullptr;
    if (encoder == QLatin1String("aac"))
        target = layoutFor(aacLayouts, track.speakers, track.channels);
    else if (encoder == QLatin1String("libopus") || encoder == QLatin1String("libvorbis"))
        target = layoutFor(vorbisLayouts, track.speakers, track.channels);
    // One or two channels of the usual layout go as they come.
    if (!target || (track.channels <= 2 && target->speakers == track.speakers))
        return std::nullopt;
    return panOnto(track.speakers, *target);
}

int FFmpegArguments::maxChannels(const QString &encoder)
{
    // MP3 is not among them: an MP3 of a video's sound is a stereo file, into which ffmpeg mixes the rest.
    static const QHash<QString, int> counts {{QStringLiteral("mp2"), 2},       {QStringLiteral("libtwolame"), 2},
                                             {QStringLiteral("ac3"), 6},       {QStringLiteral("eac3"), 6},
                                             {QStringLiteral("libvorbis"), 8}, {QStringLiteral("libopus"), 255}};
    return counts.value(encoder, 0);
}

std::optional<QString>
FFmpegArguments::audioBitrateText(std::optional<qint64> audioSize, double audioKbits, double duration)
{
    if (!audioSize || !(duration > 0))
        return std::nullopt;
    return kilobitText(audioKbits / duration);
}

FFmpegArguments::RateControl FFmpegArguments::rateControlArguments(const VideoQuality &quality,
                                                                   std::optional<qint64> audioSize,
                                                                   std::optional<qint64> inputFileSize,
                                                                   double targetFileSize,
                                                                   double duration,
                                                                   Codec codec)
{
    // The halving of step 5 ends: each round halves the audio, and without audio
    // any positive target leaves the video its share. A loop keeps the stack flat.
    while (true) {
        const QStringList qualityArguments = codec == Codec::libvvenc
            ? QStringList {QStringLiteral("-qp"), quality.qpValue()}
            : QStringList {QStringLiteral("-crf"), quality.crfValue()};
        const qint64 a = audioSize.value_or(0);
        const double totalKbits = targetFileSize * 8 / 1024;
        const double audioKbits = double(a) * 8 / 1024;
        const double videoKbits = totalKbits - audioKbits;
        const std::optional<QString> audioText = audioBitrateText(audioSize, audioKbits, duration);

        if (videoKbits > 0 && videoKbits > 2 * audioKbits) {
            if (quality.kind() != VideoQuality::Kind::fileSize)
                return {qualityArguments, std::nullopt};
            if (duration > 0 && inputFileSize && double(*inputFileSize) > targetFileSize) {
                if (const auto videoText = kilobitText(videoKbits / duration))
                    return {{QStringLiteral("-b:v"), *videoText}, audioText};
            }
            return {qualityArguments, std::nullopt};
        }
        if (!(targetFileSize > 0))
            return {qualityArguments, std::nullopt};
        audioSize = a / 2;
    }
}

std::optional<QStringList>
FFmpegArguments::videoScaleFilterArguments(VideoDimension dimension, qint64 value, double width, double height)
{
    const QString filter = QStringLiteral("-filter:v");
    const QString v = QString::number(value);
    switch (dimension) {
    case VideoDimension::same: {
        const qint64 w = qint64(width);
        const qint64 h = qint64(height);
        if (w % 2 == 0 && h % 2 == 0)
            return std::nullopt;
        return QStringList {filter, QStringLiteral("scale=%1:%2").arg(w - w % 2).arg(h - h % 2)};
    }
    case VideoDimension::ultraHD:
        if (width <= 3840 && height <= 2160)
            return std::nullopt;
        return QStringList {filter, QStringLiteral("scale='trunc(oh*a/2)*2:2160'")};
    case VideoDimension::fullHD:
        if (width <= 1920 && height <= 1080)
            return std::nullopt;
        return QStringList {filter, QStringLiteral("scale='trunc(oh*a/2)*2:1080'")};
    case VideoDimension::HD:
        if (width <= 1280 && height <= 720)
            return std::nullopt;
        return QStringList {filter, QStringLiteral("scale='trunc(oh*a/2)*2:720'")};
    case VideoDimension::maxWidth:
        return QStringList {filter, maxWidthExpression(v)};
    case VideoDimension::maxHeight:
        return QStringList {filter, maxHeightExpression(v)};
    case VideoDimension::maxLongEdge:
        return QStringList {filter, width >= height ? maxWidthExpression(v) : maxHeightExpression(v)};
    case VideoDimension::maxShortEdge:
        return QStringList {filter, height > width ? maxWidthExpression(v) : maxHeightExpression(v)};
    }
    return std::nullopt;
}

// Some decoders (Speex) hand their frames a count of channels alone whatever the
// input states, which ffmpeg's AAC encoder refuses: "-ac" gives them the usual
// order of that count.
QStringList FFmpegArguments::channelOrderArguments(const std::optional<MediaInfo> &info, const QList<int> &tracks)
{
    QStringList arguments;
    for (qsizetype k = 0; info && k < tracks.size(); ++k) {
        const int i = tracks.at(k);
        if (i < 0 || i >= info->audioTracks.size() || !info->audioTracks.at(i).channelOrderUnknown)
            continue;
        arguments << QStringLiteral("-ac:a:%1").arg(k) << QString::number(info->audioTracks.at(i).channels);
    }
    return arguments;
}

// A layout of more than two channels that AAC outputs would not be known by is
// made into one they are, where ffmpeg mixes what has no place there into the
// speakers beside it. The layout is stated even where the header names it
// already: a decoder may hand frames of another.
QStringList FFmpegArguments::aacChannelArguments(const std::optional<MediaInfo> &info, const QList<int> &tracks)
{
    QStringList arguments = channelOrderArguments(info, tracks);
    for (qsizetype k = 0; info && k < tracks.size(); ++k) {
        const int i = tracks.at(k);
        if (i < 0 || i >= info->audioTracks.size())
            continue;
        const MediaInfo::AudioTrack &track = info->audioTracks.at(i);
        if (track.channelOrderUnknown || track.channels <= 2 || track.speakers == 0)
            continue;
        if (const NamedLayout *layout = aacLayoutFor(track.speakers, track.channels))
            arguments << QStringLiteral("-ch_layout:a:%1").arg(k) << QString::fromLatin1(layout->name);
    }
    return arguments;
}

// libopus takes the layouts of Vorbis only, one for each count up to eight. Any
// other is made into the one of its count, where ffmpeg mixes what has no place
// there into the speakers beside it (sides into backs, a back centre into both
// backs); a low-frequency channel that its count's layout lacks keeps its place
// in 5.1, and more than eight channels are mixed down into 7.1.
QStringList FFmpegArguments::opusChannelArguments(const std::optional<MediaInfo> &info, const QList<int> &tracks)
{
    struct Layout
    {
        const char *name;
        quint64 speakers;
    };
    static const Layout vorbis[] {
        {"mono", AV_CH_LAYOUT_MONO},   {"stereo", AV_CH_LAYOUT_STEREO},    {"3.0", AV_CH_LAYOUT_SURROUND},
        {"quad", AV_CH_LAYOUT_QUAD},   {"5.0", AV_CH_LAYOUT_5POINT0_BACK}, {"5.1", AV_CH_LAYOUT_5POINT1_BACK},
        {"6.1", AV_CH_LAYOUT_6POINT1}, {"7.1", AV_CH_LAYOUT_7POINT1},
    };
    QStringList arguments;
    for (qsizetype k = 0; info && k < tracks.size(); ++k) {
        const int i = tracks.at(k);
        if (i < 0 || i >= info->audioTracks.size())
            continue;
        const MediaInfo::AudioTrack &track = info->audioTracks.at(i);
        if (track.channels <= 0)
            continue;
        int count = std::min(track.channels, 8);
        if ((track.speakers & AV_CH_LOW_FREQUENCY) && count < 6)
            count = 6;
        const Layout &target = vorbis[count - 1];
        // A track of one or two channels without a layout is taken as it comes.
        // Beyond two the layout is stated even where the header names it already:
        // a decoder may hand frames of another.
        if (count > 2 || (track.speakers != 0 && track.speakers != target.speakers))
            arguments << QStringLiteral("-ch_layout:a:%1").arg(k) << QString::fromLatin1(target.name);
        if (count > 2)
            arguments << QStringLiteral("-mapping_family:a:%1").arg(k) << QStringLiteral("1");
    }
    return arguments;
}

// As ffmpeg scores them: the channel count, far outweighed by the mark; ties to the first.
int FFmpegArguments::soundTrackTakenByDefault(const MediaInfo &info)
{
    int taken = 0;
    qint64 best = -1;
    for (int i = 0; i < int(info.audioTracks.size()); ++i) {
        const MediaInfo::AudioTrack &track = info.audioTracks.at(i);
        const qint64 score = track.channels + (track.isDefault ? 5000000 : 0);
        if (score > best) {
            best = score;
            taken = i;
        }
    }
    return taken;
}

QStringList FFmpegArguments::imageScaleFilterArguments(ImageSize imageSize, qint64 value, double width, double height)
{
    const QSizeF target = targetSize(imageSize, value, width, height);
    return {QStringLiteral("-vf"),
            QStringLiteral("scale=%1:%2").arg(numberText(target.width()), numberText(target.height()))};
}

bool FFmpegArguments::isFFmpegEncoderAvailable(const QString &encoder, const QString &ffmpegPath)
{
    if (!ffmpegPath.toLower().endsWith(QLatin1String("ffmpeg")))
        return false;
    const QFileInfo info(ffmpegPath);
    if (!info.isFile() || !info.isExecutable())
        return false;
    return FFmpegEncoderCache::shared().encoders(ffmpegPath).contains(encoder);
}
