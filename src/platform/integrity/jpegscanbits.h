#pragma once

#include "platform/integrity/jpegcodeddata.h"

#include <tuple>

// The bits of a scan's coded data, read ahead into a word. Kept as a local
// of the loop that reads them, with every call on it inlined, so that the word
// stays in registers. Past the end the word reads as zeros; taking those bits
// leaves the count below zero, which the caller asks after each unit of work
// (`overrun`). A reader that stops between MCUs keeps the word and its count
// (`word`, `count`) and goes on from them.
class JPEGScanBits
{
public:
    explicit JPEGScanBits(JPEGCodedData &data, quint64 word = 0, int count = 0)
        : m_data(data)
        , m_word(word)
        , m_count(count)
    {
    }

    quint64 word() const { return m_word; }
    int count() const { return m_count; }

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
    JPEGCodedData &m_data;
    quint64 m_word; // the next m_count bits, from the top; below them what follows, or zeros
    int m_count;
};
