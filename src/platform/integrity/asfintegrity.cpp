#include "platform/integrity/asfintegrity.h"

#include "platform/integrity/containerbytes.h"

#include <QtEndian>

#include <algorithm>

namespace {

// The objects' GUIDs, as they are stored.
const QByteArray kHeaderObject = QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c");
const QByteArray kFileProperties = QByteArray::fromHex("a1dcab8c47a9cf118ee400c00c205365");
const QByteArray kDataObject = QByteArray::fromHex("3626b2758e66cf11a6d900aa0062ce6c");
const QList<QByteArray> kIndexes {
    QByteArray::fromHex("90080033b1e5cf1189f400a0c90349cb"), // simple index
    QByteArray::fromHex("d329e2d6da35d111903400a0c90349be"), // index
    QByteArray::fromHex("f803b1fea15f4a4f80fa3c0ad3e74a81"), // media object index
    QByteArray::fromHex("d03fb73c4a0c0348953dedf7b6228f0c"), // timecode index
};

constexpr qint64 kObjectHeader = 24; // GUID, then a 64-bit size
constexpr qint64 kHeaderObjectHeader = 30; // and a count of objects, and two reserved bytes
constexpr qint64 kDataObjectHeader = 50; // and a file ID, a count of packets, and two reserved bytes
constexpr qint64 kFilePropertiesSize = 104;
constexpr quint32 kBroadcast = 0x1;
// The header objects and the indexes are a few dozen at most.
constexpr int kMaxObjects = 256;

struct FileProperties
{
    quint64 fileSize = 0;
    quint64 packets = 0;
    double seconds = 0; // play duration less the preroll
    bool broadcast = true; // where none is found, nothing it states is known
    quint32 packetSize = 0; // where every packet has the same
};

qint64 le64(const QByteArray &bytes, qsizetype at)
{
    return qint64(qFromLittleEndian<quint64>(bytes.constData() + at) & 0x7FFFFFFFFFFFFFFF);
}

FileProperties readProperties(const QByteArray &object)
{
    FileProperties properties;
    properties.fileSize = quint64(le64(object, 40));
    properties.packets = quint64(le64(object, 56));
    const qint64 play = le64(object, 64);
    const qint64 preroll = le64(object, 80);
    properties.seconds = std::max(0.0, play / 1e7 - preroll / 1e3);
    properties.broadcast = ContainerBytes::le32(object, 88) & kBroadcast;
    const quint32 least = ContainerBytes::le32(object, 92);
    if (least == ContainerBytes::le32(object, 96))
        properties.packetSize = least;
    return properties;
}

// The File Properties object among the header's.
std::optional<FileProperties> findProperties(ContainerBytes &file, qint64 headerEnd)
{
    qint64 at = kHeaderObjectHeader;
    for (int i = 0; i < kMaxObjects && at + kObjectHeader <= headerEnd; ++i) {
        const QByteArray object = file.read(at, kFilePropertiesSize);
        if (object.size() < kObjectHeader)
            return std::nullopt;
        const qint64 size = le64(object, 16);
        if (object.left(16) == kFileProperties && object.size() == kFilePropertiesSize)
            return readProperties(object);
        if (size < kObjectHeader || size > headerEnd - at)
            return std::nullopt;
        at += size;
    }
    return std::nullopt;
}

// The fields of a packet's header up to its send time, by the lengths its
// flags give; -1 where the bytes cannot start a packet. Where fewer bytes are
// there, it is judged by those.
qsizetype sendTimeAt(const QByteArray &packet)
{
    if (packet.isEmpty())
        return -1;
    qsizetype at = 0;
    const quint8 errorCorrection = quint8(packet[0]);
    if (errorCorrection & 0x80) {
        // Error correction data of the one type there is: two bytes, nothing opaque.
        if ((errorCorrection & 0x7F) != 0x02)
            return -1;
        at = 3;
    }
    if (at + 2 > packet.size())
        return at < packet.size() && (quint8(packet[at]) & 0x80) ? -1 : at + 2;
    const quint8 lengths = quint8(packet[at]);
    const quint8 properties = quint8(packet[at + 1]);
    // No second error correction, and stream numbers one byte long.
    if ((lengths & 0x80) || (properties & 0xC0) != 0x40)
        return -1;
    const auto fieldLength = [](int type) { return type == 3 ? 4 : type; };
    return at + 2 + fieldLength((lengths >> 5) & 3) + fieldLength((lengths >> 1) & 3) + fieldLength((lengths >> 3) & 3);
}

// When the packet at `at` is to be sent, and for how long, in seconds.
std::optional<double> packetEnd(ContainerBytes &file, qint64 at)
{
    const QByteArray packet = file.read(at, 32);
    const qsizetype send = sendTimeAt(packet);
    if (send < 0 || send + 6 > packet.size())
        return std::nullopt;
    return (ContainerBytes::le32(packet, send) + qFromLittleEndian<quint16>(packet.constData() + send + 4)) / 1e3;
}

// An index after the data that runs past the end of the file; anything else
// there is no concern of the container's.
bool indexOverruns(ContainerBytes &file, qint64 at)
{
    for (int i = 0; i < kMaxObjects && at < file.size(); ++i) {
        const QByteArray header = file.read(at, kObjectHeader);
        if (header.size() < kObjectHeader) {
            // Too few bytes for an object's header: a cut one if they start an index's.
            const QByteArray guid = header.left(16);
            return std::any_of(kIndexes.cbegin(), kIndexes.cend(),
                               [&guid](const QByteArray &index) { return index.startsWith(guid); });
        }
        const qint64 size = le64(header, 16);
        if (!kIndexes.contains(header.left(16)) || size < kObjectHeader)
            return false;
        if (size > file.size() - at)
            return true;
        at += size;
    }
    return false;
}

// A live file holds as many packets as it has bytes for: one that ends inside a
// packet is cut. Only a packet's start is taken for one: the error correction
// every writer puts first, flags that make sense, and a send time not before
// the last whole packet's (an index or a stream's end mark may follow the data).
std::optional<VideoCut> checkLive(ContainerBytes &file, const FileProperties &properties, qint64 data)
{
    if (properties.packetSize == 0)
        return std::nullopt;
    const qint64 partial = (file.size() - data) % properties.packetSize;
    if (partial == 0)
        return std::nullopt;
    const qint64 at = file.size() - partial;
    const QByteArray start = file.read(at, 32);
    const qsizetype send = sendTimeAt(start);
    if (!start.startsWith(QByteArray("\x82\0\0", 3).left(start.size())) || send < 0)
        return std::nullopt;
    if (at > data && send + 4 <= start.size()) {
        const QByteArray last = file.read(at - properties.packetSize, 32);
        const qsizetype lastSend = sendTimeAt(last);
        if (lastSend >= 0 && lastSend + 4 <= last.size()
            && ContainerBytes::le32(start, send) < ContainerBytes::le32(last, lastSend))
            return std::nullopt;
    }
    return VideoCut {VideoCut::Missing::packet, {}, {}};
}

std::optional<VideoCut>
checkStated(ContainerBytes &file, const FileProperties &properties, qint64 dataObject, const QByteArray &dataHeader)
{
    const qint64 data = dataObject + kDataObjectHeader;
    // A size of all ones is a writer's "unknown"; any other is weighed against the file before it is added.
    const qint64 dataSize = le64(dataHeader, 16);
    const bool sized = dataSize >= kDataObjectHeader && dataHeader.mid(16, 8) != QByteArray(8, '\xFF');
    const bool dataOverruns = sized && dataSize > file.size() - dataObject;
    const qint64 dataEnd = sized && !dataOverruns ? dataObject + dataSize : file.size();
    // The data object and the File Properties count the same packets; where one
    // leaves its count out, the other's stands.
    const quint64 inData = quint64(le64(dataHeader, 40));
    const quint64 counted = inData == 0 || properties.packets == 0 ? std::max(inData, properties.packets)
                                                                   : std::min(inData, properties.packets);
    if (properties.packetSize > 0 && counted > 0) {
        const qint64 held = (dataEnd - data) / properties.packetSize;
        if (quint64(std::max<qint64>(held, 0)) < counted) {
            VideoCut cut {VideoCut::Missing::dataPackets, 0.0, {}};
            if (held > 0)
                cut.dataEndSeconds = packetEnd(file, data + (held - 1) * properties.packetSize);
            if (properties.seconds > 0)
                cut.statedSeconds = properties.seconds;
            return cut;
        }
    }
    if (dataOverruns)
        return VideoCut {VideoCut::Missing::section, {}, {}};
    // Every packet is there: what the file lacks of the size it states is its index.
    if (indexOverruns(file, dataEnd) || properties.fileSize > quint64(file.size()))
        return VideoCut {VideoCut::Missing::index, {}, {}};
    return std::nullopt;
}

} // namespace

bool AsfIntegrity::recognizes(const QByteArray &head)
{
    return head.startsWith(kHeaderObject);
}

std::optional<VideoCut> AsfIntegrity::check(ContainerBytes &file)
{
    const QByteArray header = file.read(0, kHeaderObjectHeader);
    if (header.size() < kHeaderObjectHeader)
        return VideoCut {VideoCut::Missing::section, {}, {}};
    const qint64 headerEnd = le64(header, 16);
    if (headerEnd < kHeaderObjectHeader)
        return std::nullopt;
    if (headerEnd > file.size() - kDataObjectHeader)
        return VideoCut {VideoCut::Missing::section, {}, {}};
    const std::optional<FileProperties> properties = findProperties(file, headerEnd);
    const QByteArray dataHeader = file.read(headerEnd, kDataObjectHeader);
    if (!properties || !dataHeader.startsWith(kDataObject))
        return std::nullopt;
    if (properties->broadcast)
        return checkLive(file, *properties, headerEnd + kDataObjectHeader);
    return checkStated(file, *properties, headerEnd, dataHeader);
}
