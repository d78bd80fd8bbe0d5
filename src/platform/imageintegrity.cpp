#include "platform/imageintegrity.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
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

    // The bytes from the position to the end of the window, read in when the
    // window is used up; empty at the end of the file. skip() moves past them.
    std::pair<const quint8 *, const quint8 *> window()
    {
        if (m_at == m_filled && !refill())
            return {nullptr, nullptr};
        const auto *data = reinterpret_cast<const quint8 *>(m_buffer.constData());
        return {data + m_at, data + m_filled};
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
    static constexpr qsizetype windowSize = 256 * 1024;

    bool refill()
    {
        m_base += quint64(m_filled);
        m_at = m_filled = 0;
        if (m_base >= m_size || !m_file.seek(qint64(m_base)))
            return false;
        if (m_buffer.size() != windowSize)
            m_buffer.resize(windowSize);
        m_filled = qMax<qsizetype>(m_file.read(m_buffer.data(), windowSize), 0);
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

// A scan's coded data as bytes: stuffed zeros dropped, ending at the first
// marker or at the end of the file. Read straight from the reader's window,
// eight bytes at a time where no 0xFF is among them.
class CodedData
{
public:
    explicit CodedData(ByteReader &in)
        : m_in(in)
    {
    }

    // Adds whole bytes below the first `count` bits of `word` until it holds
    // more than 56 bits or the data ends. Below those bits the word holds the
    // start of the next byte, or zeros.
    std::pair<quint64, int> fill(quint64 word, int count)
    {
        while (count <= 56 && !m_ended) {
            if (m_end - m_p >= 8) {
                const quint64 ahead = qFromBigEndian<quint64>(m_p);
                const quint64 inverse = ~ahead; // a 0xFF byte is a zero byte here
                if (((inverse - 0x0101010101010101) & ~inverse & 0x8080808080808080) == 0) {
                    const int bytes = (64 - count) / 8;
                    const quint64 kept = bytes == 8 ? ahead : ahead & ~(~quint64(0) >> (8 * bytes));
                    word |= kept >> count;
                    count += 8 * bytes;
                    m_p += bytes;
                    continue;
                }
            }
            int byte = nextByte();
            if (byte == 0xFF) {
                int code = 0xFF;
                while (code == 0xFF)
                    code = nextByte();
                if (code != 0) {
                    m_marker = code; // a marker, or -1 at the end of the file
                    byte = -1;
                }
            }
            if (byte < 0) {
                m_ended = true;
                break;
            }
            word |= quint64(byte) << (56 - count);
            count += 8;
        }
        return {word, count};
    }

    // The common case of fill(), inlined: the next eight bytes hold no 0xFF,
    // so they go into the word at once, the last of them maybe in part (its
    // remaining bits are taken again with it, as they are the same). False
    // when fill() has to do it.
    Q_ALWAYS_INLINE bool fillQuickly(quint64 &word, int &count)
    {
        if (m_end - m_p < 8 || m_ended)
            return false;
        const quint64 ahead = qFromBigEndian<quint64>(m_p);
        const quint64 inverse = ~ahead; // a 0xFF byte is a zero byte here
        if (((inverse - 0x0101010101010101) & ~inverse & 0x8080808080808080) != 0)
            return false;
        word |= ahead >> count;
        m_p += (63 - count) >> 3;
        count |= 56;
        return true;
    }

    bool ended() const { return m_ended; }

    // After the data ended at RSTn, goes on with the data after it.
    bool passRestart()
    {
        if (!m_ended || m_marker < 0xD0 || m_marker > 0xD7)
            return false;
        m_ended = false;
        m_marker = -1;
        return true;
    }

private:
    int nextByte()
    {
        if (m_p == m_end) {
            m_in.skip(quint64(m_end - m_start));
            std::tie(m_start, m_end) = m_in.window();
            m_p = m_start;
            if (m_p == m_end)
                return -1;
        }
        return *m_p++;
    }

    ByteReader &m_in;
    const quint8 *m_start = nullptr; // the reader's window, from its position on
    const quint8 *m_end = nullptr;
    const quint8 *m_p = nullptr;
    bool m_ended = false;
    int m_marker = -1;
};

// The bits of a scan's coded data, read ahead into a word. Kept as a local
// of the loop that reads them, with every call on it inlined, so that the word
// stays in registers. Past the end the word reads as zeros; taking those bits
// leaves the count below zero, which the caller asks after each unit of work
// (`overrun`).
class ScanBits
{
public:
    explicit ScanBits(CodedData &data)
        : m_data(data)
    {
    }

    // Makes at least `bits` (up to 32) bits ready, unless the data ends first.
    Q_ALWAYS_INLINE void ensure(int bits = 32)
    {
        if (m_count < bits && !m_data.fillQuickly(m_word, m_count)) [[unlikely]]
            std::tie(m_word, m_count) = m_data.fill(m_word, m_count);
    }

    // The next n (1–16) bits without taking them; ensure() first.
    Q_ALWAYS_INLINE quint32 peek(int n) const { return quint32(m_word >> (64 - n)); }

    Q_ALWAYS_INLINE void skip(int n)
    {
        m_word <<= n;
        m_count -= n;
    }

    // The next n (0–16) bits as a number, taken; ensure() first.
    Q_ALWAYS_INLINE quint32 take(int n)
    {
        if (n == 0)
            return 0;
        const quint32 value = peek(n);
        skip(n);
        return value;
    }

    // Whether more bits were taken than the data holds.
    bool overrun() const { return m_count < 0; }

    // Between restart intervals: the rest of the byte is padding, then comes RSTn.
    bool restart()
    {
        if (m_count < 0)
            return false;
        skip(m_count % 8);
        if (m_count == 0 && !m_data.ended())
            std::tie(m_word, m_count) = m_data.fill(m_word, m_count);
        m_word = 0;
        return m_count == 0 && m_data.passRestart();
    }

private:
    CodedData &m_data;
    quint64 m_word = 0; // the next m_count bits, from the top; below them what follows, or zeros
    int m_count = 0;
};

// A Huffman table, with lookups of the next few bits that give, for the codes
// no longer than that, what one step of a scan takes (the code and the bits of
// the value after it) and, for sequential AC, what the steps that lie whole in
// those bits take together.
class HuffmanTable
{
public:
    // What the table codes, which decides what a step holds.
    enum class Use {
        dc, // difference sizes (DC or lossless)
        ac, // run and size of AC coefficients, end of block
        progressiveAC, // the same, with runs of ended blocks
    };

    // A step, packed: the bits it takes (its code and the value's bits after
    // it), the bits of a run of ended blocks that the caller reads, how far the
    // coefficient index moves, and flags.
    static int taken(int step) { return step & 0xFF; }
    static int runBits(int step) { return (step >> 8) & 0xFF; }
    static int advance(int step) { return (step >> 16) & 0xFF; }
    static constexpr int endOfBlock = 1 << 24;
    static constexpr int coefficient = 1 << 25;

    // Reads the definition at `at` (its 16 counts and its values).
    // `largestSize` bounds a difference's size.
    bool load(QIODevice &file, quint64 at, Use use, int largestSize = 16)
    {
        std::array<char, 16 + 256> definition {};
        if (!file.seek(qint64(at)) || file.read(definition.data(), qint64(definition.size())) < 16)
            return false;
        const char *counts = definition.data();
        int total = 0;
        for (int i = 0; i < 16; ++i)
            total += quint8(counts[i]);
        if (total > 256 || quint64(at) + 16 + quint64(total) > quint64(file.size()))
            return false;
        std::memcpy(m_values.data(), definition.data() + 16, size_t(total));
        m_use = use;
        m_largestSize = largestSize;
        m_fast.fill(0);
        m_steps.fill(0);
        qint32 code = 0;
        int k = 0;
        for (int length = 1; length <= 16; ++length) {
            const int n = quint8(counts[length - 1]);
            m_offset[length] = k - code;
            m_maxCode[length] = n ? code + n - 1 : -1;
            for (int i = 0; i < n; ++i, ++code, ++k) {
                if (length > fastBits)
                    continue;
                const int symbol = m_values[size_t(k)];
                const int step = stepOf(symbol);
                const int shift = fastBits - length;
                for (int suffix = 0; suffix < (1 << shift); ++suffix) {
                    const size_t index = size_t((code << shift) | suffix);
                    m_fast[index] = quint16((length << 8) | symbol);
                    if (step >= 0)
                        m_steps[index] = quint32(step + length);
                }
            }
            if (code > (1 << length)) // more codes than the length allows
                return false;
            code <<= 1;
        }
        if (use == Use::ac)
            loadSpans();
        return true;
    }

    // Sequential AC only: the steps that lie whole within the next spanBits
    // bits, up to and including an end of block, as one span: the bits they
    // take, how far they move the coefficient index, and whether they end the
    // block. Where not even the first step lies within them, a span that
    // moves too far for any block: it sends the caller the slow way.
    static constexpr int spanBits = 12;
    static constexpr quint16 spanEndsBlock = 1 << 11;
    static constexpr quint16 noSpan = 127 << 4;
    static int spanTaken(quint16 span) { return span & 15; }
    static int spanAdvance(quint16 span) { return (span >> 4) & 127; }
    Q_ALWAYS_INLINE quint16 span(const ScanBits &bits) const { return m_spans[bits.peek(spanBits)]; }

    // The next symbol, taken; -1 when the data holds no such code. ensure() first.
    Q_ALWAYS_INLINE int decode(ScanBits &bits) const
    {
        const quint16 fast = m_fast[bits.peek(fastBits)];
        if (fast != 0) [[likely]] {
            bits.skip(fast >> 8);
            return fast & 0xFF;
        }
        const auto [symbol, length] = decodeLong(bits.peek(16));
        bits.skip(length);
        return symbol;
    }

    // What the next step takes, without taking it; -1 when the data holds no
    // such code or a symbol the table's use refuses. ensure() first.
    Q_ALWAYS_INLINE int step(const ScanBits &bits) const
    {
        const quint32 next = bits.peek(fastBits);
        if (m_steps[next] != 0) [[likely]]
            return int(m_steps[next]);
        if (m_fast[next] != 0)
            return -1; // a short code with a refused symbol
        const auto [symbol, length] = decodeLong(bits.peek(16));
        const int step = symbol < 0 ? -1 : stepOf(symbol);
        return step < 0 ? -1 : step + length;
    }

private:
    static constexpr int fastBits = 11;

    // The code at the start of 16 bits: its symbol (-1 for none) and its length.
    std::pair<int, int> decodeAt(quint32 next) const
    {
        const quint16 fast = m_fast[next >> (16 - fastBits)];
        if (fast != 0)
            return {fast & 0xFF, fast >> 8};
        return decodeLong(next);
    }

    void loadSpans()
    {
        m_spans.assign(size_t(1) << spanBits, noSpan);
        for (quint32 index = 0; index < m_spans.size(); ++index) {
            int used = 0, moved = 0;
            bool ends = false;
            while (!ends && used < spanBits) {
                const quint32 rest = (index << used) & ((1u << spanBits) - 1);
                const auto [symbol, length] = decodeAt(rest << (16 - spanBits));
                if (symbol < 0)
                    break;
                const int step = stepOf(symbol) + length;
                if (used + taken(step) > spanBits) // with the zeros shifted in, or not
                    break;
                used += taken(step);
                moved += advance(step);
                ends = step & endOfBlock;
            }
            if (used > 0)
                m_spans[index] = quint16(used | moved << 4 | (ends ? spanEndsBlock : 0));
        }
    }

    // A code longer than fastBits among the next 16 bits: its symbol (-1 for
    // none) and its length.
    std::pair<int, int> decodeLong(quint32 next) const
    {
        for (int length = fastBits + 1; length <= 16; ++length) {
            const qint32 code = qint32(next >> (16 - length));
            if (code <= m_maxCode[length])
                return {m_values[size_t(code + m_offset[length])], length};
        }
        return {-1, 0};
    }

    // What a symbol asks of a step, leaving out its code's length; -1 for a
    // difference larger than the table's use allows.
    int stepOf(int symbol) const
    {
        if (m_use == Use::dc) {
            if (symbol > m_largestSize)
                return -1;
            return symbol == 16 ? 0 : symbol; // a lossless 16 has no bits
        }
        const int run = symbol >> 4, size = symbol & 15;
        if (size == 0 && run != 15) // end of block, or of a run of blocks (its length's bits follow)
            return endOfBlock | ((m_use == Use::progressiveAC ? run : 0) << 8);
        if (size == 0)
            return 16 << 16; // sixteen zeros
        return coefficient | ((run + 1) << 16) | size;
    }

    Use m_use = Use::dc;
    int m_largestSize = 16;
    std::array<qint32, 17> m_maxCode {};
    std::array<qint32, 17> m_offset {};
    std::array<quint8, 256> m_values {};
    std::array<quint16, 1 << fastBits> m_fast {}; // length << 8 | value for codes of up to fastBits bits
    std::array<quint32, 1 << fastBits> m_steps {}; // the step for those codes; 0 for the slow way
    std::vector<quint16> m_spans;
};

quint64 ceilDiv(quint64 a, quint64 b)
{
    return (a + b - 1) / b;
}

// For each byte value: the positions of its set bits, lowest first, as the
// bytes of a word in memory order; and how many there are.
constexpr std::array<quint64, 256> setBitsOfByte = [] {
    std::array<quint64, 256> table {};
    for (int value = 0; value < 256; ++value) {
        int count = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (value & (1 << bit)) {
                // Memory order: byte i of the word is its i-th lowest byte on a
                // little-endian machine, its i-th highest on a big-endian one.
                const int shift = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 8 * count : 56 - 8 * count;
                table[size_t(value)] |= quint64(bit) << shift;
                ++count;
            }
        }
    }
    return table;
}();

constexpr std::array<quint8, 256> setBitCount = [] {
    std::array<quint8, 256> table {};
    for (int value = 0; value < 256; ++value)
        table[size_t(value)] = quint8(std::popcount(quint32(value)));
    return table;
}();

// How far a reader of one scan has got, for a reader of a later scan that
// needs its blocks done first: published every so often, and when it stops.
class BlockProgress
{
public:
    static constexpr quint64 stopped = ~quint64(0);

    void publish(quint64 blocksDone)
    {
        m_done.store(blocksDone, std::memory_order_release);
        m_done.notify_all();
    }

    // Waits until more than `block` blocks are done; returns how many are.
    quint64 waitBeyond(quint64 block) const
    {
        quint64 done = m_done.load(std::memory_order_acquire);
        while (done <= block) {
            m_done.wait(done, std::memory_order_acquire);
            done = m_done.load(std::memory_order_acquire);
        }
        return done;
    }

private:
    std::atomic<quint64> m_done {0};
};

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

    // Reading block b waits until `after` has done it; `progress` tells how
    // far this reader has got. Either reader stops early once `stop` is set.
    void follow(const BlockProgress *after, BlockProgress *progress, const std::atomic<bool> *stop)
    {
        m_after = after;
        m_progress = progress;
        m_stop = stop;
    }

    bool read()
    {
        if (!loadTables())
            return false;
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
        // Each MCU's units in order, as indexes into the scan's components.
        m_unitsOfMCU.clear();
        for (int i = 0; i < m_scan.count; ++i) {
            const JPEGComponent &c = m_frame.components[m_scan.components[i]];
            const int count = m_scan.count == 1 ? 1 : c.h * c.v;
            m_unitsOfMCU.insert(m_unitsOfMCU.end(), size_t(count), i);
        }
        ByteReader in(m_file, m_scan.dataAt);
        CodedData data(in);
        if (m_frame.lossless()) {
            return walk(data, mcus, [this](ScanBits &bits, quint64) {
                for (const int i : m_unitsOfMCU) {
                    if (!readDifference(bits, m_dc[i]))
                        return false;
                }
                return true;
            });
        }
        if (!m_frame.progressive()) {
            return walk(data, mcus, [this](ScanBits &bits, quint64) {
                for (const int i : m_unitsOfMCU) {
                    if (!readDifference(bits, m_dc[i]) || !readSequentialAC(bits, m_ac[i]))
                        return false;
                }
                return true;
            });
        }
        if (m_scan.ss == 0 && m_scan.ah == 0) {
            return walk(data, mcus, [this](ScanBits &bits, quint64) {
                for (const int i : m_unitsOfMCU) {
                    if (!readDifference(bits, m_dc[i]))
                        return false;
                }
                return true;
            });
        }
        if (m_scan.ss == 0) {
            return walk(data, mcus, [this](ScanBits &bits, quint64) {
                // A refinement bit a unit.
                for (int left = int(m_unitsOfMCU.size()); left > 0; left -= 16) {
                    bits.ensure();
                    bits.skip(qMin(left, 16));
                }
                return true;
            });
        }
        if (m_scan.ah == 0)
            return walk(data, mcus, [this](ScanBits &bits, quint64 block) { return readFirstAC(bits, block); });
        return walk(data, mcus, [this](ScanBits &bits, quint64 block) { return readRefinedAC(bits, block); });
    }

private:
    // Reads every MCU with readMCU, minding restart intervals.
    template <typename ReadMCU>
    bool walk(CodedData &data, quint64 mcus, ReadMCU readMCU)
    {
        ScanBits bits(data);
        // The next MCU at which each of these is due: the reader before this
        // one must have done it, this one tells how far it has got, or a
        // restart marker comes first. Past the end for none.
        quint64 ready = m_after ? 0 : mcus;
        quint64 report = m_progress ? 0 : mcus;
        quint64 restart = m_scan.restartInterval ? m_scan.restartInterval : mcus;
        quint64 due = std::min({ready, report, restart});
        for (quint64 mcu = 0; mcu < mcus; ++mcu) {
            if (mcu == due) [[unlikely]] {
                if (mcu >= ready) {
                    ready = m_after->waitBeyond(mcu);
                    if (ready == BlockProgress::stopped && m_stop->load())
                        return false;
                }
                if (mcu == report) {
                    m_progress->publish(mcu);
                    if (m_stop->load(std::memory_order_relaxed))
                        return false;
                    report += progressEvery;
                }
                if (mcu == restart) {
                    if (!bits.restart())
                        return false;
                    m_endOfBands = 0;
                    restart += m_scan.restartInterval;
                }
                due = std::min({ready, report, restart});
            }
            if (!readMCU(bits, mcu) || bits.overrun()) [[unlikely]]
                return false;
        }
        return true;
    }

    bool loadTables()
    {
        const bool needDC = !m_frame.progressive() || (m_scan.ss == 0 && m_scan.ah == 0);
        const bool needAC = !m_frame.lossless() && (!m_frame.progressive() || m_scan.ss > 0);
        const int largestDC = m_frame.lossless() ? 16 : 15;
        const auto acUse = m_frame.progressive() ? HuffmanTable::Use::progressiveAC : HuffmanTable::Use::ac;
        for (int i = 0; i < m_scan.count; ++i) {
            if (needDC
                && (!m_scan.dcTableAt[i]
                    || !m_dc[i].load(m_file, m_scan.dcTableAt[i], HuffmanTable::Use::dc, largestDC)))
                return false;
            if (needAC && (!m_scan.acTableAt[i] || !m_ac[i].load(m_file, m_scan.acTableAt[i], acUse)))
                return false;
        }
        return true;
    }

    // A DC difference, or a lossless one: its size, then that many bits (none for 16).
    Q_ALWAYS_INLINE static bool readDifference(ScanBits &bits, const HuffmanTable &table)
    {
        bits.ensure();
        const int step = table.step(bits);
        if (step < 0)
            return false;
        bits.skip(HuffmanTable::taken(step));
        return true;
    }

    Q_ALWAYS_INLINE static bool readSequentialAC(ScanBits &bits, const HuffmanTable &table)
    {
        for (int k = 1; k < 64;) {
            bits.ensure(HuffmanTable::spanBits);
            const quint16 span = table.span(bits);
            // A span that would pass the block's last coefficient goes step
            // by step: the block may end within it.
            if (k + HuffmanTable::spanAdvance(span) < 64) [[likely]] {
                bits.skip(HuffmanTable::spanTaken(span));
                if (span & HuffmanTable::spanEndsBlock)
                    return true;
                k += HuffmanTable::spanAdvance(span);
                continue;
            }
            bits.ensure();
            const int step = table.step(bits);
            if (step < 0)
                return false;
            bits.skip(HuffmanTable::taken(step));
            if (step & HuffmanTable::endOfBlock)
                return true;
            k += HuffmanTable::advance(step);
        }
        return true;
    }

    Q_ALWAYS_INLINE bool readFirstAC(ScanBits &bits, quint64 block)
    {
        const HuffmanTable &table = m_ac[0];
        if (m_endOfBands > 0) {
            --m_endOfBands;
            return true;
        }
        quint64 nonzero = 0;
        for (int k = m_scan.ss; k <= m_scan.se;) {
            bits.ensure();
            const int step = table.step(bits);
            if (step < 0)
                return false;
            bits.skip(HuffmanTable::taken(step));
            if (step & HuffmanTable::endOfBlock) {
                // A run of blocks whose bands hold nothing more: 2^r plus r bits, this one first.
                const int run = HuffmanTable::runBits(step);
                m_endOfBands = (quint64(1) << run) + bits.take(run) - 1;
                break;
            }
            k += HuffmanTable::advance(step);
            if ((step & HuffmanTable::coefficient) && k <= 64)
                nonzero |= quint64(1) << (k - 1);
        }
        if (m_nonzero)
            (*m_nonzero)[block] |= nonzero;
        return true;
    }

    // Coefficients first to last (0–63) as bits of a word.
    static quint64 band(int first, int last) { return (~quint64(0) >> (63 - last)) & (~quint64(0) << first); }

    // A correction bit each for `count` coefficients.
    Q_ALWAYS_INLINE static void readCorrections(ScanBits &bits, int count)
    {
        bits.ensure();
        if (count <= 16) [[likely]] {
            bits.skip(count);
            return;
        }
        for (; count > 0; count -= 16) {
            bits.ensure();
            bits.skip(qMin(count, 16));
        }
    }

    // Refinement: a correction bit for every coefficient already nonzero, and
    // new coefficients of size 1, as libjpeg reads them.
    Q_ALWAYS_INLINE bool readRefinedAC(ScanBits &bits, quint64 block)
    {
        const HuffmanTable &table = m_ac[0];
        if (!m_nonzero)
            return false;
        quint64 nonzero = (*m_nonzero)[block];
        const int first = m_scan.ss, last = m_scan.se;
        if (m_endOfBands > 0) {
            // A block of a run that holds nothing new: a correction bit for
            // each of its nonzero coefficients.
            readCorrections(bits, bitCount(nonzero & band(first, last)));
            --m_endOfBands;
            return true;
        }
        // The band's coefficients that are still zero, in order. A run counts
        // these; the nonzero ones between two of them each take a correction
        // bit. A coefficient that turns nonzero here is one the run has passed.
        std::array<quint8, 64 + 8> zeros; // room for the last byte's whole word
        int zeroCount = 0;
        quint64 zeroMask = ~nonzero & band(first, last);
        quint64 offset = 0; // the mask byte's first position in every byte of a word
#pragma GCC unroll 8
        for (int byte = 0; byte < 8; ++byte) {
            const quint8 maskByte = quint8(zeroMask);
            const quint64 at = setBitsOfByte[maskByte] + offset;
            std::memcpy(zeros.data() + zeroCount, &at, 8);
            zeroCount += setBitCount[maskByte];
            zeroMask >>= 8;
            offset += 0x0808080808080808;
        }
        int next = 0; // the first zero not passed yet
        int k = first; // the first coefficient not passed yet
        while (k <= last) {
            bits.ensure();
            const int symbol = table.decode(bits);
            if (symbol < 0)
                return false;
            const int run = symbol >> 4, size = symbol & 15;
            const quint64 turnsNonzero = size != 0 ? 1 : 0;
            bits.skip(int(turnsNonzero)); // its sign
            if (size == 0 && run != 15) {
                // The end of this block's band and of `run` blocks' after it:
                // a correction bit for each nonzero coefficient left.
                m_endOfBands = (quint64(1) << run) + bits.take(run) - 1;
                if (k <= last)
                    readCorrections(bits, (last + 1 - k) - (zeroCount - next));
                break;
            }
            // Pass `run` zeros with a correction bit for each nonzero
            // coefficient on the way, and stop at the zero after them.
            const int target = next + run;
            if (target >= zeroCount) {
                // Past the band: what libjpeg makes of it, nonzero just after the band.
                readCorrections(bits, (last + 1 - k) - (zeroCount - next));
                if (last < 63)
                    nonzero |= turnsNonzero << (last + 1);
                break;
            }
            const int at = zeros[size_t(target)];
            readCorrections(bits, at - k - run);
            nonzero |= turnsNonzero << at;
            next = target + 1;
            k = at + 1;
        }
        (*m_nonzero)[block] = nonzero;
        return true;
    }

    // The set bits of a word (without needing the CPU's own instruction).
    static int bitCount(quint64 x)
    {
        x -= (x >> 1) & 0x5555555555555555;
        x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
        return int((x * 0x0101010101010101) >> 56);
    }

    QIODevice &m_file;
    const JPEGFrame &m_frame;
    const JPEGScan &m_scan;
    std::vector<quint64> *m_nonzero;
    std::array<HuffmanTable, 4> m_dc;
    std::array<HuffmanTable, 4> m_ac;
    std::vector<int> m_unitsOfMCU;
    quint64 m_endOfBands = 0;
    const BlockProgress *m_after = nullptr;
    BlockProgress *m_progress = nullptr;
    const std::atomic<bool> *m_stop = nullptr;
    static constexpr quint64 progressEvery = 2048;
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
// (whole, since a marker followed each) are read for that first. In a large
// picture they are read side by side, each stage of them on a thread of its
// own following the stage before it block by block; the last scan is read
// here behind them.
bool lastScanWhole(QIODevice &file, const JPEGStructure &structure)
{
    const JPEGScan &last = structure.scans.last();
    if (!structure.frame.progressive() || last.ss == 0 || last.ah == 0)
        return ScanReader(file, structure.frame, last, nullptr).read();
    const quint64 blocks = componentBlocks(structure.frame, last.components[0]);
    if (blocks > maxNonzeroMapBytes / sizeof(quint64))
        return false;
    std::vector<quint64> nonzero(blocks, 0);
    QList<const JPEGScan *> earlier;
    for (qsizetype i = 0; i + 1 < structure.scans.size(); ++i) {
        const JPEGScan &scan = structure.scans[i];
        if (scan.ss > 0 && scan.components[0] == last.components[0])
            earlier.append(&scan);
    }
    const auto oneAfterAnother = [&] {
        for (const JPEGScan *scan : earlier) {
            if (!ScanReader(file, structure.frame, *scan, &nonzero).read())
                return false;
        }
        return ScanReader(file, structure.frame, last, &nonzero).read();
    };
    // Stages of consecutive scans; a stage's first scan follows the stage
    // before it. Below a few megapixels a thread costs more than it saves.
    constexpr qsizetype maxStages = 3;
    constexpr quint64 blocksWorthThreads = 32768;
    const auto *asFile = qobject_cast<const QFile *>(&file);
    const qsizetype stageCount = asFile && blocks >= blocksWorthThreads ? qMin(earlier.size(), maxStages) : 0;
    if (stageCount == 0)
        return oneAfterAnother();
    std::array<BlockProgress, maxStages> progress;
    std::atomic<bool> stop {false};
    const auto readStage = [&](qsizetype stage) {
        QFile own(asFile->fileName());
        bool whole = own.open(QIODevice::ReadOnly);
        const qsizetype from = earlier.size() * stage / stageCount;
        const qsizetype to = earlier.size() * (stage + 1) / stageCount;
        for (qsizetype i = from; whole && i < to; ++i) {
            ScanReader reader(own, structure.frame, *earlier[i], &nonzero);
            reader.follow(i == from && stage > 0 ? &progress[size_t(stage - 1)] : nullptr,
                          i + 1 == to ? &progress[size_t(stage)] : nullptr, &stop);
            whole = reader.read();
        }
        if (!whole)
            stop = true;
        progress[size_t(stage)].publish(BlockProgress::stopped);
    };
    std::vector<std::thread> threads;
    try {
        for (qsizetype stage = 0; stage < stageCount; ++stage)
            threads.emplace_back(readStage, stage);
    } catch (const std::system_error &) { // no thread to be had: one reader after another, here
        stop = true;
        for (BlockProgress &stage : progress)
            stage.publish(BlockProgress::stopped);
        for (std::thread &thread : threads)
            thread.join();
        std::fill(nonzero.begin(), nonzero.end(), 0);
        return oneAfterAnother();
    }
    ScanReader reader(file, structure.frame, last, &nonzero);
    reader.follow(&progress[size_t(stageCount - 1)], nullptr, &stop);
    const bool whole = reader.read();
    if (!whole)
        stop = true;
    for (std::thread &thread : threads)
        thread.join();
    return whole && !stop;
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
