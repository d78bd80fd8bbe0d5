#include "platform/integrity/matroskaintegrity.h"

#include "platform/integrity/containerbytes.h"

#include <QHash>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr quint32 kEbml = 0x1A45DFA3;
constexpr quint32 kSegment = 0x18538067;
constexpr quint32 kCluster = 0x1F43B675;
constexpr quint32 kInfo = 0x1549A966;
constexpr quint32 kTimestampScale = 0x2AD7B1;
constexpr quint32 kDuration = 0x4489;
constexpr quint32 kClusterTimestamp = 0xE7;
constexpr quint32 kSimpleBlock = 0xA3;
constexpr quint32 kBlockGroup = 0xA0;
constexpr quint32 kBlock = 0xA1;
constexpr quint32 kBlockDuration = 0x9B;
constexpr quint32 kTracks = 0x1654AE6B;
constexpr quint32 kTrackEntry = 0xAE;
constexpr quint32 kTrackNumber = 0xD7;
constexpr quint32 kTrackType = 0x83;
constexpr quint32 kTrackUid = 0x73C5;
constexpr quint64 kPictureTrack = 1;
constexpr quint64 kSoundTrack = 2;
constexpr quint32 kDefaultDuration = 0x23E383;
constexpr quint32 kCues = 0x1C53BB6B;
constexpr quint32 kTags = 0x1254C367;
constexpr quint32 kTag = 0x7373;
constexpr quint32 kTargets = 0x63C0;
constexpr quint32 kTagTrackUid = 0x63C5;
constexpr quint32 kSimpleTag = 0x67C8;
constexpr quint32 kTagName = 0x45A3;
constexpr quint32 kTagString = 0x4487;
// The elements that may follow a cluster of unknown size, and so end it.
constexpr std::array<quint32, 10> kTopLevel {kEbml,    kSegment, 0x114D9B74, kInfo, kTracks,
                                             kCluster, kCues,    0x1043A770, kTags, 0x1941A469};
// A header is an ID of up to 4 bytes and a size of up to 8.
constexpr qint64 kLongestHeader = 12;

struct Element
{
    quint32 id = 0;
    qint64 dataStart = 0;
    std::optional<qint64> size; // none: unknown, as a live writer leaves it
    qint64 end() const { return dataStart + size.value_or(0); }
};

// A variable-length number: its length is one more than the leading zero bits of the first byte.
int vintLength(quint8 first)
{
    return first == 0 ? 0 : std::countl_zero(first) + 1;
}

// The element whose header starts at `at` in `bytes` (read from `position`);
// nothing when the header is not all there or makes no sense.
std::optional<Element> elementAt(QByteArrayView bytes, qsizetype at, qint64 position)
{
    if (at >= bytes.size())
        return std::nullopt;
    const int idLength = vintLength(quint8(bytes[at]));
    if (idLength == 0 || idLength > 4 || at + idLength >= bytes.size())
        return std::nullopt;
    const int sizeLength = vintLength(quint8(bytes[at + idLength]));
    if (sizeLength == 0 || at + idLength + sizeLength > bytes.size())
        return std::nullopt;
    Element element;
    const auto *data = reinterpret_cast<const quint8 *>(bytes.data()) + at;
    for (int i = 0; i < idLength; ++i)
        element.id = element.id << 8 | data[i];
    // Sizes are at most 2^56 - 1: an element's end, added to a position in the file, never overflows.
    quint64 size = data[idLength] & (0xFF >> sizeLength);
    quint64 allOnes = 0xFFu >> sizeLength;
    for (int i = 1; i < sizeLength; ++i) {
        size = size << 8 | data[idLength + i];
        allOnes = allOnes << 8 | 0xFF;
    }
    const bool unknown = size == allOnes;
    element.dataStart = position + at + idLength + sizeLength;
    if (!unknown)
        element.size = qint64(size);
    return element;
}

std::optional<Element> readElement(ContainerBytes &file, qint64 position)
{
    return elementAt(file.peek(position, kLongestHeader), 0, position);
}

quint64 unsignedValue(QByteArrayView bytes, qsizetype at, qint64 length)
{
    quint64 value = 0;
    for (qint64 i = 0; i < length && at + i < bytes.size(); ++i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

double floatValue(const QByteArray &bytes, qsizetype at, qint64 length)
{
    if (length == 4) {
        const quint32 bits = ContainerBytes::be32(bytes, at);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    const quint64 bits = ContainerBytes::be64(bytes, at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct MatroskaWalk
{
    quint64 timestampScale = 1000000; // nanoseconds a timestamp counts
    std::optional<double> duration; // in timestamps, as 'Info' states it
    QHash<quint64, quint64> frameNanoseconds; // each track's 'DefaultDuration'
    // Tracks of neither picture nor sound (subtitles, buttons): a subtitle shown
    // past the last frame says nothing of where the picture and sound end.
    QSet<quint64> asides;
    QList<quint64> pictureAndSound; // their 'TrackUID's, 0 where none is given
    QHash<quint64, double> trackSeconds; // the seconds the tags state of each track, by its 'TrackUID'
    std::optional<qint64> clusterTime;
    std::optional<double> lastTime; // where the last whole block ends (or starts), or the last cluster starts
    std::optional<Element> lastCluster; // the last whole cluster, its blocks not walked
    std::optional<quint32> overrun; // the element that reaches past the end of the file
    bool overruns() const { return overrun.has_value(); }

    double seconds(double timestamps) const { return timestamps * double(timestampScale) / 1e9; }
};

void readInfo(ContainerBytes &file, const Element &info, MatroskaWalk &walk)
{
    const QByteArray bytes = file.read(info.dataStart, std::min<qint64>(info.size.value_or(0), 1 << 16));
    for (qsizetype at = 0; at < bytes.size();) {
        const std::optional<Element> child = elementAt(bytes, at, info.dataStart);
        if (!child || !child->size || child->end() > info.dataStart + bytes.size())
            return;
        const qsizetype data = child->dataStart - info.dataStart;
        if (child->id == kTimestampScale && *child->size <= 8)
            walk.timestampScale = std::max<quint64>(unsignedValue(bytes, data, *child->size), 1);
        else if (child->id == kDuration && (*child->size == 4 || *child->size == 8))
            walk.duration = floatValue(bytes, data, *child->size);
        at = child->end() - info.dataStart;
    }
}

// The whole children of the element whose data is bytes[from, to); `base` is where bytes starts in the file.
QList<Element> childrenIn(const QByteArray &bytes, qsizetype from, qsizetype to, qint64 base)
{
    QList<Element> children;
    for (qsizetype at = from; at < to;) {
        const std::optional<Element> child = elementAt(bytes, at, base);
        if (!child || !child->size || child->end() - base > to)
            break;
        children.append(*child);
        at = child->end() - base;
    }
    return children;
}

// Each 'TrackEntry': its number, its kind, its 'TrackUID' and the length of its frames, where stated.
void readTracks(ContainerBytes &file, const Element &tracks, MatroskaWalk &walk)
{
    const QByteArray bytes = file.read(tracks.dataStart, std::min<qint64>(tracks.size.value_or(0), 1 << 20));
    const qint64 base = tracks.dataStart;
    for (const Element &entry : childrenIn(bytes, 0, bytes.size(), base)) {
        // The numbers fit in 8 bytes; codec names and private data are longer.
        QHash<quint32, quint64> numbers;
        for (const Element &child : childrenIn(bytes, entry.dataStart - base, entry.end() - base, base)) {
            if (*child.size <= 8)
                numbers[child.id] = unsignedValue(bytes, child.dataStart - base, *child.size);
        }
        if (entry.id != kTrackEntry || !numbers.contains(kTrackNumber))
            continue;
        const quint64 number = numbers.value(kTrackNumber);
        if (numbers.contains(kDefaultDuration))
            walk.frameNanoseconds[number] = numbers.value(kDefaultDuration);
        const quint64 type = numbers.value(kTrackType, kPictureTrack);
        if (type == kPictureTrack || type == kSoundTrack)
            walk.pictureAndSound.append(numbers.value(kTrackUid));
        else
            walk.asides.insert(number);
    }
}

// A 'DURATION' tag's text, "01:23:45.678000000" (writers pad it with zero bytes).
std::optional<double> taggedSeconds(QByteArray text)
{
    while (text.endsWith('\0'))
        text.chop(1);
    const QList<QByteArray> parts = text.split(':');
    bool hoursRead = false;
    bool minutesRead = false;
    bool secondsRead = false;
    const double seconds = parts.size() == 3 ? parts[2].toDouble(&secondsRead) : 0;
    const int hours = parts.value(0).toInt(&hoursRead);
    const int minutes = parts.value(1).toInt(&minutesRead);
    if (!hoursRead || !minutesRead || !secondsRead)
        return std::nullopt;
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

// The length the tags state of each track: a 'Tag' aimed at a 'TagTrackUID' with a 'DURATION'.
void readTags(ContainerBytes &file, const Element &tags, MatroskaWalk &walk)
{
    const QByteArray bytes = file.read(tags.dataStart, std::min<qint64>(tags.size.value_or(0), 1 << 20));
    const qint64 base = tags.dataStart;
    for (const Element &tag : childrenIn(bytes, 0, bytes.size(), base)) {
        if (tag.id != kTag)
            continue;
        std::optional<quint64> uid;
        std::optional<double> seconds;
        for (const Element &child : childrenIn(bytes, tag.dataStart - base, tag.end() - base, base)) {
            QHash<quint32, QByteArray> fields;
            for (const Element &field : childrenIn(bytes, child.dataStart - base, child.end() - base, base))
                fields[field.id] = bytes.mid(field.dataStart - base, *field.size);
            const QByteArray target = fields.value(kTagTrackUid);
            if (child.id == kTargets && !target.isEmpty() && target.size() <= 8)
                uid = unsignedValue(target, 0, target.size());
            else if (child.id == kSimpleTag && fields.value(kTagName) == "DURATION")
                seconds = taggedSeconds(fields.value(kTagString));
        }
        if (uid && seconds)
            walk.trackSeconds[*uid] = *seconds;
    }
}

bool isTopLevel(quint32 id)
{
    // Every top-level ID is four bytes long: a shorter one, as most children's are, is none.
    return id > 0xFFFFFF && std::find(kTopLevel.begin(), kTopLevel.end(), id) != kTopLevel.end();
}

// Where a whole block ends: its cluster's time plus the signed offset after the
// track number, plus its duration (given, or its track's) where known.
void noteBlock(ContainerBytes &file, qint64 blockStart, MatroskaWalk &walk, std::optional<quint64> duration = {})
{
    const QByteArrayView header = file.peek(blockStart, 11);
    const int trackLength = header.isEmpty() ? 0 : vintLength(quint8(header[0]));
    if (trackLength == 0 || header.size() < trackLength + 2 || !walk.clusterTime)
        return;
    const quint64 track
        = unsignedValue(header, 0, trackLength) & ~(quint64(0x80 >> (trackLength - 1)) << 8 * (trackLength - 1));
    if (walk.asides.contains(track))
        return;
    const qint16 offset = qint16(ContainerBytes::be16(header, trackLength));
    // Doubles: a cluster's time is any 8 bytes the file holds.
    double end = double(*walk.clusterTime) + offset;
    if (duration)
        end += double(*duration);
    else if (walk.frameNanoseconds.contains(track))
        end += double(walk.frameNanoseconds.value(track)) / double(walk.timestampScale);
    // Sound and picture blocks interleave: the latest end is where the data reaches.
    walk.lastTime = std::max(walk.lastTime.value_or(0), end);
}

// A 'BlockGroup': its 'Block' and the 'BlockDuration' that may follow it.
void noteBlockGroup(ContainerBytes &file, const Element &group, MatroskaWalk &walk)
{
    std::optional<qint64> block;
    std::optional<quint64> duration;
    for (qint64 position = group.dataStart; position < group.end();) {
        const std::optional<Element> child = readElement(file, position);
        if (!child || !child->size)
            break;
        if (child->id == kBlock)
            block = child->dataStart;
        else if (child->id == kBlockDuration && *child->size <= 8)
            duration = unsignedValue(file.peek(child->dataStart, *child->size), 0, *child->size);
        position = child->end();
    }
    if (block)
        noteBlock(file, *block, walk, duration);
}

// The children of a cluster up to `end` (the file's end for one of unknown
// size, which ends where a top-level element starts). Returns where the walk stopped.
qint64 walkCluster(ContainerBytes &file, qint64 position, std::optional<qint64> end, MatroskaWalk &walk)
{
    const qint64 limit = end.value_or(file.size());
    while (position < limit) {
        const std::optional<Element> child = readElement(file, position);
        if (!child) {
            if (position + kLongestHeader > file.size())
                walk.overrun = kCluster;
            return position;
        }
        if (!end && isTopLevel(child->id))
            return position;
        if (!child->size || child->end() > file.size()) {
            if (child->size)
                walk.overrun = kCluster;
            return position;
        }
        if (child->id == kClusterTimestamp && *child->size <= 8) {
            walk.clusterTime = qint64(unsignedValue(file.peek(child->dataStart, *child->size), 0, *child->size));
            walk.lastTime = std::max(walk.lastTime.value_or(0), double(*walk.clusterTime));
        } else if (child->id == kSimpleBlock) {
            noteBlock(file, child->dataStart, walk);
        } else if (child->id == kBlockGroup) {
            noteBlockGroup(file, *child, walk);
        }
        position = child->end();
    }
    return position;
}

// The first children of a whole cluster, for its time; the blocks are skipped.
void noteClusterTime(ContainerBytes &file, const Element &cluster, MatroskaWalk &walk)
{
    const QByteArray bytes = file.read(cluster.dataStart, 64);
    for (qsizetype at = 0; at < bytes.size();) {
        const std::optional<Element> child = elementAt(bytes, at, cluster.dataStart);
        if (!child || !child->size)
            return;
        if (child->id == kClusterTimestamp && *child->size <= 8) {
            const qsizetype data = child->dataStart - cluster.dataStart;
            walk.clusterTime = qint64(unsignedValue(bytes, data, *child->size));
            walk.lastTime = double(*walk.clusterTime);
            walk.lastCluster = cluster;
            return;
        }
        at = child->end() - cluster.dataStart;
    }
}

// The segment's top-level elements. Returns false where the walk cannot go on
// (an element of unknown size that is no cluster).
bool walkSegment(ContainerBytes &file, const Element &segment, MatroskaWalk &walk)
{
    const qint64 end = std::min(segment.size ? segment.end() : file.size(), file.size());
    for (qint64 position = segment.dataStart; position < end && !walk.overruns();) {
        const std::optional<Element> element = readElement(file, position);
        if (!element) {
            if (position + kLongestHeader > file.size())
                walk.overrun = 0; // a header the end cuts, of no known element
            return walk.overruns();
        }
        if (element->id == kCluster && (!element->size || element->end() > file.size())) {
            const std::optional<qint64> end = element->size ? std::optional(element->end()) : std::nullopt;
            walk.lastCluster.reset(); // its blocks are walked
            position = walkCluster(file, element->dataStart, end, walk);
            continue;
        }
        if (!element->size)
            return false;
        if (element->end() > file.size()) {
            walk.overrun = element->id;
            break;
        }
        if (element->id == kInfo)
            readInfo(file, *element, walk);
        else if (element->id == kTracks)
            readTracks(file, *element, walk);
        else if (element->id == kTags)
            readTags(file, *element, walk);
        else if (element->id == kCluster)
            noteClusterTime(file, *element, walk);
        position = element->end();
    }
    return true;
}

// The length 'Info' states spans every track; with a subtitle among them it may
// be the subtitle's. Writers state each track's length in its tags too.
std::optional<double> statedSeconds(const MatroskaWalk &walk)
{
    if (walk.asides.isEmpty())
        return walk.duration ? std::optional(walk.seconds(*walk.duration)) : std::nullopt;
    std::optional<double> longest;
    for (const quint64 uid : walk.pictureAndSound) {
        if (!walk.trackSeconds.contains(uid))
            return std::nullopt;
        longest = std::max(longest.value_or(0), walk.trackSeconds.value(uid));
    }
    return longest;
}

VideoCut::Missing missingOf(quint32 overrun)
{
    switch (overrun) {
    case kCluster:
        return VideoCut::Missing::cluster;
    case kCues:
        return VideoCut::Missing::index;
    case kTags:
        return VideoCut::Missing::tags;
    default:
        return VideoCut::Missing::section;
    }
}

} // namespace

bool MatroskaIntegrity::recognizes(const QByteArray &head)
{
    return head.size() >= 4 && qFromBigEndian<quint32>(head.constData()) == kEbml;
}

std::optional<VideoCut> MatroskaIntegrity::check(ContainerBytes &file)
{
    const std::optional<Element> header = readElement(file, 0);
    if (!header || !header->size)
        return std::nullopt;
    if (header->end() > file.size())
        return VideoCut {VideoCut::Missing::section, {}, {}};
    const std::optional<Element> segment = readElement(file, header->end());
    if (!segment || segment->id != kSegment)
        return segment ? std::nullopt : std::optional(VideoCut {VideoCut::Missing::section, {}, {}});
    MatroskaWalk walk;
    if (!walkSegment(file, *segment, walk))
        return std::nullopt;
    if (segment->size && segment->end() > file.size() && !walk.overruns())
        walk.overrun = kSegment;
    if (!walk.overruns())
        return std::nullopt;
    VideoCut cut {missingOf(*walk.overrun), {}, statedSeconds(walk)};
    // Writers close a file with its cues and tags after the last cluster: cut
    // there, it holds every frame, and the data ends nowhere short.
    if (*walk.overrun != kCluster && *walk.overrun != kSegment && *walk.overrun != 0 && walk.clusterTime)
        return cut;
    // The end of the cut lies past the last whole cluster: its last frame is where the data ends.
    if (walk.lastCluster)
        walkCluster(file, walk.lastCluster->dataStart, walk.lastCluster->end(), walk);
    if (walk.lastTime)
        cut.dataEndSeconds = walk.seconds(*walk.lastTime);
    return cut;
}
