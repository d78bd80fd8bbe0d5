#include "platform/giftiming.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <tuple>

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

// Where a GIF's timing stands in its bytes: each frame's control block and the
// bytes it spans, and the ranges of its loop blocks.
struct FramePlace
{
    qint64 packed = -1; // the control block's packed field (disposal), the delay right after; -1 without a block
    qint64 control = 0; // the control block's introducer
    qint64 controlEnd = 0; // after the control block
    qint64 image = 0; // the image's introducer
    qint64 end = 0; // after the image's data
};

struct TimingPlaces
{
    qint64 afterColourTable = 0;
    QList<FramePlace> frames;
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
    FramePlace pending;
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
                    pending = {fields, start, cursor.pos()};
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
            pending.image = start;
            pending.end = cursor.pos();
            places.frames.append(pending);
            pending = {};
        } else {
            break;
        }
    }
    places.whole = places.whole && cursor.ok();
    return places;
}

// Disposal methods of a control block.
constexpr int Keep = 1;
constexpr int RestoreBackground = 2;

void setDelay(QByteArray &bytes, const FramePlace &frame, int delay)
{
    bytes[frame.packed + 1] = char(delay & 0xFF);
    bytes[frame.packed + 2] = char(delay >> 8);
}

void setDisposal(QByteArray &bytes, const FramePlace &frame, int disposal)
{
    bytes[frame.packed] = char((quint8(bytes.at(frame.packed)) & ~0x1C) | disposal << 2);
}

// The copies of a frame held longer than a delay field holds, each its control
// block and image, to follow it; the frame itself takes the first share of the
// time. Drawing a frame again over itself changes nothing, but a frame that
// clears its area clears it only after its last copy.
QByteArray heldCopies(QByteArray &bytes, const FramePlace &frame, qint64 delay)
{
    const int disposal = (quint8(bytes.at(frame.packed)) >> 2) & 7;
    const qint64 copies = (delay + GifTiming::MaxDelay - 1) / GifTiming::MaxDelay;
    // Shared out evenly: no copy gets so short a delay that players stretch it.
    const auto share = [&](qint64 i) { return int(delay / copies + (i < delay % copies ? 1 : 0)); };
    setDelay(bytes, frame, share(0));
    if (disposal == RestoreBackground)
        setDisposal(bytes, frame, Keep);
    // Other blocks between the two (a loop block) are not copied.
    const QByteArray block
        = bytes.mid(frame.control, frame.controlEnd - frame.control) + bytes.mid(frame.image, frame.end - frame.image);
    const FramePlace inBlock {frame.packed - frame.control};
    QByteArray written;
    for (qint64 i = 1; i < copies; ++i) {
        QByteArray copy = block;
        setDelay(copy, inBlock, share(i));
        setDisposal(copy, inBlock, i + 1 < copies && disposal == RestoreBackground ? Keep : disposal);
        written += copy;
    }
    return written;
}

} // namespace

bool GifTiming::rewrite(const QString &path, const GifTiming &timing, Disposal disposal)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    const TimingPlaces places = timingPlaces(bytes);
    if (!places.whole || places.frames.size() != timing.delays.size()
        || std::any_of(places.frames.cbegin(), places.frames.cend(),
                       [](const FramePlace &frame) { return frame.packed < 0; }))
        return false;
    // What replaces the bytes [first, second) of the file, in file order.
    QList<std::tuple<qint64, qint64, QByteArray>> replaced;
    if (timing.loopCount) {
        const int count = std::clamp(*timing.loopCount, 0, 0xFFFF);
        QByteArray loop = QByteArray::fromHex("21FF0B") + "NETSCAPE2.0" + QByteArray::fromHex("0301");
        loop.append(char(count & 0xFF)).append(char(count >> 8)).append('\0');
        replaced.append({places.afterColourTable, places.afterColourTable, loop});
    }
    for (const auto &[start, end] : places.loopBlocks)
        replaced.append({start, end, QByteArray()});
    for (qsizetype i = 0; i < places.frames.size(); ++i) {
        const FramePlace &frame = places.frames.at(i);
        if (disposal == Disposal::clearEach)
            setDisposal(bytes, frame, RestoreBackground);
        const int delay = std::max(timing.delays.at(i), 0);
        if (delay <= MaxDelay)
            setDelay(bytes, frame, delay);
        else
            replaced.append({frame.end, frame.end, heldCopies(bytes, frame, delay)});
    }
    std::sort(replaced.begin(), replaced.end(), [](const auto &a, const auto &b) {
        return std::pair(std::get<0>(a), std::get<1>(a)) < std::pair(std::get<0>(b), std::get<1>(b));
    });
    QByteArray written;
    qint64 at = 0;
    for (const auto &[start, end, with] : replaced) {
        written += bytes.mid(at, start - at);
        written += with;
        at = end;
    }
    written += bytes.mid(at);
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(written) == written.size() && out.commit();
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
