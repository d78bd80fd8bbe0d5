#include "platform/integrity/aviintegrity.h"

#include "platform/integrity/containerbytes.h"

#include <QByteArrayView>
#include <QtEndian>

#include <algorithm>

namespace {

// What the header says of the picture track, and what the walk found.
struct AviWalk
{
    int pictureTrack = -1; // the first 'vids' stream
    quint32 statedFrames = 0;
    double framesPerSecond = 0;
    qint64 framesHeld = 0;
    bool overruns = false; // a chunk reaches past the end of the file
    bool unsized = false; // written where the writer could not go back to fill in sizes and counts
    char pictureId[2] = {}; // the picture track's number as its chunks' ids start
};

// The movie's chunk headers, read through a small window of the file: a remux
// can leave hundreds of thousands of chunks of a few bytes each (ffmpeg writes
// an empty one for every sound sample a variable-sized packet spans), and a
// read per header would cost more than the conversion. Big chunks are jumped
// over: each costs one read of the window, not of its data.
struct HeaderWindow
{
    static constexpr qint64 kSize = 4096;

    explicit HeaderWindow(ContainerBytes &file)
        : file(file)
    {
    }

    // Up to `length` bytes at `position`, fewer at the end of the file; valid until the next call.
    QByteArrayView at(qint64 position, qint64 length)
    {
        if (position < start || position + length > start + bytes.size()) {
            bytes = file.read(position, std::max(length, kSize));
            start = position;
        }
        const qsizetype offset = position - start;
        return QByteArrayView(bytes).sliced(offset, std::min<qsizetype>(length, bytes.size() - offset));
    }

    ContainerBytes &file;
    QByteArray bytes;
    qint64 start = 0;
};

// What a writer that cannot seek (ffmpeg into a pipe) leaves in the sizes it
// would fill in at the end: no statement of where the chunk ends. Its header's
// frame counts are left unfilled too.
bool isPlaceholder(quint32 size)
{
    return size == 0 || size == 0xFFFFFFFF;
}

qint64 paddedEnd(qint64 position, quint32 size)
{
    return position + 8 + qint64(size) + (size & 1);
}

void readStreamHeader(const QByteArray &strh, int track, AviWalk &walk)
{
    if (walk.pictureTrack >= 0 || strh.size() < 36 || strh.left(4) != "vids")
        return;
    walk.pictureTrack = track;
    const quint32 scale = ContainerBytes::le32(strh, 20);
    const quint32 rate = ContainerBytes::le32(strh, 24);
    walk.statedFrames = ContainerBytes::le32(strh, 32);
    walk.pictureId[0] = char('0' + track / 10);
    walk.pictureId[1] = char('0' + track % 10);
    if (scale > 0 && rate > 0)
        walk.framesPerSecond = double(rate) / scale;
}

// 'LIST hdrl': one 'LIST strl' per stream, each with its 'strh'.
void readHeaderList(ContainerBytes &file, qint64 position, qint64 end, AviWalk &walk)
{
    const QByteArray list = file.read(position, std::min<qint64>(end - position, 1 << 20));
    int track = 0;
    for (qsizetype at = 12; at + 8 <= list.size();) {
        const quint32 size = ContainerBytes::le32(list, at + 4);
        if (list.mid(at, 4) == "LIST" && list.mid(at + 8, 4) == "strl") {
            const qsizetype strh = at + 12;
            if (strh + 8 <= list.size() && list.mid(strh, 4) == "strh")
                readStreamHeader(list.mid(strh + 8, ContainerBytes::le32(list, strh + 4)), track, walk);
            ++track;
        }
        at = paddedEnd(at, size);
    }
}

bool isPictureChunk(QByteArrayView id, const AviWalk &walk)
{
    if (walk.pictureTrack < 0 || walk.pictureTrack > 99)
        return false;
    return id[0] == walk.pictureId[0] && id[1] == walk.pictureId[1] && id[2] == 'd' && (id[3] == 'c' || id[3] == 'b');
}

// The chunks of a 'LIST movi' (and of the 'LIST rec ' groups inside it). One
// whose size is unknown ends where the index or the next 'RIFF' starts, or at
// the end of the file. Returns where the walk stopped.
qint64 walkMovie(HeaderWindow &window, qint64 position, qint64 end, AviWalk &walk, bool sized = true)
{
    const qint64 fileSize = window.file.size();
    while (position < end) {
        const QByteArrayView header = window.at(position, 12);
        if (header.size() < 8) {
            walk.overruns = true;
            return position;
        }
        const quint32 size = qFromLittleEndian<quint32>(header.data() + 4);
        const QByteArrayView id = header.first(4);
        if (!sized && (id == "RIFF" || id == "idx1"))
            return position;
        if (position + 8 + qint64(size) > fileSize) {
            walk.overruns = true;
            return position;
        }
        if (id == "LIST" && header.sliced(8) == "rec ")
            walkMovie(window, position + 12, position + 8 + size, walk);
        else if (isPictureChunk(id, walk))
            ++walk.framesHeld;
        position = paddedEnd(position, size);
    }
    return position;
}

// 'idx1': offsets from the 'movi' tag (or, from some writers, from the file's start).
void checkIndex(ContainerBytes &file, qint64 position, quint32 size, qint64 movie, AviWalk &walk)
{
    const QByteArray index = file.read(position + 8, size);
    if (index.size() < 16)
        return;
    const qint64 base = ContainerBytes::le32(index, 8) < movie ? movie : 0;
    for (qsizetype at = 0; at + 16 <= index.size(); at += 16) {
        const qint64 chunk = base + ContainerBytes::le32(index, at + 8);
        if (chunk + 8 + ContainerBytes::le32(index, at + 12) > file.size()) {
            walk.overruns = true;
            return;
        }
    }
}

// One 'RIFF' chunk ('AVI ' first, then 'AVIX' for each further gigabyte).
// Returns where it ends: for one of unknown size, where the next starts.
qint64 walkRiff(ContainerBytes &file, qint64 position, qint64 end, AviWalk &walk)
{
    qint64 movie = -1;
    for (qint64 at = position + 12; at < end && !walk.overruns;) {
        const QByteArray header = file.read(at, 12);
        if (header.size() < 8) {
            walk.overruns = true;
            return at;
        }
        const quint32 size = ContainerBytes::le32(header, 4);
        const qint64 chunkEnd = std::min(paddedEnd(at, size), end);
        const QByteArray id = header.left(4);
        const QByteArray list = header.mid(8, 4);
        if (walk.unsized && id == "RIFF")
            return at;
        if (id == "LIST" && list == "movi" && isPlaceholder(size)) {
            walk.unsized = true;
            movie = at + 8;
            HeaderWindow window(file);
            at = walkMovie(window, at + 12, end, walk, false);
            continue;
        }
        if (id == "LIST" && list == "hdrl") {
            readHeaderList(file, at, std::min(chunkEnd, file.size()), walk);
        } else if (id == "LIST" && list == "movi") {
            movie = at + 8;
            HeaderWindow window(file);
            walkMovie(window, at + 12, std::min(at + 8 + qint64(size), file.size()), walk);
        } else if (id == "idx1" && movie >= 0) {
            checkIndex(file, at, size, movie, walk);
        }
        if (at + 8 + qint64(size) > file.size())
            walk.overruns = true;
        at = chunkEnd;
    }
    return end;
}

// The frames held, in seconds, and those the header counts where it was filled in.
VideoCut cutOf(const AviWalk &walk, VideoCut::Missing missing)
{
    VideoCut cut {missing, {}, {}};
    if (walk.framesPerSecond > 0 && (walk.statedFrames > 0 || walk.unsized))
        cut.dataEndSeconds = double(walk.framesHeld) / walk.framesPerSecond;
    if (walk.framesPerSecond > 0 && walk.statedFrames > 0 && !walk.unsized)
        cut.statedSeconds = double(walk.statedFrames) / walk.framesPerSecond;
    return cut;
}

} // namespace

bool AviIntegrity::recognizes(const QByteArray &head)
{
    return head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "AVI ";
}

std::optional<VideoCut> AviIntegrity::check(ContainerBytes &file)
{
    AviWalk walk;
    for (qint64 position = 0; position < file.size() && !walk.overruns;) {
        const QByteArray header = file.read(position, 12);
        if (header.size() < 12 || !header.startsWith("RIFF")) {
            // What follows the last RIFF is no concern of the container's, unless it is a cut header.
            walk.overruns = header.size() < 12 && QByteArray("RIFF").startsWith(header.left(4));
            break;
        }
        const quint32 size = ContainerBytes::le32(header, 4);
        if (isPlaceholder(size)) {
            walk.unsized = true;
            position = walkRiff(file, position, file.size(), walk);
            continue;
        }
        const qint64 end = paddedEnd(position, size);
        walkRiff(file, position, std::min(end, file.size()), walk);
        walk.overruns = walk.overruns || position + 8 + qint64(size) > file.size();
        position = end;
    }
    const bool framesMissing = !walk.unsized && walk.pictureTrack >= 0 && walk.framesHeld < qint64(walk.statedFrames);
    if (walk.overruns)
        return cutOf(walk, VideoCut::Missing::section);
    if (framesMissing)
        return cutOf(walk, VideoCut::Missing::frames);
    return std::nullopt;
}
