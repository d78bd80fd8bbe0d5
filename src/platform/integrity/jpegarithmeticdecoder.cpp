/*
 * Turns coded bytes into binary decisions by narrowing an interval. decode() splits m_a by the
 * bin's estimate, compares m_c with the split and pulls bytes through nextByte() as its shift
 * count runs out. nextByte() stops at the first marker or the end of the file and supplies counted
 * zeros from there. restart() passes an RSTn marker and puts the registers back to their starting
 * values, so the next decode() loads two fresh bytes; the statistics bins stay with the caller,
 * which clears them itself.
 */
#include "platform/integrity/jpegarithmeticdecoder.h"

#include <array>

namespace {

// A probability estimate: its Qe, and the estimates that follow a less and a
// more probable symbol, with whether the less probable one swaps the two.
constexpr quint32 estimate(quint32 qe, quint32 afterLPS, quint32 afterMPS, bool swaps)
{
    // Bit 7 sits just above the seven-bit index, where a bin keeps its symbol, so one XOR in
    // decode() both moves to the next estimate and flips the symbol. The first entry packs to
    // 0x5A1D0181.
    return qe << 16 | afterMPS << 8 | (swaps ? 0x80u : 0u) | afterLPS;
}

// The estimates of ITU-T T.81 (Table D.2), and at 113 the fixed one (0.5)
// that libjpeg codes signs and refinement bits with.
constexpr std::array<quint32, 114> estimates {
    estimate(0x5a1d, 1, 1, true),      estimate(0x2586, 14, 2, false),    estimate(0x1114, 16, 3, false),
    estimate(0x080b, 18, 4, false),    estimate(0x03d8, 20, 5, false),    estimate(0x01da, 23, 6, false),
    estimate(0x00e5, 25, 7, false),    estimate(0x006f, 28, 8, false),    estimate(0x0036, 30, 9, false),
    estimate(0x001a, 33, 10, false),   estimate(0x000d, 35, 11, false),   estimate(0x0006, 9, 12, false),
    estimate(0x0003, 10, 13, false),   estimate(0x0001, 12, 13, false),   estimate(0x5a7f, 15, 15, true),
    estimate(0x3f25, 36, 16, false),   estimate(0x2cf2, 38, 17, false),   estimate(0x207c, 39, 18, false),
    estimate(0x17b9, 40, 19, false),   estimate(0x1182, 42, 20, false),   estimate(0x0cef, 43, 21, false),
    estimate(0x09a1, 45, 22, false),   estimate(0x072f, 46, 23, false),   estimate(0x055c, 48, 24, false),
    estimate(0x0406, 49, 25, false),   estimate(0x0303, 51, 26, false),   estimate(0x0240, 52, 27, false),
    estimate(0x01b1, 54, 28, false),   estimate(0x0144, 56, 29, false),   estimate(0x00f5, 57, 30, false),
    estimate(0x00b7, 59, 31, false),   estimate(0x008a, 60, 32, false),   estimate(0x0068, 62, 33, false),
    estimate(0x004e, 63, 34, false),   estimate(0x003b, 32, 35, false),   estimate(0x002c, 33, 9, false),
    estimate(0x5ae1, 37, 37, true),    estimate(0x484c, 64, 38, false),   estimate(0x3a0d, 65, 39, false),
    estimate(0x2ef1, 67, 40, false),   estimate(0x261f, 68, 41, false),   estimate(0x1f33, 69, 42, false),
    estimate(0x19a8, 70, 43, false),   estimate(0x1518, 72, 44, false),   estimate(0x1177, 73, 45, false),
    estimate(0x0e74, 74, 46, false),   estimate(0x0bfb, 75, 47, false),   estimate(0x09f8, 77, 48, false),
    estimate(0x0861, 78, 49, false),   estimate(0x0706, 79, 50, false),   estimate(0x05cd, 48, 51, false),
    estimate(0x04de, 50, 52, false),   estimate(0x040f, 50, 53, false),   estimate(0x0363, 51, 54, false),
    estimate(0x02d4, 52, 55, false),   estimate(0x025c, 53, 56, false),   estimate(0x01f8, 54, 57, false),
    estimate(0x01a4, 55, 58, false),   estimate(0x0160, 56, 59, false),   estimate(0x0125, 57, 60, false),
    estimate(0x00f6, 58, 61, false),   estimate(0x00cb, 59, 62, false),   estimate(0x00ab, 61, 63, false),
    estimate(0x008f, 61, 32, false),   estimate(0x5b12, 65, 65, true),    estimate(0x4d04, 80, 66, false),
    estimate(0x412c, 81, 67, false),   estimate(0x37d8, 82, 68, false),   estimate(0x2fe8, 83, 69, false),
    estimate(0x293c, 84, 70, false),   estimate(0x2379, 86, 71, false),   estimate(0x1edf, 87, 72, false),
    estimate(0x1aa9, 87, 73, false),   estimate(0x174e, 72, 74, false),   estimate(0x1424, 72, 75, false),
    estimate(0x119c, 74, 76, false),   estimate(0x0f6b, 74, 77, false),   estimate(0x0d51, 75, 78, false),
    estimate(0x0bb6, 77, 79, false),   estimate(0x0a40, 77, 48, false),   estimate(0x5832, 80, 81, true),
    estimate(0x4d1c, 88, 82, false),   estimate(0x438e, 89, 83, false),   estimate(0x3bdd, 90, 84, false),
    estimate(0x34ee, 91, 85, false),   estimate(0x2eae, 92, 86, false),   estimate(0x299a, 93, 87, false),
    estimate(0x2516, 86, 71, false),   estimate(0x5570, 88, 89, true),    estimate(0x4ca9, 95, 90, false),
    estimate(0x44d9, 96, 91, false),   estimate(0x3e22, 97, 92, false),   estimate(0x3824, 99, 93, false),
    estimate(0x32b4, 99, 94, false),   estimate(0x2e17, 93, 86, false),   estimate(0x56a8, 95, 96, true),
    estimate(0x4f46, 101, 97, false),  estimate(0x47e5, 102, 98, false),  estimate(0x41cf, 103, 99, false),
    estimate(0x3c3d, 104, 100, false), estimate(0x375e, 99, 93, false),   estimate(0x5231, 105, 102, false),
    estimate(0x4c0f, 106, 103, false), estimate(0x4639, 107, 104, false), estimate(0x415e, 103, 99, false),
    estimate(0x5627, 105, 106, true),  estimate(0x50e7, 108, 107, false), estimate(0x4b85, 109, 103, false),
    estimate(0x5597, 110, 109, false), estimate(0x504f, 111, 107, false), estimate(0x5a10, 110, 111, true),
    estimate(0x5522, 112, 109, false), estimate(0x59eb, 112, 111, true),  estimate(0x5a1d, 113, 113, false),
};

} // namespace

int JPEGArithmeticDecoder::nextByte()
{
    // The marker is remembered so that no later call reads past it and takes the bytes behind it
    // for coded data.
    if (m_marker != 0) {
        ++m_madeUp;
        return 0;
    }
    int byte = m_in.next();
    if (byte == 0xFF) {
        // Any number of FF bytes may precede a marker's code: FF FF D9 gives marker D9.
        do
            byte = m_in.next();
        while (byte == 0xFF);
        if (byte == 0)
            return 0xFF; // a stuffed zero
        m_marker = byte; // a marker, or -1 at the end of the file
        ++m_madeUp;
        return 0;
    }
    if (byte < 0) {
        m_marker = -1;
        ++m_madeUp;
        return 0;
    }
    return byte;
}

int JPEGArithmeticDecoder::decode(quint8 &bin)
{
    // Renormalise, reading a byte whenever the bits read ahead run out.
    while (m_a < 0x8000) {
        // m_c is not shifted along with m_a; m_ct says how far m_a must be shifted to line up with
        // it. From -16, two passes read two bytes and leave m_ct at 0; after that a byte is read
        // every eighth doubling.
        if (--m_ct < 0) {
            m_c = (m_c << 8) | nextByte();
            m_ct += 8;
            if (m_ct < 0 && ++m_ct == 0)
                m_a = 0x8000; // the first two bytes are in: the interval is whole (0x10000 below)
        }
        m_a <<= 1;
    }
    int symbol = bin;
    const quint32 entry = estimates[size_t(symbol & 0x7F)];
    const qint32 qe = qint32(entry >> 16);
    const int afterLPS = int(entry & 0xFF), afterMPS = int((entry >> 8) & 0xFF);
    // The interval's lower part, m_a - qe, is normally the more probable symbol's. With a fresh
    // bin (0) and m_a at 0x10000 the split is 0xA5E3: a first two bytes below that give 0 and
    // leave the bin alone, others give 1 and make the bin 0x81.
    m_a -= qe;
    const qint32 mpsPart = m_a << m_ct;
    if (m_c >= mpsPart) {
        // The upper part, the less probable symbol's unless the parts are exchanged.
        m_c -= mpsPart;
        // Taken before m_a is overwritten. If the lower part has become smaller than qe, the upper
        // part is the larger one and stands for the more probable symbol.
        const bool exchanged = m_a < qe;
        m_a = qe;
        bin = quint8((symbol & 0x80) ^ (exchanged ? afterMPS : afterLPS));
        if (!exchanged)
            symbol ^= 0x80;
    } else if (m_a < 0x8000) {
        // The bin moves on only when the interval needs renormalising; while m_a is still at least
        // 0x8000 the more probable symbol comes back and the bin keeps its value.
        const bool exchanged = m_a < qe;
        bin = quint8((symbol & 0x80) ^ (exchanged ? afterLPS : afterMPS));
        if (exchanged)
            symbol ^= 0x80;
    }
    // The decision rests on the symbol the bin held on entry, not on the one just stored in it.
    return symbol >> 7;
}

bool JPEGArithmeticDecoder::restart()
{
    // The decisions may end before the interval's last bytes are read.
    while (m_marker == 0)
        nextByte();
    // On failure the marker stays set, so further decisions would go on drawing zeros.
    if (m_marker < 0xD0 || m_marker > 0xD7)
        return false;
    m_marker = 0;
    m_madeUp = 0;
    m_c = 0;
    m_a = 0;
    m_ct = -16;
    return true;
}
