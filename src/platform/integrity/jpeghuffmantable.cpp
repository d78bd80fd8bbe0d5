/*
 * Turns a Huffman definition into lookups by the next bits of a scan. load() numbers the codes in
 * order and enters those of up to 11 bits in m_fast and m_steps; for sequential AC, loadSpans()
 * then chains steps into spans. Longer codes are found by decodeLong() from the largest code of
 * each length.
 */
#include "platform/integrity/jpeghuffmantable.h"

#include <cstring>

bool JPEGHuffmanTable::load(QIODevice &file, quint64 at, Use use, int largestSize)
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
        // Added to a code, this gives its value's index: with one code of 2 bits and then five of
        // 3, the latter start at code 2 and k = 1, so the offset is -1 and the largest code 6.
        m_offset[length] = k - code;
        m_maxCode[length] = n ? code + n - 1 : -1;
        for (int i = 0; i < n; ++i, ++code, ++k) {
            if (length > fastBits)
                continue;
            const int symbol = m_values[size_t(k)];
            const int step = stepOf(symbol);
            const int shift = fastBits - length;
            // Every index that begins with the code gets its entry: code 2 of 3 bits fills 512 to
            // 767.
            for (int suffix = 0; suffix < (1 << shift); ++suffix) {
                const size_t index = size_t((code << shift) | suffix);
                m_fast[index] = quint16((length << 8) | symbol);
                // A refused symbol leaves 0 here beside a nonzero m_fast, which step() answers
                // with -1.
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

std::pair<int, int> JPEGHuffmanTable::decodeAt(quint32 next) const
{
    const quint16 fast = m_fast[next >> (16 - fastBits)];
    if (fast != 0)
        return {fast & 0xFF, fast >> 8};
    return decodeLong(next);
}

void JPEGHuffmanTable::loadSpans()
{
    m_spans.assign(size_t(1) << spanBits, noSpan);
    for (quint32 index = 0; index < m_spans.size(); ++index) {
        int used = 0, moved = 0;
        bool ends = false;
        while (!ends && used < spanBits) {
            // Drops the bits already used and shifts zeros in below; a step that would reach into
            // those zeros fails the check against spanBits.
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

std::pair<int, int> JPEGHuffmanTable::decodeLong(quint32 next) const
{
    // The upper bound is enough: bits below a length's first code begin with a shorter code, which
    // m_fast or an earlier round has already matched.
    for (int length = fastBits + 1; length <= 16; ++length) {
        const qint32 code = qint32(next >> (16 - length));
        if (code <= m_maxCode[length])
            return {m_values[size_t(code + m_offset[length])], length};
    }
    return {-1, 0};
}

int JPEGHuffmanTable::stepOf(int symbol) const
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
    // Symbol 0x23 is two zeros and a value of 3 bits: the index moves by 3, and with a 4-bit code
    // the step takes 7 bits.
    return coefficient | ((run + 1) << 16) | size;
}
