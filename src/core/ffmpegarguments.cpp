#include "core/ffmpegarguments.h"

#include "core/ffmpegencodercache.h"
#include "core/filehelpers.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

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

// The layouts a track encoded with AAC is placed in: its own channel
// configurations, and those the encoder describes speaker by speaker that
// ffmpeg's decoder names back (others it reads as channels of no layout).
constexpr NamedLayout aacPlacedLayouts[] {
    {"mono", AV_CH_LAYOUT_MONO, true},
    {"stereo", AV_CH_LAYOUT_STEREO, true},
    {"2.1", AV_CH_LAYOUT_2POINT1, false},
    {"3.0", AV_CH_LAYOUT_SURROUND, true},
    {"3.0(back)", AV_CH_LAYOUT_2_1, false},
    {"4.0", AV_CH_LAYOUT_4POINT0, true},
    {"quad", AV_CH_LAYOUT_QUAD, false},
    {"quad(side)", AV_CH_LAYOUT_2_2, false},
    {"5.0", AV_CH_LAYOUT_5POINT0_BACK, true},
    {"5.1", AV_CH_LAYOUT_5POINT1_BACK, true},
    {"6.0(front)", AV_CH_LAYOUT_6POINT0_FRONT, false},
    {"7.1", AV_CH_LAYOUT_7POINT1, true},
};

// The layouts ffmpeg names, as "ffmpeg -layouts" lists them ("configured" unused).
constexpr NamedLayout ffmpegLayouts[] {
    {"mono", AV_CH_LAYOUT_MONO, true},
    {"stereo", AV_CH_LAYOUT_STEREO, true},
    {"2.1", AV_CH_LAYOUT_2POINT1, true},
    {"3.0", AV_CH_LAYOUT_SURROUND, true},
    {"3.0(back)", AV_CH_LAYOUT_2_1, true},
    {"4.0", AV_CH_LAYOUT_4POINT0, true},
    {"quad", AV_CH_LAYOUT_QUAD, true},
    {"quad(side)", AV_CH_LAYOUT_2_2, true},
    {"3.1", AV_CH_LAYOUT_3POINT1, true},
    {"5.0", AV_CH_LAYOUT_5POINT0_BACK, true},
    {"5.0(side)", AV_CH_LAYOUT_5POINT0, true},
    {"4.1", AV_CH_LAYOUT_4POINT1, true},
    {"5.1", AV_CH_LAYOUT_5POINT1_BACK, true},
    {"5.1(side)", AV_CH_LAYOUT_5POINT1, true},
    {"6.0", AV_CH_LAYOUT_6POINT0, true},
    {"6.0(front)", AV_CH_LAYOUT_6POINT0_FRONT, true},
    {"hexagonal", AV_CH_LAYOUT_HEXAGONAL, true},
    {"6.1", AV_CH_LAYOUT_6POINT1, true},
    {"6.1(back)", AV_CH_LAYOUT_6POINT1_BACK, true},
    {"6.1(front)", AV_CH_LAYOUT_6POINT1_FRONT, true},
    {"7.0", AV_CH_LAYOUT_7POINT0, true},
    {"7.0(front)", AV_CH_LAYOUT_7POINT0_FRONT, true},
    {"7.1", AV_CH_LAYOUT_7POINT1, true},
    {"7.1(wide)", AV_CH_LAYOUT_7POINT1_WIDE_BACK, true},
    {"7.1(wide-side)", AV_CH_LAYOUT_7POINT1_WIDE, true},
    {"octagonal", AV_CH_LAYOUT_OCTAGONAL, true},
    {"hexadecagonal", AV_CH_LAYOUT_HEXADECAGONAL, true},
    {"downmix", AV_CH_LAYOUT_STEREO_DOWNMIX, true},
    {"22.2", AV_CH_LAYOUT_22POINT2, true},
};

// libavutil's name of one speaker.
QString speakerName(quint64 speaker)
{
    static const QHash<quint64, const char *> names {
        {AV_CH_FRONT_LEFT, "FL"},
        {AV_CH_FRONT_RIGHT, "FR"},
        {AV_CH_FRONT_CENTER, "FC"},
        {AV_CH_LOW_FREQUENCY, "LFE"},
        {AV_CH_BACK_LEFT, "BL"},
        {AV_CH_BACK_RIGHT, "BR"},
        {AV_CH_FRONT_LEFT_OF_CENTER, "FLC"},
        {AV_CH_FRONT_RIGHT_OF_CENTER, "FRC"},
        {AV_CH_BACK_CENTER, "BC"},
        {AV_CH_SIDE_LEFT, "SL"},
        {AV_CH_SIDE_RIGHT, "SR"},
        {AV_CH_TOP_CENTER, "TC"},
        {AV_CH_TOP_FRONT_LEFT, "TFL"},
        {AV_CH_TOP_FRONT_CENTER, "TFC"},
        {AV_CH_TOP_FRONT_RIGHT, "TFR"},
        {AV_CH_TOP_BACK_LEFT, "TBL"},
        {AV_CH_TOP_BACK_CENTER, "TBC"},
        {AV_CH_TOP_BACK_RIGHT, "TBR"},
        {AV_CH_STEREO_LEFT, "DL"},
        {AV_CH_STEREO_RIGHT, "DR"},
        {AV_CH_WIDE_LEFT, "WL"},
        {AV_CH_WIDE_RIGHT, "WR"},
        {AV_CH_SURROUND_DIRECT_LEFT, "SDL"},
        {AV_CH_SURROUND_DIRECT_RIGHT, "SDR"},
        {AV_CH_LOW_FREQUENCY_2, "LFE2"},
        {AV_CH_TOP_SIDE_LEFT, "TSL"},
        {AV_CH_TOP_SIDE_RIGHT, "TSR"},
        {AV_CH_BOTTOM_FRONT_CENTER, "BFC"},
        {AV_CH_BOTTOM_FRONT_LEFT, "BFL"},
        {AV_CH_BOTTOM_FRONT_RIGHT, "BFR"},
    };
    const char *name = names.value(speaker);
    return name ? QString::fromLatin1(name) : QStringLiteral("USR%1").arg(std::countr_zero(speaker));
}

quint64 lowestBit(quint64 bits)
{
    return bits & (~bits + 1);
}

// A place for one input speaker in an output layout: one speaker, or a pair
// that each sound it; and how far it is from where the speaker stands.
struct Spot
{
    quint64 speakers;
    int distance;
};

// Where a speaker may sound in an output that lacks it, nearest first: a side
// and a back of the same side stand in for each other (both surround), a centre
// front of a pair sounds from a front, never from a side; a back centre from
// both backs, else both sides. Heights sound from the speaker beneath them.
QList<Spot> spotsOf(quint64 speaker)
{
    QList<Spot> spots {{speaker, 0}};
    switch (speaker) {
    case AV_CH_FRONT_CENTER:
        spots << Spot {AV_CH_FRONT_LEFT | AV_CH_FRONT_RIGHT, 2};
        break;
    case AV_CH_LOW_FREQUENCY_2:
        spots << Spot {AV_CH_LOW_FREQUENCY, 1};
        break;
    case AV_CH_BACK_LEFT:
        spots << Spot {AV_CH_SIDE_LEFT, 0};
        break;
    case AV_CH_BACK_RIGHT:
        spots << Spot {AV_CH_SIDE_RIGHT, 0};
        break;
    case AV_CH_SIDE_LEFT:
        spots << Spot {AV_CH_BACK_LEFT, 0};
        break;
    case AV_CH_SIDE_RIGHT:
        spots << Spot {AV_CH_BACK_RIGHT, 0};
        break;
    case AV_CH_BACK_CENTER:
        spots << Spot {AV_CH_BACK_LEFT | AV_CH_BACK_RIGHT, 1} << Spot {AV_CH_SIDE_LEFT | AV_CH_SIDE_RIGHT, 2};
        break;
    case AV_CH_FRONT_LEFT_OF_CENTER:
        spots << Spot {AV_CH_FRONT_LEFT, 1} << Spot {AV_CH_FRONT_CENTER, 1};
        break;
    case AV_CH_FRONT_RIGHT_OF_CENTER:
        spots << Spot {AV_CH_FRONT_RIGHT, 1} << Spot {AV_CH_FRONT_CENTER, 1};
        break;
    case AV_CH_WIDE_LEFT:
        spots << Spot {AV_CH_FRONT_LEFT_OF_CENTER, 1} << Spot {AV_CH_FRONT_LEFT, 1} << Spot {AV_CH_SIDE_LEFT, 2};
        break;
    case AV_CH_WIDE_RIGHT:
        spots << Spot {AV_CH_FRONT_RIGHT_OF_CENTER, 1} << Spot {AV_CH_FRONT_RIGHT, 1} << Spot {AV_CH_SIDE_RIGHT, 2};
        break;
    case AV_CH_STEREO_LEFT:
    case AV_CH_TOP_FRONT_LEFT:
    case AV_CH_BOTTOM_FRONT_LEFT:
        spots << Spot {AV_CH_FRONT_LEFT, 1};
        break;
    case AV_CH_STEREO_RIGHT:
    case AV_CH_TOP_FRONT_RIGHT:
    case AV_CH_BOTTOM_FRONT_RIGHT:
        spots << Spot {AV_CH_FRONT_RIGHT, 1};
        break;
    case AV_CH_TOP_FRONT_CENTER:
    case AV_CH_BOTTOM_FRONT_CENTER:
        spots << Spot {AV_CH_FRONT_CENTER, 1};
        break;
    case AV_CH_TOP_CENTER:
        spots << Spot {AV_CH_FRONT_CENTER, 2};
        break;
    case AV_CH_TOP_BACK_LEFT:
    case AV_CH_TOP_SIDE_LEFT:
    case AV_CH_SURROUND_DIRECT_LEFT:
        spots << Spot {AV_CH_SIDE_LEFT, 1} << Spot {AV_CH_BACK_LEFT, 1};
        break;
    case AV_CH_TOP_BACK_RIGHT:
    case AV_CH_TOP_SIDE_RIGHT:
    case AV_CH_SURROUND_DIRECT_RIGHT:
        spots << Spot {AV_CH_SIDE_RIGHT, 1} << Spot {AV_CH_BACK_RIGHT, 1};
        break;
    case AV_CH_TOP_BACK_CENTER:
        spots << Spot {AV_CH_BACK_CENTER, 1} << Spot {AV_CH_BACK_LEFT | AV_CH_BACK_RIGHT, 2};
        break;
    }
    return spots;
}

// The places of the input's speakers (in the order of their bits) in an output
// of `free` speakers, each on speakers of its own: the nearest in all.
struct Placing
{
    QList<quint64> places;
    int distance = std::numeric_limits<int>::max();
    int detours = std::numeric_limits<int>::max(); // how many times a nearer spot was passed over
};

void place(const QList<quint64> &inputs,
           qsizetype next,
           quint64 free,
           QList<quint64> &places,
           int distance,
           int detours,
           Placing &best)
{
    if (distance > best.distance || (distance == best.distance && detours >= best.detours))
        return;
    if (next == inputs.size()) {
        best = {places, distance, detours};
        return;
    }
    const QList<Spot> spots = spotsOf(inputs.at(next));
    for (qsizetype k = 0; k < spots.size(); ++k) {
        const Spot &spot = spots.at(k);
        if ((free & spot.speakers) != spot.speakers)
            continue;
        places[next] = spot.speakers;
        place(inputs, next + 1, free & ~spot.speakers, places, distance + spot.distance, detours + int(k), best);
    }
}

struct Target
{
    const NamedLayout *layout = nullptr;
    Placing placing;
};

// Of `layouts`, the one where the speakers sound nearest where they stand, the
// smallest of those; none where one of them has no place in any.
template<std::size_t N> Target targetFor(const NamedLayout (&layouts)[N], quint64 speakers)
{
    QList<quint64> inputs;
    for (quint64 rest = speakers; rest; rest &= rest - 1)
        inputs << lowestBit(rest);
    Target best;
    for (const NamedLayout &layout : layouts) {
        if (speakerCount(layout.speakers) < inputs.size())
            continue;
        QList<quint64> places(inputs.size(), 0);
        Placing placing;
        place(inputs, 0, layout.speakers, places, 0, 0, placing);
        if (placing.places.isEmpty())
            continue;
        // Layouts come smallest first: one as large is taken only for fewer speakers moved.
        const bool nearer = !best.layout || placing.distance < best.placing.distance
            || (placing.distance == best.placing.distance
                && speakerCount(layout.speakers) == speakerCount(best.layout->speakers)
                && placing.detours < best.placing.detours);
        if (nearer)
            best = {&layout, placing};
    }
    return best;
}

// "pan" of the input's channels onto the target's speakers as placed, a channel
// on a pair at half its power on each. Where every speaker of the target takes
// one channel whole, "channelmap" places them: ffmpeg 5.1's "pan" moves the
// channels of some layouts (7.1(wide)) elsewhere when each output takes one input whole.
QString placingFilter(const NamedLayout &target, const QList<quint64> &places)
{
    quint64 used = 0;
    bool whole = true;
    for (const quint64 place : places) {
        used |= place;
        whole = whole && speakerCount(place) == 1;
    }
    if (whole && used == target.speakers) {
        QStringList map;
        for (qsizetype i = 0; i < places.size(); ++i)
            map << QStringLiteral("%1-%2").arg(i).arg(speakerName(places.at(i)));
        return QStringLiteral("channelmap=map=%1:channel_layout=%2")
            .arg(map.join(QLatin1Char('|')), QLatin1String(target.name));
    }
    QString filter = QStringLiteral("pan=") + QLatin1String(target.name);
    for (qsizetype i = 0; i < places.size(); ++i) {
        const bool shared = speakerCount(places.at(i)) > 1;
        for (quint64 rest = places.at(i); rest; rest &= rest - 1)
            filter += QStringLiteral("|%1=%2c%3")
                          .arg(speakerName(lowestBit(rest)), shared ? QStringLiteral("0.7071*") : QString())
                          .arg(i);
    }
    return filter;
}

// Channels in the order they come, named `layout`.
QString inOrder(int channels, const QString &layout)
{
    QStringList map;
    for (int i = 0; i < channels; ++i)
        map << QString::number(i);
    return QStringLiteral("channelmap=map=%1:channel_layout=%2").arg(map.join(QLatin1Char('|')), layout);
}

// Channels in the order they come, then silent ones up to the speakers of `layout`.
QString padded(int channels, quint64 layout)
{
    QString filter = QStringLiteral("pan=") + FFmpegArguments::layoutName(layout);
    for (int i = 0; i < channels; ++i)
        filter += QStringLiteral("|c%1=c%1").arg(i);
    return filter;
}

// The usual layout of a count of channels whose order is not stated, in the
// encoder's own terms: ffmpeg's guess for three (2.1) makes the third a
// low-frequency one, and libopus refuses its guess for four (4.0).
const char *usualLayout(const QString &encoder, int channels)
{
    if (channels < 3 || channels > 8)
        return nullptr;
    if (encoder == QLatin1String("libopus") || encoder == QLatin1String("libvorbis"))
        return vorbisLayouts[channels - 1].name;
    if (encoder == QLatin1String("aac")) {
        static const char *const aac[] {"3.0", "4.0", "5.0", "5.1", nullptr, "7.1"};
        return aac[channels - 3];
    }
    return nullptr;
}

} // namespace

FFmpegArguments::ChannelPlacement FFmpegArguments::placeChannels(const MediaInfo::AudioTrack &track,
                                                                 const QString &encoder)
{
    ChannelPlacement placement;
    placement.channels = track.channels;
    const bool opus = encoder == QLatin1String("libopus") || encoder == QLatin1String("libvorbis");
    const bool aac = encoder == QLatin1String("aac");
    if ((!opus && !aac) || track.channels <= 0)
        return placement;
    const bool ordered
        = !track.channelOrderUnknown && track.speakers != 0 && speakerCount(track.speakers) == track.channels;
    // Past eight channels no layout names them for a player: they go in their
    // order. AAC describes no count between eight and sixteen, nor sixteen of
    // other speakers than hexadecagonal's: fewer are followed by silent ones.
    if (track.channels > 8) {
        if (aac && track.channels < 16) {
            placement.filter = padded(track.channels, AV_CH_LAYOUT_HEXADECAGONAL);
            placement.channels = speakerCount(AV_CH_LAYOUT_HEXADECAGONAL);
        } else if (aac && ordered && track.speakers != AV_CH_LAYOUT_HEXADECAGONAL) {
            placement.filter = inOrder(track.channels, QStringLiteral("hexadecagonal"));
        }
        return placement;
    }
    if (!ordered) {
        if (const char *usual = track.channelOrderUnknown ? usualLayout(encoder, track.channels) : nullptr)
            placement.filter = inOrder(track.channels, QString::fromLatin1(usual));
        return placement;
    }
    const Target target = aac ? targetFor(aacPlacedLayouts, track.speakers) : targetFor(vorbisLayouts, track.speakers);
    if (!target.layout) {
        placement.placed = false;
        return placement;
    }
    placement.channels = speakerCount(target.layout->speakers);
    // One or two channels of the usual layout go as they come.
    if (track.channels <= 2 && target.layout->speakers == track.speakers)
        return placement;
    placement.filter = placingFilter(*target.layout, target.placing.places);
    return placement;
}

QString FFmpegArguments::layoutName(quint64 speakers)
{
    for (const NamedLayout &layout : ffmpegLayouts) {
        if (layout.speakers == speakers)
            return QString::fromLatin1(layout.name);
    }
    QStringList names;
    for (quint64 rest = speakers; rest; rest &= rest - 1)
        names << speakerName(lowestBit(rest));
    return names.join(QLatin1Char('+'));
}

int FFmpegArguments::maxChannels(const QString &encoder)
{
    // MP3 is not among them: an MP3 of a video's sound is a stereo file, into which ffmpeg mixes the rest.
    // AAC describes at most sixteen channels.
    static const QHash<QString, int> counts {{QStringLiteral("mp2"), 2},      {QStringLiteral("libtwolame"), 2},
                                             {QStringLiteral("aac"), 16},     {QStringLiteral("ac3"), 6},
                                             {QStringLiteral("eac3"), 6},     {QStringLiteral("libvorbis"), 8},
                                             {QStringLiteral("libopus"), 255}};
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
