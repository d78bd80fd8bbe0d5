#pragma once

#include "platform/integrity/jpegscanbits.h"

#include <QIODevice>

#include <array>
#include <utility>
#include <vector>

// A Huffman table, with lookups of the next few bits that give, for the codes
// no longer than that, what one step of a scan takes (the code and the bits of
// the value after it) and, for sequential AC, what the steps that lie whole in
// those bits take together.
class JPEGHuffmanTable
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
    bool load(QIODevice &file, quint64 at, Use use, int largestSize = 16);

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
    Q_ALWAYS_INLINE quint16 span(const JPEGScanBits &bits) const { return m_spans[bits.peek(spanBits)]; }

    // The next symbol, taken; -1 when the data holds no such code. ensure() first.
    Q_ALWAYS_INLINE int decode(JPEGScanBits &bits) const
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
    Q_ALWAYS_INLINE int step(const JPEGScanBits &bits) const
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
    std::pair<int, int> decodeAt(quint32 next) const;

    void loadSpans();

    // A code longer than fastBits among the next 16 bits: its symbol (-1 for
    // none) and its length.
    std::pair<int, int> decodeLong(quint32 next) const;

    // What a symbol asks of a step, leaving out its code's length; -1 for a
    // difference larger than the table's use allows.
    int stepOf(int symbol) const;

    Use m_use = Use::dc;
    int m_largestSize = 16;
    std::array<qint32, 17> m_maxCode {};
    std::array<qint32, 17> m_offset {};
    std::array<quint8, 256> m_values {};
    std::array<quint16, 1 << fastBits> m_fast {}; // length << 8 | value for codes of up to fastBits bits
    std::array<quint32, 1 << fastBits> m_steps {}; // the step for those codes; 0 for the slow way
    std::vector<quint16> m_spans;
};
