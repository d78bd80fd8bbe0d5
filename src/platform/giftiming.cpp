#include "platform/giftiming.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// Walks the mapped bytes; every read past the end leaves `ok` false.
class Cursor
{
public:
    Cursor(const uchar *data, qint64 size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos >= m_size; }
    qint64 pos() const { return m_pos; }

    int byte()
    {
        if (m_pos >= m_size) {
            m_ok = false;
            return -1;
        }
        return m_data[m_pos++];
    }

    int word()
    {
        const int low = byte();
        const int high = byte();
        return m_ok ? low | high << 8 : -1;
    }

    // A negative count is what a size read past the end gives: it reads nothing.
    QByteArray bytes(qint64 count)
    {
        if (count < 0 || m_size - m_pos < count) {
            m_ok = false;
            m_pos = m_size;
            return {};
        }
        const QByteArray read(reinterpret_cast<const char *>(m_data + m_pos), count);
        m_pos += count;
        return read;
    }

    void skip(qint64 count)
    {
        if (count < 0 || m_size - m_pos < count) {
            m_ok = false;
            m_pos = m_size;
            return;
        }
        m_pos += count;
    }

    // The data sub-blocks up to and with their zero terminator.
    void skipSubBlocks()
    {
        for (int size = byte(); m_ok && size > 0; size = byte())
            skip(size);
    }

private:
    const uchar *m_data;
    qint64 m_size;
    qint64 m_pos = 0;
    bool m_ok = true;
};

bool isLoopApplication(const QByteArray &name)
{
    return name == "NETSCAPE2.0" || name == "ANIMEXTS1.0";
}

void skipColourTable(Cursor &cursor, int packed)
{
    if (packed & 0x80)
        cursor.skip(3 * (qint64(2) << (packed & 7)));
}

// The application block: a loop count when it is one of the two names players read.
void readApplication(Cursor &cursor, GifTiming &timing)
{
    const int size = cursor.byte();
    if (!cursor.ok())
        return;
    const QByteArray name = cursor.bytes(size);
    if (cursor.ok() && isLoopApplication(name)) {
        const int subSize = cursor.byte();
        if (subSize >= 3) {
            const QByteArray sub = cursor.bytes(subSize);
            if (cursor.ok() && sub.at(0) == 1 && !timing.loopCount)
                timing.loopCount = quint8(sub.at(1)) | quint8(sub.at(2)) << 8;
        } else if (subSize > 0) {
            cursor.skip(subSize);
        } else {
            return; // the terminator came already
        }
    }
    cursor.skipSubBlocks();
}

void readExtension(Cursor &cursor, GifTiming &timing, int *pendingDelay)
{
    const int label = cursor.byte();
    if (label == 0xF9) {
        const int size = cursor.byte();
        if (!cursor.ok())
            return;
        const QByteArray control = cursor.bytes(size);
        if (cursor.ok() && size >= 4)
            *pendingDelay = quint8(control.at(1)) | quint8(control.at(2)) << 8;
        cursor.skipSubBlocks();
    } else if (label == 0xFF) {
        readApplication(cursor, timing);
    } else {
        cursor.skipSubBlocks();
    }
}

// Where a GIF's timing stands in its bytes: the offset of each frame's delay
// field and the ranges of its loop blocks.
struct TimingPlaces
{
    qint64 afterColourTable = 0;
    QList<qint64> delays; // one per image; -1 for an image without a control block
    QList<std::pair<qint64, qint64>> loopBlocks; // [start, end)
    bool whole = false; // every block read up to the trailer
};

TimingPlaces timingPlaces(const QByteArray &bytes)
{
    TimingPlaces places;
    Cursor cursor(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
    const QByteArray signature = cursor.bytes(6);
    if (signature != "GIF87a" && signature != "GIF89a")
        return places;
    cursor.skip(4);
    const int packed = cursor.byte();
    cursor.skip(2);
    skipColourTable(cursor, packed);
    places.afterColourTable = cursor.pos();
    qint64 pendingDelay = -1;
    while (cursor.ok()) {
        const qint64 start = cursor.pos();
        const int introducer = cursor.byte();
        if (introducer == 0x3B) {
            places.whole = cursor.ok();
            break;
        }
        if (introducer == 0x21) {
            const int label = cursor.byte();
            if (label == 0xF9) {
                const int size = cursor.byte();
                const qint64 fields = cursor.pos();
                cursor.skip(size);
                cursor.skipSubBlocks();
                if (size >= 4)
                    pendingDelay = fields + 1;
            } else if (label == 0xFF) {
                const QByteArray name = cursor.bytes(cursor.byte());
                cursor.skipSubBlocks();
                if (isLoopApplication(name))
                    places.loopBlocks.append({start, cursor.pos()});
            } else {
                cursor.skipSubBlocks();
            }
        } else if (introducer == 0x2C) {
            cursor.skip(8);
            skipColourTable(cursor, cursor.byte());
            cursor.skip(1);
            cursor.skipSubBlocks();
            places.delays.append(pendingDelay);
            pendingDelay = -1;
        } else {
            break;
        }
    }
    places.whole = places.whole && cursor.ok();
    return places;
}

} // namespace

bool GifTiming::rewrite(const QString &path, const GifTiming &timing)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    const TimingPlaces places = timingPlaces(bytes);
    if (!places.whole || places.delays.size() != timing.delays.size()
        || std::any_of(places.delays.cbegin(), places.delays.cend(), [](qint64 at) { return at < 0; }))
        return false;
    for (qsizetype i = 0; i < places.delays.size(); ++i) {
        const int delay = std::clamp(timing.delays.at(i), 0, 0xFFFF);
        bytes[places.delays.at(i)] = char(delay & 0xFF);
        bytes[places.delays.at(i) + 1] = char(delay >> 8);
    }
    // From the back, so that the places before stay where they are.
    for (auto block = places.loopBlocks.crbegin(); block != places.loopBlocks.crend(); ++block)
        bytes.remove(block->first, block->second - block->first);
    if (timing.loopCount) {
        const int count = std::clamp(*timing.loopCount, 0, 0xFFFF);
        QByteArray loop = QByteArray::fromHex("21FF0B") + "NETSCAPE2.0" + QByteArray::fromHex("0301");
        loop.append(char(count & 0xFF)).append(char(count >> 8)).append('\0');
        bytes.insert(places.afterColourTable, loop);
    }
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

std::optional<GifTiming> GifTiming::read(const QString &path)
{
    // A FIFO or a device would block the reading thread.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 13)
        return std::nullopt;
    const uchar *data = file.map(0, file.size());
    if (!data)
        return std::nullopt;
    Cursor cursor(data, file.size());
    const QByteArray signature = cursor.bytes(6);
    if (signature != "GIF87a" && signature != "GIF89a")
        return std::nullopt;
    cursor.skip(4); // the screen's width and height
    const int packed = cursor.byte();
    cursor.skip(2);
    skipColourTable(cursor, packed);

    GifTiming timing;
    int pendingDelay = 0;
    while (cursor.ok() && !cursor.atEnd()) {
        const int introducer = cursor.byte();
        if (introducer == 0x21) {
            readExtension(cursor, timing, &pendingDelay);
        } else if (introducer == 0x2C) {
            cursor.skip(8); // position and size
            skipColourTable(cursor, cursor.byte());
            cursor.skip(1); // the LZW code size
            cursor.skipSubBlocks();
            timing.delays.append(pendingDelay);
            pendingDelay = 0;
        } else {
            break; // the trailer, or bytes that are no block
        }
    }
    return timing;
}

int GifTiming::shownDelay(int statedCentiseconds)
{
    return statedCentiseconds < 2 ? 10 : statedCentiseconds;
}
