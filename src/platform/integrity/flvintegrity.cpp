#include "platform/integrity/flvintegrity.h"

#include "platform/integrity/containerbytes.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr qint64 kTagHeader = 11;
constexpr qint64 kBackPointer = 4;
// A tag is at most 11 + 16 MiB bytes, but a picture's seldom passes a few
// hundred kilobytes: the tail read holds the last several whole.
constexpr qint64 kTail = 2 * 1024 * 1024;
// 'onMetaData' lists a few numbers and texts; a writer that adds an index of
// key frames makes it longer, but puts the size and length first.
constexpr qint64 kMetadataRead = 256 * 1024;
constexpr int kMaxDepth = 16;
// Beyond any size or length a file may state: a number past it is not one.
constexpr double kMaxStated = 1e15;

enum class TagType : quint8 { audio = 8, video = 9, script = 18 };

struct Statement
{
    double fileSize = 0;
    double seconds = 0;
};

struct TailWalk
{
    bool found = false; // a tag to start from
    qint64 tornAt = -1; // where a last tag that runs past the end of the file starts
    qint64 lastMs = -1; // the latest time of a whole tag
};

quint32 be24(const QByteArray &bytes, qsizetype at)
{
    return (quint32(quint8(bytes[at])) << 16) | (quint32(quint8(bytes[at + 1])) << 8) | quint8(bytes[at + 2]);
}

// Whether the bytes at `at`, as far as there are any, can be a tag's header: its
// type (the top bits unused, one for encryption), and stream 0.
bool maybeTagHeader(const QByteArray &bytes, qsizetype at)
{
    const quint8 type = quint8(bytes[at]) & 0x1F;
    if ((quint8(bytes[at]) & 0xC0) != 0
        || (type != quint8(TagType::audio) && type != quint8(TagType::video) && type != quint8(TagType::script)))
        return false;
    for (qsizetype i = at + 8; i < std::min(at + kTagHeader, bytes.size()); ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

qint64 tagMs(const QByteArray &bytes, qsizetype at)
{
    return qint64(be24(bytes, at + 4)) | (qint64(quint8(bytes[at + 7])) << 24);
}

// A whole tag at `at` whose back pointer is its own size: a place to start from
// that no run of sample bytes is likely to fake.
bool isWholeTagAt(const QByteArray &bytes, qsizetype at)
{
    if (at + kTagHeader > bytes.size() || !maybeTagHeader(bytes, at))
        return false;
    const qint64 end = at + kTagHeader + be24(bytes, at + 1);
    return end + kBackPointer <= bytes.size() && ContainerBytes::be32(bytes, end) == quint32(end - at);
}

// From a tag at `at` to the end of the tail, read from `from`; bytes that cannot
// start a tag end the stream, and what follows is a trailer.
TailWalk walkFrom(const QByteArray &tail, qint64 from, qsizetype at)
{
    TailWalk walk {true, -1, -1};
    while (at < tail.size() && maybeTagHeader(tail, at)) {
        if (at + kTagHeader > tail.size() || at + kTagHeader + be24(tail, at + 1) > tail.size()) {
            walk.tornAt = from + at;
            break;
        }
        const qint64 end = at + kTagHeader + be24(tail, at + 1);
        // A last tag whose back pointer alone is missing holds all its data.
        walk.lastMs = std::max(walk.lastMs, tagMs(tail, at));
        at = end + kBackPointer;
    }
    return walk;
}

TailWalk walkTail(ContainerBytes &file, qint64 firstTag)
{
    const qint64 from = std::max(firstTag, file.size() - kTail);
    const QByteArray tail = file.read(from, file.size() - from);
    if (from == firstTag)
        return walkFrom(tail, from, 0);
    for (qsizetype at = 0; at + kTagHeader <= tail.size(); ++at) {
        if (isWholeTagAt(tail, at))
            return walkFrom(tail, from, at);
    }
    return {};
}

// AMF0, as 'onMetaData' is written: a value's length from `at`, or -1 when it
// runs past the bytes or is of no known type.
qsizetype skipValue(const QByteArray &bytes, qsizetype at, int depth);

// Name and value pairs up to the end mark (an empty name, then type 9).
qsizetype skipPairs(const QByteArray &bytes, qsizetype at, int depth)
{
    while (at + 3 <= bytes.size()) {
        const qsizetype name = ContainerBytes::be16(bytes, at);
        if (name == 0 && bytes[at + 2] == 9)
            return at + 3;
        at = skipValue(bytes, at + 2 + name, depth);
        if (at < 0)
            return -1;
    }
    return -1;
}

qsizetype skipValue(const QByteArray &bytes, qsizetype at, int depth)
{
    if (at >= bytes.size() || depth > kMaxDepth)
        return -1;
    const auto fits = [&bytes](qsizetype end) { return end <= bytes.size() ? end : -1; };
    switch (quint8(bytes[at])) {
    case 0: // number
        return fits(at + 9);
    case 1: // boolean
        return fits(at + 2);
    case 2: // text
        return at + 3 <= bytes.size() ? fits(at + 3 + ContainerBytes::be16(bytes, at + 1)) : -1;
    case 3: // object
        return skipPairs(bytes, at + 1, depth + 1);
    case 5: // null
    case 6: // undefined
        return at + 1;
    case 7: // reference
        return fits(at + 3);
    case 8: // array of named values, with a count that readers ignore
        return skipPairs(bytes, at + 5, depth + 1);
    case 10: { // array
        if (at + 5 > bytes.size())
            return -1;
        qsizetype next = at + 5;
        for (quint32 i = ContainerBytes::be32(bytes, at + 1); i > 0 && next >= 0; --i)
            next = skipValue(bytes, next, depth + 1);
        return next;
    }
    case 11: // date
        return fits(at + 11);
    case 12: // long text
    case 15: // XML
        return at + 5 <= bytes.size() ? fits(at + 5 + qsizetype(ContainerBytes::be32(bytes, at + 1))) : -1;
    default:
        return -1;
    }
}

double numberAt(const QByteArray &bytes, qsizetype at)
{
    const quint64 bits = ContainerBytes::be64(bytes, at);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The top level of 'onMetaData': its size and length, where it states them.
Statement statementIn(const QByteArray &data)
{
    Statement statement;
    const QByteArray name = "onMetaData";
    if (data.size() < 3 + name.size() || data[0] != 2 || ContainerBytes::be16(data, 1) != name.size()
        || data.mid(3, name.size()) != name)
        return statement;
    qsizetype at = 3 + name.size();
    const quint8 kind = at < data.size() ? quint8(data[at]) : 0;
    if (kind != 3 && kind != 8)
        return statement;
    at += kind == 8 ? 5 : 1;
    while (at + 3 <= data.size()) {
        const qsizetype length = ContainerBytes::be16(data, at);
        const QByteArray key = data.mid(at + 2, length);
        const qsizetype value = at + 2 + length;
        if ((length == 0 && value < data.size() && data[value] == 9) || value >= data.size())
            break;
        if (data[value] == 0 && value + 9 <= data.size()) {
            const double number = numberAt(data, value + 1);
            const bool stated = number > 0 && number < kMaxStated;
            if (key == "filesize" && stated)
                statement.fileSize = number;
            else if (key == "duration" && stated)
                statement.seconds = number;
        }
        at = skipValue(data, value, 0);
        if (at < 0)
            break;
    }
    return statement;
}

Statement readStatement(ContainerBytes &file, qint64 firstTag)
{
    const QByteArray header = file.read(firstTag, kTagHeader);
    if (header.size() < kTagHeader || (quint8(header[0]) & 0x1F) != quint8(TagType::script))
        return {};
    Statement statement
        = statementIn(file.read(firstTag + kTagHeader, std::min<qint64>(be24(header, 1), kMetadataRead)));
    // A file is at least as long as the tag that states its size: a smaller size is no statement.
    if (statement.fileSize < double(firstTag + kTagHeader + be24(header, 1) + kBackPointer))
        statement.fileSize = 0;
    return statement;
}

} // namespace

bool FlvIntegrity::recognizes(const QByteArray &head)
{
    return head.size() >= 9 && head.startsWith("FLV\x01") && ContainerBytes::be32(head, 5) >= 9;
}

std::optional<VideoCut> FlvIntegrity::check(ContainerBytes &file)
{
    const QByteArray header = file.read(0, 9);
    const qint64 firstTag = qint64(ContainerBytes::be32(header, 5)) + kBackPointer;
    if (firstTag > file.size())
        return VideoCut {VideoCut::Missing::section, {}, {}};
    const Statement statement = readStatement(file, firstTag);
    const qint64 statedEnd = qint64(statement.fileSize);
    const TailWalk walk = walkTail(file, firstTag);
    const bool torn = walk.tornAt >= 0;
    // A file that holds the size it states holds everything: what follows is a trailer.
    if (statedEnd > 0 ? statedEnd <= file.size() : !torn)
        return std::nullopt;
    VideoCut cut {torn ? VideoCut::Missing::tag : VideoCut::Missing::size, {}, {}};
    if (walk.found)
        cut.dataEndSeconds = std::max<qint64>(walk.lastMs, 0) / 1000.0;
    if (statement.seconds > 0)
        cut.statedSeconds = statement.seconds;
    return cut;
}
