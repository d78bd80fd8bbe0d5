/*
 * Packs a scan's coded bytes into a 64-bit word from the top down, eight at a look or singly near
 * a 0xFF or the window's end, and keeps the marker that stops it so that a restart can be passed.
 */
#include "platform/integrity/jpegcodeddata.h"

#include <tuple>

std::pair<quint64, int> JPEGCodedData::fill(quint64 word, int count)
{
    while (count <= 56 && !m_ended) {
        if (m_end - m_p >= 8) {
            const quint64 ahead = qFromBigEndian<quint64>(m_p);
            const quint64 inverse = ~ahead; // a 0xFF byte is a zero byte here
            if (((inverse - 0x0101010101010101) & ~inverse & 0x8080808080808080) == 0) {
                // Whole bytes that fit: count 13 takes 6 and becomes 61. With 8 bytes the mask's
                // shift would be by 64, which is undefined.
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
            // Repeated 0xFF bytes may precede a marker; a zero after them leaves byte as 0xFF
            // data.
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

bool JPEGCodedData::passRestart()
{
    if (!m_ended || m_marker < 0xD0 || m_marker > 0xD7)
        return false;
    m_ended = false;
    m_marker = -1;
    return true;
}

int JPEGCodedData::nextByte()
{
    // True on the first call as well, with all pointers null: it skips nothing and fetches the
    // first window.
    if (m_p == m_end) {
        m_in.skip(quint64(m_end - m_start));
        std::tie(m_start, m_end) = m_in.window();
        m_p = m_start;
        if (m_p == m_end)
            return -1;
    }
    return *m_p++;
}
