#pragma once

#include "platform/integrity/filewindow.h"

#include <QtGlobal>

// The binary arithmetic decoder of JPEG's arithmetic-coded scans: each
// decision is read with a statistics bin, a byte that holds the more probable
// symbol (its top bit) and the index of its probability estimate, and that the
// decision updates.
//
// The coder's writer leaves off the zero bytes that end its data, and its
// reader makes up zeros past the end (at a marker or the end of the file).
// How many it made up tells how far the decisions went past the data there is.
class JPEGArithmeticDecoder
{
public:
    explicit JPEGArithmeticDecoder(FileWindow &in)
        : m_in(in)
    {
    }

    // One decision, 0 or 1.
    int decode(quint8 &bin);

    // Between restart intervals: passes the rest of the interval's data and
    // the RSTn marker after it, and starts afresh. False when the data ends
    // without one.
    bool restart();

    // Bytes made up past the end of the current interval's data.
    quint64 madeUpBytes() const { return m_madeUp; }

private:
    int nextByte();

    FileWindow &m_in;
    qint32 m_c = 0; // the code register: the base of the interval and the bits read ahead
    qint32 m_a = 0; // the size of the interval
    int m_ct = -16; // bits read ahead in m_c; below zero until the first two bytes are in
    int m_marker = 0; // the marker that ended the data, -1 for the end of the file; 0 before
    quint64 m_madeUp = 0;
};
