#pragma once

#include "platform/integrity/filewindow.h"

#include <QtEndian>

#include <utility>

// A scan's coded data as bytes: stuffed zeros dropped, ending at the first
// marker or at the end of the file. Read straight from the reader's window,
// eight bytes at a time where no 0xFF is among them.
class JPEGCodedData
{
public:
    explicit JPEGCodedData(FileWindow &in)
        : m_in(in)
    {
    }

    // Adds whole bytes below the first `count` bits of `word` until it holds
    // more than 56 bits or the data ends. Below those bits the word holds the
    // start of the next byte, or zeros.
    std::pair<quint64, int> fill(quint64 word, int count);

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
    bool passRestart();

private:
    int nextByte();

    FileWindow &m_in;
    const quint8 *m_start = nullptr; // the reader's window, from its position on
    const quint8 *m_end = nullptr;
    const quint8 *m_p = nullptr;
    bool m_ended = false;
    int m_marker = -1;
};
