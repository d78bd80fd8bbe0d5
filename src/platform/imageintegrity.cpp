#include "platform/imageintegrity.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>
#include <zlib.h>

namespace {

using Verdict = ImageIntegrity::Verdict;

// Reads a file front to back through a window of fixed size: no file is held
// whole in memory, however large.
class ByteReader
{
public:
    explicit ByteReader(QIODevice &file, quint64 from = 0)
        : m_file(file)
        , m_size(quint64(qMax<qint64>(file.size(), 0)))
        , m_base(qMin(from, m_size))
    {
    }

    quint64 position() const { return m_base + quint64(m_at); }

    // The next byte, or -1 at the end of the file.
    int next()
    {
        if (m_at == m_filled && !refill())
            return -1;
        return quint8(m_buffer.constData()[m_at++]);
    }

    // Reads count bytes into `into`; false when the file ends first.
    bool read(char *into, quint64 count)
    {
        while (count > 0) {
            if (m_at == m_filled && !refill())
                return false;
            const quint64 piece = qMin(count, quint64(m_filled - m_at));
            std::memcpy(into, m_buffer.constData() + m_at, size_t(piece));
            m_at += qsizetype(piece);
            into += piece;
            count -= piece;
        }
        return true;
    }

    // Skips count bytes; false when the file ends first.
    bool skip(quint64 count)
    {
        if (count <= quint64(m_filled - m_at)) {
            m_at += qsizetype(count);
            return true;
        }
        const quint64 from = position();
        const bool inFile = count <= m_size - from;
        m_base = inFile ? from + count : m_size;
        m_at = m_filled = 0;
        return inFile;
    }

    // Moves to the next byte 0xFF; false when there is none.
    bool findFF()
    {
        for (;;) {
            if (m_at == m_filled && !refill())
                return false;
            const char *start = m_buffer.constData() + m_at;
            const void *found = std::memchr(start, 0xFF, size_t(m_filled - m_at));
            if (found) {
                m_at += static_cast<const char *>(found) - start;
                return true;
            }
            m_at = m_filled;
        }
    }

private:
    static constexpr qsizetype window = 256 * 1024;

    bool refill()
    {
        m_base += quint64(m_filled);
        m_at = m_filled = 0;
        if (m_base >= m_size || !m_file.seek(qint64(m_base)))
            return false;
        if (m_buffer.size() != window)
            m_buffer.resize(window);
        m_filled = qMax<qsizetype>(m_file.read(m_buffer.data(), window), 0);
        return m_filled > 0;
    }

    QIODevice &m_file;
    const quint64 m_size;
    quint64 m_base; // file position of m_buffer's first byte
    QByteArray m_buffer;
    qsizetype m_filled = 0;
    qsizetype m_at = 0;
};

// ---------------------------------------------------------------- JPEG

struct JPEGComponent
{
    int id = 0;
    int h = 1;
    int v = 1;
};

struct JPEGFrame
{
    int marker = 0; // SOFn; 0 before the frame
    quint32 width = 0;
    quint32 height = 0;
    QList<JPEGComponent> components;

    bool progressive() const { return marker == 0xC2 || marker == 0xCA; }
    bool lossless() const { return marker == 0xC3 || marker == 0xCB; }
    bool arithmetic() const { return marker >= 0xC9; }
    bool hierarchical() const { return (marker & 0x07) >= 5; }
    int maxH() const
    {
        int most = 1;
        for (const JPEGComponent &c : components)
            most = qMax(most, c.h);
        return most;
    }
    int maxV() const
    {
        int most = 1;
        for (const JPEGComponent &c : components)
            most = qMax(most, c.v);
        return most;
    }
};

struct JPEGScan
{
    int count = 0; // components in the scan
    std::array<int, 4> components {}; // indexes into the frame's components
    std::array<quint64, 4> dcTableAt {}; // where each component's table is defined; 0 for none
    std::array<quint64, 4> acTableAt {};
    int ss = 0, se = 0, ah = 0, al = 0;
    quint32 restartInterval = 0;
    quint64 dataAt = 0;
};

// What the segments before the end of the file said.
struct JPEGStructure
{
    JPEGFrame frame;
    QList<JPEGScan> scans;
    bool followable = true; // false for anything the check does not read (decoders refuse most of it)
    std::vector<bool> scanned; // sequential: each component got a scan
    std::vector<std::array<qint8, 64>> pointTransform; // progressive: the last Al sent per coefficient; -1 unsent
};

// A progressive file can hold any number of scans; past this the check stops keeping them.
constexpr qsizetype maxKeptScans = 20000;
// The bits kept per block when an AC refinement scan has to be followed.
constexpr quint64 maxNonzeroMapBytes = quint64(48) * 1024 * 1024;

// The bits of a scan's coded data: stuffed zeros dropped, ending at the first
// marker or at the end of the file. Bits are read ahead into a word; the ones
// past the end read as zeros but cannot be taken.
class ScanBits
{
public:
    explicit ScanBits(ByteReader &in)
        : m_in(in)
    {
    }

    // The next n (1–16) bits without taking them.
    quint32 peek(int n)
    {
        if (m_count < n)
            fill();
        return quint32(m_word >> (64 - n));
    }

    bool take(int n)
    {
        if (m_count < n)
            fill();
        if (m_count < n)
            return false;
        m_word <<= n;
        m_count -= n;
        return true;
    }

    int bit() { return bits(1); }

    // The next n (0–16) bits as a number; -1 when the data ends first.
    qint64 bits(int n)
    {
        if (n == 0)
            return 0;
        const quint32 value = peek(n);
        return take(n) ? qint64(value) : -1;
    }

    // Between restart intervals: the rest of the byte is padding, then comes RSTn.
    bool restart()
    {
        if (m_count % 8 != 0)
            take(m_count % 8);
        if (m_count == 0 && !m_ended)
            fill();
        if (m_count != 0 || m_marker < 0xD0 || m_marker > 0xD7)
            return false;
        m_ended = false;
        m_marker = -1;
        return true;
    }

private:
    void fill()
    {
        while (m_count <= 56 && !m_ended) {
            int byte = m_in.next();
            if (byte == 0xFF) {
                int code = 0xFF;
                while (code == 0xFF)
                    code = m_in.next();
                if (code != 0) {
                    m_marker = code; // a marker, or -1 at the end of the file
                    byte = -1;
                }
            }
            if (byte < 0) {
                m_ended = true;
                return;
            }
            m_word |= quint64(byte) << (56 - m_count);
            m_count += 8;
        }
    }

    ByteReader &m_in;
    quint64 m_word = 0; // the next m_count bits, from the top
    int m_count = 0;
    bool m_ended = false;
    int m_marker = -1;
};

class HuffmanTable
{
public:
    // Reads the definition at `at` (its 16 counts and its values).
    bool load(QIODevice &file, quint64 at)
    {
        ByteReader in(file, at);
        std::array<char, 16> counts {};
        if (!in.read(counts.data(), 16))
            return false;
        int total = 0;
        for (const char count : counts)
            total += quint8(count);
        if (total > 256 || !in.read(reinterpret_cast<char *>(m_values.data()), quint64(total)))
            return false;
        m_fast.fill(0);
        qint32 code = 0;
        int k = 0;
        for (int length = 1; length <= 16; ++length) {
            const int n = quint8(counts[length - 1]);
            m_offset[length] = k - code;
            m_maxCode[length] = n ? code + n - 1 : -1;
            for (int i = 0; i < n; ++i, ++code, ++k) {
                if (length > fastBits)
                    continue;
                const int shift = fastBits - length;
                for (int suffix = 0; suffix < (1 << shift); ++suffix)
                    m_fast[size_t((code << shift) | suffix)] = quint16((length << 8) | m_values[size_t(k)]);
            }
            if (code > (1 << length)) // more codes than the length allows
                return false;
            code <<= 1;
        }
        return true;
    }

    // The next symbol; -1 when the data ends within it or holds no such code.
    int decode(ScanBits &bits) const
    {
        const quint16 fast = m_fast[bits.peek(fastBits)];
        if (fast != 0)
            return bits.take(fast >> 8) ? fast & 0xFF : -1;
        for (int length = fastBits + 1; length <= 16; ++length) {
            const qint32 code = qint32(bits.peek(length));
            if (code <= m_maxCode[length])
                return bits.take(length) ? m_values[size_t(code + m_offset[length])] : -1;
        }
        return -1;
    }

private:
    static constexpr int fastBits = 9;

    std::array<qint32, 17> m_maxCode {};
    std::array<qint32, 17> m_offset {};
    std::array<quint8, 256> m_values {};
    std::array<quint16, 1 << fastBits> m_fast {}; // length << 8 | value for codes of up to fastBits bits
};

quint64 ceilDiv(quint64 a, quint64 b)
{
    return (a + b - 1) / b;
}

// Reads the coded units of one scan without making any pixels: true when the
// scan's data holds every unit the frame asks for. An AC scan of a progressive
// file marks, or (when refining) reads, which coefficients of each block are nonzero.
class ScanReader
{
public:
    ScanReader(QIODevice &file, const JPEGFrame &frame, const JPEGScan &scan, std::vector<quint64> *nonzero)
        : m_file(file)
        , m_frame(frame)
        , m_scan(scan)
        , m_nonzero(nonzero)
    {
    }

    bool read()
    {
        if (!loadTables())
            return false;
        ByteReader in(m_file, m_scan.dataAt);
        ScanBits bits(in);
        const quint64 units = m_frame.lossless() ? 1 : 8;
        quint64 mcus = 0;
        if (m_scan.count == 1) {
            const JPEGComponent &c = m_frame.components[m_scan.components[0]];
            const quint64 across
                = ceilDiv(ceilDiv(quint64(m_frame.width) * quint64(c.h), quint64(m_frame.maxH())), units);
            const quint64 down
                = ceilDiv(ceilDiv(quint64(m_frame.height) * quint64(c.v), quint64(m_frame.maxV())), units);
            mcus = across * down;
        } else {
            mcus = ceilDiv(m_frame.width, units * quint64(m_frame.maxH()))
                * ceilDiv(m_frame.height, units * quint64(m_frame.maxV()));
        }
        if (m_nonzero && m_nonzero->size() != mcus)
            return false;
        for (quint64 mcu = 0; mcu < mcus; ++mcu) {
            if (m_scan.restartInterval && mcu > 0 && mcu % m_scan.restartInterval == 0) {
                if (!bits.restart())
                    return false;
                m_endOfBands = 0;
            }
            if (!readMCU(bits, mcu))
                return false;
        }
        return true;
    }

private:
    bool loadTables()
    {
        const bool needDC = !m_frame.progressive() || (m_scan.ss == 0 && m_scan.ah == 0);
        const bool needAC = !m_frame.lossless() && (!m_frame.progressive() || m_scan.ss > 0);
        for (int i = 0; i < m_scan.count; ++i) {
            if (needDC && (!m_scan.dcTableAt[i] || !m_dc[i].load(m_file, m_scan.dcTableAt[i])))
                return false;
            if (needAC && (!m_scan.acTableAt[i] || !m_ac[i].load(m_file, m_scan.acTableAt[i])))
                return false;
        }
        return true;
    }

    bool readMCU(ScanBits &bits, quint64 mcu)
    {
        if (m_scan.count == 1)
            return readUnit(bits, 0, mcu);
        for (int i = 0; i < m_scan.count; ++i) {
            const JPEGComponent &c = m_frame.components[m_scan.components[i]];
            for (int unit = 0; unit < c.h * c.v; ++unit) {
                if (!readUnit(bits, i, mcu))
                    return false;
            }
        }
        return true;
    }

    bool readUnit(ScanBits &bits, int i, quint64 block)
    {
        if (m_frame.lossless())
            return readDifference(bits, m_dc[i], 16);
        if (!m_frame.progressive())
            return readDifference(bits, m_dc[i], 15) && readSequentialAC(bits, m_ac[i]);
        if (m_scan.ss == 0)
            return m_scan.ah == 0 ? readDifference(bits, m_dc[i], 15) : bits.bit() >= 0;
        return m_scan.ah == 0 ? readFirstAC(bits, m_ac[i], block) : readRefinedAC(bits, m_ac[i], block);
    }

    // A DC difference, or a lossless one: its size, then that many bits (none for 16).
    static bool readDifference(ScanBits &bits, const HuffmanTable &table, int largest)
    {
        const int size = table.decode(bits);
        if (size < 0 || size > largest)
            return false;
        return size == 0 || size == 16 || bits.bits(size) >= 0;
    }

    static bool readSequentialAC(ScanBits &bits, const HuffmanTable &table)
    {
        for (int k = 1; k < 64; ++k) {
            const int symbol = table.decode(bits);
            if (symbol < 0)
                return false;
            const int run = symbol >> 4, size = symbol & 15;
            if (size == 0) {
                if (run != 15)
                    return true; // end of block
                k += 15;
            } else {
                k += run;
                if (bits.bits(size) < 0)
                    return false;
            }
        }
        return true;
    }

    // A run of blocks whose bands hold nothing more: 2^r plus r bits.
    bool readEndOfBands(ScanBits &bits, int run)
    {
        const qint64 extra = bits.bits(run);
        if (extra < 0)
            return false;
        m_endOfBands = (quint64(1) << run) + quint64(extra);
        return true;
    }

    bool readFirstAC(ScanBits &bits, const HuffmanTable &table, quint64 block)
    {
        if (m_endOfBands > 0) {
            --m_endOfBands;
            return true;
        }
        for (int k = m_scan.ss; k <= m_scan.se; ++k) {
            const int symbol = table.decode(bits);
            if (symbol < 0)
                return false;
            const int run = symbol >> 4, size = symbol & 15;
            if (size == 0) {
                if (run != 15) {
                    if (!readEndOfBands(bits, run))
                        return false;
                    --m_endOfBands;
                    return true;
                }
                k += 15;
            } else {
                k += run;
                if (bits.bits(size) < 0)
                    return false;
                markNonzero(block, k);
            }
        }
        return true;
    }

    void markNonzero(quint64 block, int k)
    {
        if (m_nonzero && k < 64)
            (*m_nonzero)[block] |= quint64(1) << k;
    }

    // Coefficients first to last (0–63) as bits of a word.
    static quint64 band(int first, int last) { return (~quint64(0) >> (63 - last)) & (~quint64(0) << first); }

    // A correction bit for each of the coefficients given.
    static bool readCorrections(ScanBits &bits, quint64 coefficients)
    {
        if (coefficients == 0)
            return true;
        for (int count = qPopulationCount(coefficients); count > 0; count -= 16) {
            if (bits.bits(qMin(count, 16)) < 0)
                return false;
        }
        return true;
    }

    // Refinement: a correction bit for every coefficient already nonzero, and
    // new coefficients of size 1, as libjpeg reads them.
    bool readRefinedAC(ScanBits &bits, const HuffmanTable &table, quint64 block)
    {
        if (!m_nonzero)
            return false;
        quint64 nonzero = (*m_nonzero)[block];
        const int last = m_scan.se;
        int k = m_scan.ss;
        if (m_endOfBands == 0) {
            for (; k <= last; ++k) {
                const int symbol = table.decode(bits);
                if (symbol < 0)
                    return false;
                const int run = symbol >> 4, size = symbol & 15;
                if (size != 0 && bits.bit() < 0)
                    return false;
                if (size == 0 && run != 15) {
                    if (!readEndOfBands(bits, run))
                        return false;
                    break;
                }
                // Pass `run` zero coefficients, with a correction bit for each
                // nonzero one on the way, and stop at the next zero one.
                quint64 zeros = ~nonzero & band(k, last);
                for (int i = 0; i < run && zeros; ++i)
                    zeros &= zeros - 1;
                const int target = zeros ? __builtin_ctzll(zeros) : last + 1;
                if (target > k && !readCorrections(bits, nonzero & band(k, target - 1)))
                    return false;
                k = target;
                if (size != 0 && k < 64)
                    nonzero |= quint64(1) << k;
            }
        }
        if (m_endOfBands > 0) {
            // A correction bit for each nonzero coefficient left in the band.
            if (k <= last && !readCorrections(bits, nonzero & band(k, last)))
                return false;
            --m_endOfBands;
        }
        (*m_nonzero)[block] = nonzero;
        return true;
    }

    QIODevice &m_file;
    const JPEGFrame &m_frame;
    const JPEGScan &m_scan;
    std::vector<quint64> *m_nonzero;
    std::array<HuffmanTable, 4> m_dc;
    std::array<HuffmanTable, 4> m_ac;
    quint64 m_endOfBands = 0;
};

// The blocks of one component as a scan of it alone walks them.
quint64 componentBlocks(const JPEGFrame &frame, int component)
{
    const JPEGComponent &c = frame.components[component];
    return ceilDiv(ceilDiv(quint64(frame.width) * quint64(c.h), quint64(frame.maxH())), 8)
        * ceilDiv(ceilDiv(quint64(frame.height) * quint64(c.v), quint64(frame.maxV())), 8);
}

// Whether the last scan's data holds all its units. Refining AC coefficients
// takes knowing which are already nonzero: the component's earlier AC scans
// (whole, since a marker followed each) are read for that first.
bool lastScanWhole(QIODevice &file, const JPEGStructure &structure)
{
    const JPEGScan &last = structure.scans.last();
    std::vector<quint64> nonzero;
    if (structure.frame.progressive() && last.ss > 0 && last.ah > 0) {
        const quint64 blocks = componentBlocks(structure.frame, last.components[0]);
        if (blocks > maxNonzeroMapBytes / sizeof(quint64))
            return false;
        nonzero.assign(blocks, 0);
        for (qsizetype i = 0; i + 1 < structure.scans.size(); ++i) {
            const JPEGScan &earlier = structure.scans[i];
            if (earlier.ss > 0 && earlier.components[0] == last.components[0]
                && !ScanReader(file, structure.frame, earlier, &nonzero).read())
                return false;
        }
    }
    return ScanReader(file, structure.frame, last, nonzero.empty() ? nullptr : &nonzero).read();
}

// Whether the scans so far give every component all it needs: a scan each, or
// (progressive) every coefficient down to its last bit.
bool scansCoverFrame(const JPEGStructure &structure)
{
    if (!structure.frame.progressive())
        return std::all_of(structure.scanned.begin(), structure.scanned.end(), [](bool s) { return s; });
    for (const auto &coefficients : structure.pointTransform) {
        for (const qint8 al : coefficients) {
            if (al != 0)
                return false;
        }
    }
    return true;
}

// The data ends without the end marker: either the encoder left it off after
// the last scan, or the file was cut.
Verdict judgeJPEGWithoutEnd(QIODevice &file, const JPEGStructure &structure)
{
    if (structure.scans.isEmpty())
        return Verdict::cutShort;
    const JPEGFrame &frame = structure.frame;
    if (!structure.followable || frame.hierarchical() || frame.width == 0 || frame.height == 0)
        return Verdict::whole;
    // The arithmetic coder's writer drops the zero bytes that end its data and
    // its reader makes up zeros past the end: where such data stops shows
    // nothing of whether it is complete. Only the end marker does.
    if (frame.arithmetic())
        return Verdict::cutShort;
    if (!scansCoverFrame(structure))
        return Verdict::cutShort;
    return lastScanWhole(file, structure) ? Verdict::whole : Verdict::cutShort;
}

bool isStartOfFrame(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

void readFrame(const QByteArray &payload, int marker, JPEGStructure &structure)
{
    JPEGFrame &frame = structure.frame;
    const auto *bytes = reinterpret_cast<const quint8 *>(payload.constData());
    const int count = payload.size() >= 6 ? bytes[5] : 0;
    if (frame.marker != 0 || count < 1 || count > 10 || payload.size() < 6 + 3 * count) {
        structure.followable = false;
        return;
    }
    frame.marker = marker;
    frame.height = qFromBigEndian<quint16>(bytes + 1);
    frame.width = qFromBigEndian<quint16>(bytes + 3);
    for (int i = 0; i < count; ++i) {
        const quint8 *c = bytes + 6 + 3 * i;
        const JPEGComponent component {c[0], c[1] >> 4, c[1] & 15};
        if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4)
            structure.followable = false;
        frame.components.append(component);
    }
    structure.scanned.assign(size_t(count), false);
    std::array<qint8, 64> unsent;
    unsent.fill(-1);
    structure.pointTransform.assign(size_t(count), unsent);
}

// Where each Huffman table in the segment starting at `at` is defined.
void readTables(const QByteArray &payload,
                quint64 at,
                std::array<quint64, 4> &dc,
                std::array<quint64, 4> &ac,
                JPEGStructure &structure)
{
    qsizetype p = 0;
    while (p < payload.size()) {
        const int kind = quint8(payload[p]) >> 4, slot = quint8(payload[p]) & 15;
        if (payload.size() - p < 17 || kind > 1 || slot > 3) {
            structure.followable = false;
            return;
        }
        int values = 0;
        for (int i = 1; i <= 16; ++i)
            values += quint8(payload[p + i]);
        if (payload.size() - p < 17 + values) {
            structure.followable = false;
            return;
        }
        (kind == 0 ? dc : ac)[slot] = at + quint64(p) + 1;
        p += 17 + values;
    }
}

// Which components a scan holds and which coefficients it sends.
std::optional<JPEGScan> readScan(const QByteArray &payload, JPEGStructure &structure)
{
    const auto *bytes = reinterpret_cast<const quint8 *>(payload.constData());
    const int count = payload.isEmpty() ? 0 : bytes[0];
    const JPEGFrame &frame = structure.frame;
    if (frame.marker == 0 || count < 1 || count > 4 || payload.size() < 1 + 2 * count + 3)
        return std::nullopt;
    JPEGScan scan;
    scan.count = count;
    for (int i = 0; i < count; ++i) {
        const quint8 *s = bytes + 1 + 2 * i;
        const auto found = std::find_if(frame.components.begin(), frame.components.end(),
                                        [&](const JPEGComponent &c) { return c.id == s[0]; });
        if (found == frame.components.end() || (s[1] >> 4) > 3 || (s[1] & 15) > 3)
            return std::nullopt;
        scan.components[i] = int(found - frame.components.begin());
    }
    const quint8 *tail = bytes + 1 + 2 * count;
    scan.ss = tail[0];
    scan.se = tail[1];
    scan.ah = tail[2] >> 4;
    scan.al = tail[2] & 15;
    if (frame.progressive()
        && (scan.ss > scan.se || scan.se > 63 || (scan.ss == 0) != (scan.se == 0) || (scan.ss > 0 && count != 1)))
        return std::nullopt;
    return scan;
}

void noteScan(const QByteArray &payload,
              JPEGStructure &structure,
              const std::array<quint64, 4> &dc,
              const std::array<quint64, 4> &ac,
              quint32 restartInterval,
              quint64 dataAt)
{
    std::optional<JPEGScan> scan = readScan(payload, structure);
    if (!scan || structure.scans.size() >= maxKeptScans) {
        structure.followable = false;
        return;
    }
    const QByteArray selectors = payload.mid(1);
    for (int i = 0; i < scan->count; ++i) {
        const int component = scan->components[i];
        scan->dcTableAt[i] = dc[quint8(selectors[2 * i + 1]) >> 4];
        scan->acTableAt[i] = ac[quint8(selectors[2 * i + 1]) & 15];
        structure.scanned[size_t(component)] = true;
        for (int k = scan->ss; k <= qMin(scan->se, 63); ++k)
            structure.pointTransform[size_t(component)][size_t(k)] = qint8(scan->al);
    }
    scan->restartInterval = restartInterval;
    scan->dataAt = dataAt;
    structure.scans.append(*scan);
}

} // namespace

ImageIntegrity::Verdict ImageIntegrity::check(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Verdict::whole; // the tools give the reason
    const QByteArray head = file.peek(12);
    if (head.startsWith("\xFF\xD8\xFF"))
        return checkJPEG(file);
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return checkPNG(file);
    if (head.size() == 12 && head.startsWith("RIFF") && head.mid(8) == "WEBP")
        return checkWebP(file);
    if (head.startsWith("II") || head.startsWith("MM"))
        return checkTIFF(file);
    return Verdict::whole;
}

ImageIntegrity::Verdict ImageIntegrity::checkJPEG(QIODevice &file)
{
    // Segments follow the start marker up to the end marker; each scan's coded
    // data runs to the next marker. A file cut short lacks the end marker, so
    // with it there the file is whole as far as its structure goes: what comes
    // after it is no part of the picture. Bytes between segments are skipped,
    // as decoders skip them.
    ByteReader in(file, 2);
    JPEGStructure structure;
    std::array<quint64, 4> dcTables {}, acTables {};
    quint32 restartInterval = 0;
    while (in.findFF()) {
        int marker = 0xFF;
        while (marker == 0xFF)
            marker = in.next();
        if (marker < 0)
            break;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // stuffed bytes and restarts in coded data; markers without a segment
        if (marker == 0xD9)
            return Verdict::whole;
        if (marker == 0xD8)
            return Verdict::whole; // a second start: decoders refuse it, not a question of length
        const int high = in.next(), low = in.next();
        if (low < 0)
            return Verdict::cutShort;
        const int length = (high << 8) | low;
        if (length < 2)
            return Verdict::whole; // a structure decoders refuse
        const quint64 payloadAt = in.position();
        const bool kept = isStartOfFrame(marker) || marker == 0xC4 || marker == 0xDA || marker == 0xDD;
        QByteArray payload(kept ? length - 2 : 0, Qt::Uninitialized);
        if (!(kept ? in.read(payload.data(), quint64(length - 2)) : in.skip(quint64(length - 2))))
            return Verdict::cutShort;
        if (isStartOfFrame(marker))
            readFrame(payload, marker, structure);
        else if (marker == 0xC4)
            readTables(payload, payloadAt, dcTables, acTables, structure);
        else if (marker == 0xDD && payload.size() >= 2)
            restartInterval = qFromBigEndian<quint16>(payload.constData());
        else if (marker == 0xDA)
            noteScan(payload, structure, dcTables, acTables, restartInterval, in.position());
    }
    return judgeJPEGWithoutEnd(file, structure);
}

// ---------------------------------------------------------------- PNG

ImageIntegrity::Verdict ImageIntegrity::checkPNG(QIODevice &file)
{
    // Chunks follow the signature up to IEND, each with its length, type, data
    // and a CRC of type and data. A bad CRC in a critical chunk (upper-case
    // first letter) is damage; an ancillary chunk with a bad CRC is skipped, as
    // libpng skips it. What comes after IEND is no part of the image.
    ByteReader in(file, 8);
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (;;) {
        char header[8];
        if (!in.read(header, 8))
            return Verdict::cutShort;
        const quint32 length = qFromBigEndian<quint32>(header);
        if (length > 0x7FFFFFFFu)
            return Verdict::corrupt;
        uLong crc = crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef *>(header + 4), 4);
        for (quint32 left = length; left > 0;) {
            const quint32 n = qMin<quint32>(left, quint32(piece.size()));
            if (!in.read(piece.data(), n))
                return Verdict::cutShort;
            crc = crc32_z(crc, reinterpret_cast<const Bytef *>(piece.constData()), n);
            left -= n;
        }
        char stored[4];
        if (!in.read(stored, 4))
            return Verdict::cutShort;
        const bool critical = (header[4] & 0x20) == 0;
        if (critical && quint32(crc) != qFromBigEndian<quint32>(stored))
            return Verdict::corrupt;
        if (std::memcmp(header + 4, "IEND", 4) == 0)
            return Verdict::whole;
    }
}

// ---------------------------------------------------------------- WebP

ImageIntegrity::Verdict ImageIntegrity::checkWebP(QIODevice &file)
{
    // libwebp refuses a RIFF size, or a chunk, that runs past the data it is given
    // as a truncated bitstream. Other oddities are left to it.
    const quint64 size = quint64(file.size());
    char field[4];
    if (!file.seek(4) || file.read(field, 4) != 4)
        return Verdict::whole;
    const quint64 riffEnd = 8 + quint64(qFromLittleEndian<quint32>(field));
    if (riffEnd > size)
        return Verdict::cutShort;
    quint64 at = 12;
    while (at < riffEnd && riffEnd - at >= 8) {
        if (!file.seek(qint64(at + 4)) || file.read(field, 4) != 4)
            return Verdict::cutShort;
        const quint64 chunkSize = qFromLittleEndian<quint32>(field);
        if (chunkSize > size - at - 8)
            return Verdict::cutShort;
        at += 8 + chunkSize + (chunkSize & 1);
    }
    return Verdict::whole;
}

// ---------------------------------------------------------------- TIFF

namespace {

// How a TIFF file writes its numbers, from its header.
struct TIFFFormat
{
    bool bigEndian = false;
    bool big = false; // BigTIFF: offsets and counts of 8 bytes

    int offsetWidth() const { return big ? 8 : 4; }
    int countWidth() const { return big ? 8 : 2; }
    int entryWidth() const { return big ? 20 : 12; }

    quint64 number(const char *bytes, int width) const
    {
        switch (width) {
        case 1:
            return quint8(*bytes);
        case 2:
            return bigEndian ? qFromBigEndian<quint16>(bytes) : qFromLittleEndian<quint16>(bytes);
        case 4:
            return bigEndian ? qFromBigEndian<quint32>(bytes) : qFromLittleEndian<quint32>(bytes);
        default:
            return bigEndian ? qFromBigEndian<quint64>(bytes) : qFromLittleEndian<quint64>(bytes);
        }
    }
};

// An entry of a directory: where its values lie, in the entry or out of it.
struct TIFFEntry
{
    quint64 type = 0;
    quint64 count = 0;
    quint64 valueAt = 0;
};

using TIFFDirectory = QMap<quint64, TIFFEntry>;

enum TIFFTag : quint64 {
    imageWidth = 256,
    imageLength = 257,
    bitsPerSample = 258,
    compression = 259,
    photometric = 262,
    stripOffsets = 273,
    samplesPerPixel = 277,
    rowsPerStrip = 278,
    stripByteCounts = 279,
    planarConfiguration = 284,
    transferFunction = 301,
    colorMap = 320,
    tileWidth = 322,
    tileLength = 323,
    tileOffsets = 324,
    tileByteCounts = 325,
    extraSamples = 338,
    sampleFormat = 339,
    jpegTables = 347,
    ycbcrSubsampling = 530,
    referenceBlackWhite = 532,
};

// The tags whose values the picture's pixels or colours depend on: out of the
// file, they make libtiff refuse the page or read it wrong (a palette without
// its ColorMap comes out grey). Other tags past the end are skipped by libtiff.
bool shapesPicture(quint64 tag)
{
    static constexpr std::array<quint64, 21> tags {
        imageWidth,      imageLength,      bitsPerSample,      compression,         photometric,      stripOffsets,
        samplesPerPixel, rowsPerStrip,     stripByteCounts,    planarConfiguration, transferFunction, colorMap,
        tileWidth,       tileLength,       tileOffsets,        tileByteCounts,      extraSamples,     sampleFormat,
        jpegTables,      ycbcrSubsampling, referenceBlackWhite};
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int typeWidth(quint64 type)
{
    static constexpr std::array<int, 19> widths {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8};
    return type < widths.size() ? widths[type] : 0;
}

// Bytes of one number of the integer types lists and sizes come in (BYTE, SHORT, LONG, LONG8).
int integerWidth(quint64 type)
{
    return type == 1 ? 1 : type == 3 ? 2 : type == 4 ? 4 : type == 16 ? 8 : 0;
}

// The bytes at the offset; nothing unless the file holds them all.
std::optional<QByteArray> bytesAt(QIODevice &file, quint64 offset, quint64 count)
{
    const quint64 size = quint64(file.size());
    if (offset > size || size - offset < count || !file.seek(qint64(offset)))
        return std::nullopt;
    QByteArray bytes = file.read(qint64(count));
    if (quint64(bytes.size()) != count)
        return std::nullopt;
    return bytes;
}

std::optional<TIFFFormat> tiffFormat(const QByteArray &head)
{
    if (head.size() < 8)
        return std::nullopt;
    TIFFFormat format;
    format.bigEndian = head.startsWith("MM");
    const quint64 magic = format.number(head.constData() + 2, 2);
    format.big = magic == 43;
    if (magic != 42 && !(format.big && head.size() == 16 && format.number(head.constData() + 4, 2) == 8))
        return std::nullopt;
    return format;
}

// Number i of an entry of an integer type; `fallback` when it has none.
quint64 entryNumber(QIODevice &file,
                    const TIFFFormat &format,
                    const TIFFDirectory &directory,
                    quint64 tag,
                    quint64 fallback,
                    quint64 i = 0)
{
    const auto found = directory.constFind(tag);
    if (found == directory.constEnd())
        return fallback;
    const int width = integerWidth(found->type);
    if (width == 0 || i >= found->count)
        return fallback;
    const std::optional<QByteArray> bytes = bytesAt(file, found->valueAt + i * quint64(width), quint64(width));
    return bytes ? format.number(bytes->constData(), width) : fallback;
}

// Reads the directory at `at` and where the next one starts. False when the
// file ends within the directory or within the values its picture depends on.
bool readDirectory(QIODevice &file, const TIFFFormat &format, quint64 at, TIFFDirectory &directory, quint64 &next)
{
    const quint64 size = quint64(file.size());
    const std::optional<QByteArray> countField = bytesAt(file, at, quint64(format.countWidth()));
    if (!countField)
        return false;
    const quint64 count = format.number(countField->constData(), format.countWidth());
    if (count > size / quint64(format.entryWidth()))
        return false;
    const quint64 entriesAt = at + quint64(format.countWidth());
    const quint64 entriesBytes = count * quint64(format.entryWidth());
    const std::optional<QByteArray> entries = bytesAt(file, entriesAt, entriesBytes + quint64(format.offsetWidth()));
    if (!entries)
        return false;
    next = format.number(entries->constData() + entriesBytes, format.offsetWidth());
    for (quint64 i = 0; i < count; ++i) {
        const char *entry = entries->constData() + i * quint64(format.entryWidth());
        const quint64 tag = format.number(entry, 2);
        TIFFEntry value {format.number(entry + 2, 2), format.number(entry + 4, format.offsetWidth()), 0};
        const int width = typeWidth(value.type);
        if (width == 0 || !shapesPicture(tag))
            continue;
        if (value.count > size / quint64(width))
            return false;
        const quint64 bytes = value.count * quint64(width);
        const quint64 field = entriesAt + i * quint64(format.entryWidth()) + 4 + quint64(format.offsetWidth());
        value.valueAt = bytes <= quint64(format.offsetWidth())
            ? field
            : format.number(entry + 4 + format.offsetWidth(), format.offsetWidth());
        if (value.valueAt > size || size - value.valueAt < bytes)
            return false;
        directory.insert(tag, value);
    }
    return true;
}

quint64 saturatingProduct(quint64 a, quint64 b)
{
    quint64 product = 0;
    return __builtin_mul_overflow(a, b, &product) ? ~quint64(0) : product;
}

// The bytes each strip or tile of an uncompressed page needs for its pixels;
// nothing when the page's layout is beyond this simple sum.
class TIFFPixelBytes
{
public:
    TIFFPixelBytes(QIODevice &file, const TIFFFormat &format, const TIFFDirectory &directory)
    {
        const auto number
            = [&](quint64 tag, quint64 fallback) { return entryNumber(file, format, directory, tag, fallback); };
        const quint64 bits = number(bitsPerSample, 1);
        const quint64 samples = number(samplesPerPixel, 1);
        const bool subsampled = number(photometric, 0) == 6
            && (entryNumber(file, format, directory, ycbcrSubsampling, 2, 0) != 1
                || entryNumber(file, format, directory, ycbcrSubsampling, 2, 1) != 1);
        if (number(compression, 1) != 1 || subsampled || bits == 0 || bits > 64 || samples == 0 || samples > 1024)
            return;
        // libtiff reads one BitsPerSample for all samples; separate planes hold one sample each.
        const quint64 pixelBits = number(planarConfiguration, 1) == 2 ? bits : bits * samples;
        m_known = true;
        m_length = number(imageLength, 0);
        if (directory.contains(tileOffsets)) {
            const quint64 row = (saturatingProduct(number(tileWidth, 0), pixelBits) + 7) / 8;
            m_tileBytes = saturatingProduct(row, number(tileLength, 0));
        } else {
            m_rowBytes = (saturatingProduct(number(imageWidth, 0), pixelBits) + 7) / 8;
            m_rowsPerStrip = qMax<quint64>(1, qMin(number(rowsPerStrip, m_length), m_length));
            m_stripsPerPlane = qMax<quint64>(1, (m_length + m_rowsPerStrip - 1) / m_rowsPerStrip);
        }
    }

    std::optional<quint64> forStrip(quint64 i) const
    {
        if (!m_known)
            return std::nullopt;
        if (m_tileBytes)
            return m_tileBytes;
        const quint64 firstRow = (i % m_stripsPerPlane) * m_rowsPerStrip;
        const quint64 rows = firstRow < m_length ? qMin(m_rowsPerStrip, m_length - firstRow) : 0;
        return saturatingProduct(rows, m_rowBytes);
    }

private:
    bool m_known = false;
    quint64 m_tileBytes = 0;
    quint64 m_rowBytes = 0;
    quint64 m_length = 0;
    quint64 m_rowsPerStrip = 1;
    quint64 m_stripsPerPlane = 1;
};

// Whether every strip or tile with data lies within the file.
//
// Uncompressed strips are judged by the bytes their pixels need, not by their
// stated byte counts: libtiff reads that many bytes and mends a count that runs
// past the end of the file. A compressed strip holds no such measure: its
// stated count must lie in the file, as libtiff reads that count and refuses
// the strip when the file ends first.
bool pageDataFits(QIODevice &file, const TIFFFormat &format, const TIFFDirectory &directory)
{
    const bool tiled = directory.contains(tileOffsets);
    const TIFFEntry offsets = directory.value(tiled ? tileOffsets : stripOffsets);
    const TIFFEntry counts = directory.value(tiled ? tileByteCounts : stripByteCounts);
    const int offsetWidth = integerWidth(offsets.type), countWidth = integerWidth(counts.type);
    if (offsetWidth == 0 || countWidth == 0 || offsets.count != counts.count)
        return true; // lists that do not pair up are left to libtiff
    const TIFFPixelBytes pixelBytes(file, format, directory);
    const quint64 size = quint64(file.size());
    constexpr quint64 piece = 8192;
    for (quint64 first = 0; first < offsets.count; first += piece) {
        const quint64 n = qMin(piece, offsets.count - first);
        const std::optional<QByteArray> at
            = bytesAt(file, offsets.valueAt + first * quint64(offsetWidth), n * quint64(offsetWidth));
        const std::optional<QByteArray> stated
            = bytesAt(file, counts.valueAt + first * quint64(countWidth), n * quint64(countWidth));
        if (!at || !stated)
            return false;
        for (quint64 i = 0; i < n; ++i) {
            const quint64 offset = format.number(at->constData() + i * quint64(offsetWidth), offsetWidth);
            const quint64 count = format.number(stated->constData() + i * quint64(countWidth), countWidth);
            if (count == 0)
                continue; // a strip without data reads as empty
            const quint64 needed = pixelBytes.forStrip(first + i).value_or(count);
            if (offset > size || size - offset < needed)
                return false;
        }
    }
    return true;
}

} // namespace

ImageIntegrity::Verdict ImageIntegrity::checkTIFF(QIODevice &file)
{
    // Every directory (page) in the chain, the values its picture depends on,
    // and the strips or tiles it points at must lie within the file.
    const QByteArray head = file.seek(0) ? file.read(16) : QByteArray();
    const std::optional<TIFFFormat> format = tiffFormat(head);
    if (!format)
        return Verdict::whole;
    quint64 next = format->number(head.constData() + (format->big ? 8 : 4), format->offsetWidth());
    if (next < 8)
        return Verdict::whole;
    QSet<quint64> seen;
    constexpr qsizetype maxPages = 65536;
    while (next != 0 && !seen.contains(next) && seen.size() < maxPages) {
        seen.insert(next);
        TIFFDirectory directory;
        const quint64 at = next;
        if (!readDirectory(file, *format, at, directory, next) || !pageDataFits(file, *format, directory))
            return Verdict::cutShort;
    }
    return Verdict::whole;
}
