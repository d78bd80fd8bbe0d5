#include "platform/integrity/giflzwwalk.h"

GifLzwWalk::GifLzwWalk(int minimumBits, quint64 pixels)
    : m_minimumBits(minimumBits)
    , m_clear(1 << minimumBits)
    , m_wanted(pixels)
{
    // Decoders take one to eleven bits: more leaves no room for the table's codes.
    m_failed = minimumBits < 1 || minimumBits >= MaxCodeBits;
    restart();
}

void GifLzwWalk::feed(quint8 byte)
{
    m_bits |= quint32(byte) << m_bitCount;
    m_bitCount += 8;
    while (!done() && m_bitCount >= m_codeBits) {
        const int code = int(m_bits & ((1u << m_codeBits) - 1));
        m_bits >>= m_codeBits;
        m_bitCount -= m_codeBits;
        take(code);
    }
}

void GifLzwWalk::restart()
{
    m_codeBits = m_minimumBits + 1;
    m_next = m_clear + 2;
    m_previous = -1;
}

void GifLzwWalk::take(int code)
{
    if (code == m_clear) {
        restart();
        return;
    }
    if (code == m_clear + 1) {
        m_ended = true; // the end of the data, before the picture's
        return;
    }
    int length = 0;
    if (m_previous < 0) {
        // After a clear only a colour stands alone.
        if (code >= m_clear) {
            m_failed = true;
            return;
        }
        length = 1;
    } else if (code < m_next) {
        length = lengthOf(code);
    } else if (code == m_next && m_next < TableSize) {
        length = lengthOf(m_previous) + 1; // the previous string and its own first colour
    } else {
        m_failed = true; // a code no decoder has an entry for
        return;
    }
    if (code < m_clear && code < int(m_colours.size()))
        m_colours.set(size_t(code));
    if (m_previous >= 0 && m_next < TableSize) {
        m_lengths[m_next++] = lengthOf(m_previous) + 1;
        if (m_next == 1 << m_codeBits && m_codeBits < MaxCodeBits)
            ++m_codeBits;
    }
    m_pixels += quint64(length);
    m_previous = code;
}
