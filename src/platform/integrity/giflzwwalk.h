#pragma once

#include <QtGlobal>

#include <array>
#include <bitset>

// Follows a GIF image's LZW codes as decoders read them, counting the pixels
// they give without making any, until the picture is full or the codes go
// wrong; on the way it notes which colour indices the pixels use (every pixel
// is a colour that once stood alone as a code). Memory is fixed, whatever the data.
class GifLzwWalk
{
public:
    GifLzwWalk(int minimumBits, quint64 pixels);

    bool full() const { return m_pixels >= m_wanted; }
    bool done() const { return m_failed || m_ended || full(); }
    // The indices the pixels read so far use.
    const std::bitset<256> &colours() const { return m_colours; }

    void feed(quint8 byte);

private:
    void restart();
    int lengthOf(int code) const { return code < m_clear ? 1 : m_lengths[code]; }
    void take(int code);

    static constexpr int MaxCodeBits = 12;
    static constexpr int TableSize = 1 << MaxCodeBits;

    const int m_minimumBits;
    const int m_clear;
    const quint64 m_wanted;
    std::array<int, TableSize> m_lengths {};
    std::bitset<256> m_colours;
    quint64 m_pixels = 0;
    quint32 m_bits = 0;
    int m_bitCount = 0;
    int m_codeBits = 0;
    int m_next = 0;
    int m_previous = -1;
    bool m_failed = false;
    bool m_ended = false;
};
