#include "platform/integrity/mp4fragments.h"

#include "platform/integrity/containerbytes.h"

#include <QHash>

#include <algorithm>
#include <bit>

namespace {

// The boxes read whole here hold headers only; a larger one is no fragmented file's.
constexpr qint64 kLargestRead = 4 << 20;
// A cut between fragments loses at least one: an end short of the stated length
// by less than half the last fragment (or a quarter second, for fragments of a
// few frames) is rounding between the tracks, or sound primed before the picture.
constexpr double kFragmentShare = 0.5;
constexpr double kLooseSeconds = 0.25;

struct Child
{
    QByteArray type;
    qsizetype data = 0;
    qsizetype end = 0;
};

// The boxes inside bytes[from, to), up to the first that does not fit.
QList<Child> childrenOf(const QByteArray &bytes, qsizetype from, qsizetype to)
{
    QList<Child> children;
    to = std::min(to, bytes.size());
    for (qsizetype at = from; at + 8 <= to;) {
        quint64 size = ContainerBytes::be32(bytes, at);
        qsizetype header = 8;
        if (size == 1 && at + 16 <= to) {
            size = ContainerBytes::be64(bytes, at + 8);
            header = 16;
        } else if (size == 0) {
            size = quint64(to - at);
        }
        if (size < quint64(header) || size > quint64(to - at))
            break;
        children.append({bytes.mid(at + 4, 4), at + header, at + qsizetype(size)});
        at += qsizetype(size);
    }
    return children;
}

std::optional<Child> childNamed(const QByteArray &bytes, qsizetype from, qsizetype to, const char *type)
{
    for (const Child &child : childrenOf(bytes, from, to)) {
        if (child.type == type)
            return child;
    }
    return std::nullopt;
}

// A full box's number that is 64 bits wide in version 1 and 32 in version 0.
quint64 versioned(const QByteArray &bytes, const Child &box, qsizetype at)
{
    const bool wide = bytes[box.data] == 1;
    if (box.data + at + (wide ? 8 : 4) > box.end)
        return 0;
    return wide ? ContainerBytes::be64(bytes, box.data + at) : ContainerBytes::be32(bytes, box.data + at);
}

// The time scale of a 'mvhd' or 'mdhd': after the two times of its version's width.
quint32 timescaleOf(const QByteArray &bytes, const Child &header)
{
    const qsizetype at = header.data + (bytes[header.data] == 1 ? 20 : 12);
    return at + 4 <= header.end ? ContainerBytes::be32(bytes, at) : 0;
}

struct Track
{
    quint32 timescale = 0;
    quint32 defaultDuration = 0; // from 'trex'
};

// Each track's time scale ('trak' → 'mdia' → 'mdhd') and default sample duration ('mvex' → 'trex').
QHash<quint32, Track> tracksOf(const QByteArray &movie)
{
    QHash<quint32, Track> tracks;
    for (const Child &box : childrenOf(movie, 0, movie.size())) {
        if (box.type == "trak") {
            const std::optional<Child> header = childNamed(movie, box.data, box.end, "tkhd");
            const std::optional<Child> media = childNamed(movie, box.data, box.end, "mdia");
            const std::optional<Child> mediaHeader
                = media ? childNamed(movie, media->data, media->end, "mdhd") : std::nullopt;
            if (header && mediaHeader && header->data + 24 <= header->end)
                tracks[ContainerBytes::be32(movie, header->data + (movie[header->data] == 1 ? 20 : 12))].timescale
                    = timescaleOf(movie, *mediaHeader);
        } else if (box.type == "mvex") {
            for (const Child &extends : childrenOf(movie, box.data, box.end)) {
                if (extends.type == "trex" && extends.data + 16 <= extends.end)
                    tracks[ContainerBytes::be32(movie, extends.data + 4)].defaultDuration
                        = ContainerBytes::be32(movie, extends.data + 12);
            }
        }
    }
    return tracks;
}

// The summed durations of a 'trun's samples, each given or the default.
quint64 runDuration(const QByteArray &bytes, const Child &run, quint32 defaultDuration)
{
    if (run.data + 8 > run.end)
        return 0;
    const quint32 flags = ContainerBytes::be32(bytes, run.data) & 0xFFFFFF;
    const quint32 count = ContainerBytes::be32(bytes, run.data + 4);
    if (!(flags & 0x100))
        return quint64(count) * defaultDuration;
    qsizetype at = run.data + 8 + (flags & 0x1 ? 4 : 0) + (flags & 0x4 ? 4 : 0);
    const qsizetype stride = 4 * std::popcount(flags & 0xF00);
    quint64 duration = 0;
    for (quint32 i = 0; i < count && at + 4 <= run.end; ++i, at += stride)
        duration += ContainerBytes::be32(bytes, at);
    return duration;
}

struct FragmentSpan
{
    double start = 0;
    double end = 0;
};

// Where a track's fragment starts ('tfdt') and ends, in seconds; nothing without its decode time.
std::optional<FragmentSpan>
trackFragmentSpan(const QByteArray &bytes, const Child &fragment, const QHash<quint32, Track> &tracks)
{
    const std::optional<Child> header = childNamed(bytes, fragment.data, fragment.end, "tfhd");
    const std::optional<Child> decodeTime = childNamed(bytes, fragment.data, fragment.end, "tfdt");
    if (!header || !decodeTime || header->data + 8 > header->end)
        return std::nullopt;
    const quint32 flags = ContainerBytes::be32(bytes, header->data) & 0xFFFFFF;
    const Track track = tracks.value(ContainerBytes::be32(bytes, header->data + 4));
    if (track.timescale == 0)
        return std::nullopt;
    quint32 defaultDuration = track.defaultDuration;
    const qsizetype given = header->data + 8 + (flags & 0x1 ? 8 : 0) + (flags & 0x2 ? 4 : 0);
    if (flags & 0x8 && given + 4 <= header->end)
        defaultDuration = ContainerBytes::be32(bytes, given);
    const quint64 start = versioned(bytes, *decodeTime, 4);
    quint64 duration = 0;
    for (const Child &run : childrenOf(bytes, fragment.data, fragment.end)) {
        if (run.type == "trun")
            duration += runDuration(bytes, run, defaultDuration);
    }
    return FragmentSpan {double(start) / track.timescale, (double(start) + double(duration)) / track.timescale};
}

// Each 'traf' of a fragment counted under its track, from the 'tfhd' that comes first in it.
void countTracks(ContainerBytes &file, const Mp4Fragments::Box &moof, QHash<quint32, qint64> &counts)
{
    for (qint64 at = moof.dataStart(); at + 8 <= moof.end();) {
        const QByteArrayView header = file.peek(at, 24);
        const quint32 size = header.size() >= 8 ? ContainerBytes::be32(header, 0) : 0;
        if (size < 8 || size > moof.end() - at)
            return;
        if (header.sliced(4, 4) == "traf" && header.size() == 24 && header.sliced(12, 4) == "tfhd")
            ++counts[ContainerBytes::be32(header, 20)];
        at += size;
    }
}

} // namespace

void Mp4Fragments::note(ContainerBytes &file, QByteArrayView type, const Box &box)
{
    // As one number: a file may hold millions of boxes.
    switch (type.size() == 4 ? ContainerBytes::be32(type, 0) : 0) {
    case fourcc("moov"):
        m_movie = box;
        break;
    case fourcc("sidx"):
        m_indexes.append(box);
        break;
    case fourcc("mfra"):
        m_randomAccess = box;
        break;
    case fourcc("moof"):
        m_lastFragment = box;
        if (!m_indexes.isEmpty())
            countTracks(file, box, m_trackFragments);
        break;
    default:
        break;
    }
}

bool Mp4Fragments::isFragmented(ContainerBytes &file) const
{
    if (m_lastFragment || m_randomAccess || !m_indexes.isEmpty())
        return true;
    if (!m_movie)
        return false;
    // Hops from header to header: the sample tables of a long film are megabytes.
    for (qint64 position = m_movie->dataStart(); position + 8 <= m_movie->end();) {
        const QByteArrayView header = file.peek(position, 8);
        const quint32 size = header.size() == 8 ? ContainerBytes::be32(header, 0) : 0;
        if (size < 8)
            return false;
        if (header.sliced(4) == "mvex")
            return true;
        position += size;
    }
    return false;
}

std::optional<VideoCut> Mp4Fragments::check(ContainerBytes &file) const
{
    for (const Box &index : m_indexes) {
        if (std::optional<VideoCut> cut = checkIndex(file, index))
            return cut;
    }
    for (const Box &index : m_indexes) {
        if (std::optional<VideoCut> cut = checkTrackIndex(file, index))
            return cut;
    }
    if (std::optional<VideoCut> cut = checkRandomAccess(file))
        return cut;
    return checkStatedLength(file);
}

// A 'sidx': the sizes and durations of the fragments from its end on (and a first offset).
std::optional<VideoCut> Mp4Fragments::checkIndex(ContainerBytes &file, const Box &sidx) const
{
    const QByteArray bytes = file.read(sidx.dataStart(), std::min(sidx.size - sidx.headerSize, kLargestRead));
    const Child box {"sidx", 0, bytes.size()};
    if (bytes.size() < 20)
        return std::nullopt;
    const bool wide = bytes[0] == 1;
    const quint32 timescale = ContainerBytes::be32(bytes, 8);
    const quint64 earliest = versioned(bytes, box, 12);
    const quint64 firstOffset = versioned(bytes, box, wide ? 20 : 16);
    qsizetype at = wide ? 28 : 20;
    if (at + 4 > bytes.size())
        return std::nullopt;
    const quint16 count = ContainerBytes::be16(bytes, at + 2);
    at += 4;
    // Every offset and size is weighed against the file before it is added: the first that runs past it is missing.
    std::optional<qint64> reach = ContainerBytes::endWithin(sidx.end(), firstOffset, file.size());
    double time = double(earliest);
    std::optional<double> held;
    for (quint16 i = 0; i < count && at + 12 <= bytes.size(); ++i, at += 12) {
        if (reach)
            reach = ContainerBytes::endWithin(*reach, ContainerBytes::be32(bytes, at) & 0x7FFFFFFF, file.size());
        if (!reach && !held)
            held = time;
        time += ContainerBytes::be32(bytes, at + 4);
    }
    if (!held)
        return std::nullopt;
    if (timescale == 0)
        return VideoCut {VideoCut::Missing::fragments, {}, {}};
    return VideoCut {VideoCut::Missing::fragments, *held / timescale, time / timescale};
}

// A 'sidx' of one track among several: ffmpeg writes one a track, each adding up
// only its own track's fragments as if nothing lay between them, so where they
// reach says little. The track's fragments the file holds are counted instead;
// a 'sidx' whose track has none in the file, or that lists further indexes, is
// left to the other checks.
std::optional<VideoCut> Mp4Fragments::checkTrackIndex(ContainerBytes &file, const Box &sidx) const
{
    if (m_indexes.size() < 2)
        return std::nullopt;
    const QByteArray bytes = file.read(sidx.dataStart(), std::min(sidx.size - sidx.headerSize, kLargestRead));
    const bool wide = !bytes.isEmpty() && bytes[0] == 1;
    qsizetype at = wide ? 28 : 20;
    if (at + 4 > bytes.size())
        return std::nullopt;
    const quint32 track = ContainerBytes::be32(bytes, 4);
    const quint32 timescale = ContainerBytes::be32(bytes, 8);
    const qint64 held = m_trackFragments.value(track);
    const quint16 count = ContainerBytes::be16(bytes, at + 2);
    if (held == 0 || held >= count || timescale == 0)
        return std::nullopt;
    double time = double(versioned(bytes, Child {"sidx", 0, bytes.size()}, 12));
    std::optional<double> heldEnd;
    at += 4;
    for (quint16 i = 0; i < count; ++i, at += 12) {
        if (at + 12 > bytes.size() || (ContainerBytes::be32(bytes, at) & 0x80000000))
            return std::nullopt;
        if (i == held)
            heldEnd = time;
        time += ContainerBytes::be32(bytes, at + 4);
    }
    return VideoCut {VideoCut::Missing::fragments, *heldEnd / timescale, time / timescale};
}

// A 'mfra' at the end: each track's 'tfra' lists where its fragments start,
// each with a 'moof' there.
std::optional<VideoCut> Mp4Fragments::checkRandomAccess(ContainerBytes &file) const
{
    if (!m_randomAccess)
        return std::nullopt;
    const QByteArray bytes = file.read(m_randomAccess->dataStart(),
                                       std::min(m_randomAccess->size - m_randomAccess->headerSize, kLargestRead));
    for (const Child &table : childrenOf(bytes, 0, bytes.size())) {
        if (table.type != "tfra" || table.data + 16 > table.end)
            continue;
        const bool wide = bytes[table.data] == 1;
        const quint32 lengths = ContainerBytes::be32(bytes, table.data + 8);
        const qsizetype entry = (wide ? 16 : 8) + (lengths >> 4 & 3) + (lengths >> 2 & 3) + (lengths & 3) + 3;
        const quint32 count = ContainerBytes::be32(bytes, table.data + 12);
        qsizetype at = table.data + 16;
        for (quint32 i = 0; i < count && at + entry <= table.end; ++i, at += entry) {
            const quint64 fragment = wide ? ContainerBytes::be64(bytes, at + 8) : ContainerBytes::be32(bytes, at + 4);
            if (fragment >= quint64(m_randomAccess->position)
                || file.read(qint64(fragment) + 4, 4) != QByteArrayView("moof"))
                return VideoCut {VideoCut::Missing::fragments, {}, {}};
        }
    }
    return std::nullopt;
}

// An 'mehd' in the 'moov' states the whole length; the last fragment's decode
// time and durations show where the data ends.
std::optional<VideoCut> Mp4Fragments::checkStatedLength(ContainerBytes &file) const
{
    if (!m_movie || !m_lastFragment || m_movie->size > kLargestRead || m_lastFragment->size > kLargestRead)
        return std::nullopt;
    const QByteArray movie = file.read(m_movie->dataStart(), m_movie->size - m_movie->headerSize);
    const std::optional<Child> header = childNamed(movie, 0, movie.size(), "mvhd");
    const std::optional<Child> extends = childNamed(movie, 0, movie.size(), "mvex");
    const std::optional<Child> stated = extends ? childNamed(movie, extends->data, extends->end, "mehd") : std::nullopt;
    const quint32 timescale = header ? timescaleOf(movie, *header) : 0;
    const quint64 duration = stated ? versioned(movie, *stated, 4) : 0;
    if (timescale == 0 || duration == 0)
        return std::nullopt;
    const QHash<quint32, Track> tracks = tracksOf(movie);
    const QByteArray fragment
        = file.read(m_lastFragment->dataStart(), m_lastFragment->size - m_lastFragment->headerSize);
    std::optional<FragmentSpan> last;
    for (const Child &track : childrenOf(fragment, 0, fragment.size())) {
        const std::optional<FragmentSpan> span
            = track.type == "traf" ? trackFragmentSpan(fragment, track, tracks) : std::nullopt;
        if (span && (!last || span->end > last->end))
            last = span;
    }
    const double seconds = double(duration) / timescale;
    if (!last || last->end >= seconds - std::max(kFragmentShare * (last->end - last->start), kLooseSeconds))
        return std::nullopt;
    return VideoCut {VideoCut::Missing::fragments, last->end, seconds};
}
