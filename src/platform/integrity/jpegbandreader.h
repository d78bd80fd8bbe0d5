#pragma once

#include "platform/integrity/jpeghuffmantable.h"

#include <QSysInfo>

#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace JPEGBitTables {
// For each byte value: the positions of its set bits, lowest first, as the
// bytes of a word in memory order; and how many there are.
inline constexpr std::array<quint64, 256> setBitsOfByte = [] {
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

inline constexpr std::array<quint8, 256> setBitCount = [] {
    std::array<quint8, 256> table {};
    for (int value = 0; value < 256; ++value)
        table[size_t(value)] = quint8(std::popcount(quint32(value)));
    return table;
}();
} // namespace JPEGBitTables

// Reads one block's band of AC coefficients in a progressive scan of one
// component, without making any pixels. A first scan marks which of the
// block's coefficients turn nonzero; a refinement reads a correction bit for
// each coefficient already nonzero and marks the new ones, which takes the
// marks of the component's earlier AC scans. A run of blocks whose bands end
// at once carries over from block to block.
class JPEGBandReader
{
public:
    JPEGBandReader(const JPEGHuffmanTable &table, int first, int last, std::vector<quint64> *nonzero)
        : m_table(table)
        , m_first(first)
        , m_last(last)
        , m_nonzero(nonzero)
    {
    }

    // A restart marker ends any run of ended blocks.
    void restart() { m_endOfBands = 0; }

    // The map of nonzero coefficients holds the blocks from `first` on.
    void mapFrom(quint64 first) { m_mapFirst = first; }

    Q_ALWAYS_INLINE bool readFirst(JPEGScanBits &bits, quint64 block)
    {
        const JPEGHuffmanTable &table = m_table;
        if (m_endOfBands > 0) {
            --m_endOfBands;
            return true;
        }
        quint64 nonzero = 0;
        for (int k = m_first; k <= m_last;) {
            bits.ensure();
            const int step = table.step(bits);
            if (step < 0)
                return false;
            bits.skip(JPEGHuffmanTable::taken(step));
            if (step & JPEGHuffmanTable::endOfBlock) {
                // A run of blocks whose bands hold nothing more: 2^r plus r bits, this one first.
                const int run = JPEGHuffmanTable::runBits(step);
                m_endOfBands = (quint64(1) << run) + bits.take(run) - 1;
                break;
            }
            k += JPEGHuffmanTable::advance(step);
            if ((step & JPEGHuffmanTable::coefficient) && k <= 64)
                nonzero |= quint64(1) << (k - 1);
        }
        if (m_nonzero)
            (*m_nonzero)[block - m_mapFirst] |= nonzero;
        return true;
    }

    // Refinement: a correction bit for every coefficient already nonzero, and
    // new coefficients of size 1, as libjpeg reads them.
    Q_ALWAYS_INLINE bool readRefined(JPEGScanBits &bits, quint64 block)
    {
        const JPEGHuffmanTable &table = m_table;
        if (!m_nonzero)
            return false;
        quint64 nonzero = (*m_nonzero)[block - m_mapFirst];
        const int first = m_first, last = m_last;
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
            const quint64 at = JPEGBitTables::setBitsOfByte[maskByte] + offset;
            std::memcpy(zeros.data() + zeroCount, &at, 8);
            zeroCount += JPEGBitTables::setBitCount[maskByte];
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
        (*m_nonzero)[block - m_mapFirst] = nonzero;
        return true;
    }

private:
    // Coefficients first to last (0–63) as bits of a word.
    static quint64 band(int first, int last)
    {
        return (~quint64(0) >> (63 - last)) & (~quint64(0) << first);
    }

    // A correction bit each for `count` coefficients.
    Q_ALWAYS_INLINE static void readCorrections(JPEGScanBits &bits, int count)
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

    // The set bits of a word (without needing the CPU's own instruction).
    static int bitCount(quint64 x)
    {
        x -= (x >> 1) & 0x5555555555555555;
        x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
        return int((x * 0x0101010101010101) >> 56);
    }

    const JPEGHuffmanTable &m_table;
    const int m_first;
    const int m_last;
    std::vector<quint64> *m_nonzero;
    quint64 m_mapFirst = 0;
    quint64 m_endOfBands = 0; // blocks left in a run whose bands hold nothing more
};
