#include "platform/integrity/jpegarithmeticscanreader.h"

namespace {

// Where the statistics of an arithmetic-coded block start (ITU-T T.81, F.1.4.4).
constexpr int dcMagnitudeBins = 20; // X1 for DC differences
constexpr int acLowMagnitudeBins = 189; // X2 for AC coefficients up to the split
constexpr int acHighMagnitudeBins = 217; // X2 past it
constexpr int magnitudeBitsAfter = 14; // the bits of a magnitude, past its category's bins

} // namespace

bool JPEGArithmeticScanReader::start()
{
    const JPEGScan &scan = m_scan;
    m_mcus = scan.count == 1 ? m_frame.unitsOf(scan.components[0]) : m_frame.mcus();
    if (m_frame.lossless())
        return false;
    m_unitsOfMCU.clear();
    for (int i = 0; i < scan.count; ++i) {
        const JPEGComponent &c = m_frame.components[scan.components[i]];
        m_unitsOfMCU.insert(m_unitsOfMCU.end(), size_t(scan.count == 1 ? 1 : c.h * c.v), i);
    }
    m_in.emplace(m_file, scan.dataAt);
    m_decoder.emplace(*m_in);
    resetStatistics();
    m_next = 0;
    m_madeUpAtNews = 0;
    return true;
}

bool JPEGArithmeticScanReader::readUntil(quint64 end)
{
    if (!m_decoder)
        return false;
    const quint64 interval = m_scan.restartInterval;
    for (; m_next < qMin(end, m_mcus); ++m_next) {
        if (interval && m_next > 0 && m_next % interval == 0) {
            if (!m_decoder->restart())
                return false;
            resetStatistics();
            m_madeUpAtNews = 0;
        }
        m_news = false;
        if (!readMCU(m_next))
            return false;
        if (m_news)
            m_madeUpAtNews = m_decoder->madeUpBytes();
    }
    return true;
}

void JPEGArithmeticScanReader::resetStatistics()
{
    for (auto &bins : m_dcBins)
        bins.fill(0);
    for (auto &bins : m_acBins)
        bins.fill(0);
    m_dcContext.fill(0);
}

bool JPEGArithmeticScanReader::readMCU(quint64 mcu)
{
    if (!m_frame.progressive()) {
        for (const int i : m_unitsOfMCU) {
            if (!readDC(i) || !readAC(mcu, m_scan.acTable[i]))
                return false;
        }
        return true;
    }
    if (m_scan.ss == 0 && m_scan.ah == 0) {
        for (const int i : m_unitsOfMCU) {
            if (!readDC(i))
                return false;
        }
        return true;
    }
    if (m_scan.ss == 0) {
        for (size_t unit = 0; unit < m_unitsOfMCU.size(); ++unit)
            m_decoder->decode(m_fixedBin); // the next bit of the DC value
        return true;
    }
    if (m_scan.ah == 0)
        return readAC(mcu, m_scan.acTable[0]);
    return readRefinedAC(mcu, m_scan.acTable[0]);
}

// A DC difference: zero or not, its sign, its magnitude category and bits.
// The category conditions the next difference of the same component.
bool JPEGArithmeticScanReader::readDC(int unit)
{
    const int table = m_scan.dcTable[unit];
    quint8 *bins = m_dcBins[size_t(table)].data();
    quint8 *bin = bins + m_dcContext[size_t(unit)];
    if (m_decoder->decode(bin[0]) == 0) {
        m_dcContext[size_t(unit)] = 0;
        return true;
    }
    m_news = true;
    const int sign = m_decoder->decode(bin[1]);
    bin += 2 + sign;
    int magnitude = m_decoder->decode(*bin);
    if (magnitude != 0) {
        bin = bins + dcMagnitudeBins;
        while (m_decoder->decode(*bin)) {
            if ((magnitude <<= 1) == 0x8000)
                return false; // more than the largest difference: not data of this scan
            ++bin;
        }
    }
    const int lower = (1 << m_scan.conditioning.dcLower[size_t(table)]) >> 1;
    const int upper = (1 << m_scan.conditioning.dcUpper[size_t(table)]) >> 1;
    m_dcContext[size_t(unit)] = magnitude < lower ? 0 : magnitude > upper ? 12 + 4 * sign : 4 + 4 * sign;
    bin += magnitudeBitsAfter;
    while (magnitude >>= 1)
        m_decoder->decode(*bin);
    return true;
}

// The magnitude of a nonzero AC coefficient at k: its category and bits.
// -1 for more than the largest coefficient.
int JPEGArithmeticScanReader::readMagnitude(quint8 *bins, int k, int table)
{
    quint8 *bin = bins + 3 * (k - 1) + 2;
    int magnitude = m_decoder->decode(*bin);
    if (magnitude != 0 && m_decoder->decode(*bin)) {
        magnitude <<= 1;
        const bool low = k <= m_scan.conditioning.acSplit[size_t(table)];
        bin = bins + (low ? acLowMagnitudeBins : acHighMagnitudeBins);
        while (m_decoder->decode(*bin)) {
            if ((magnitude <<= 1) == 0x8000)
                return -1;
            ++bin;
        }
    }
    bin += magnitudeBitsAfter;
    while (magnitude >>= 1)
        m_decoder->decode(*bin);
    return 1;
}

// The AC coefficients of a block (sequential), or of its band (a first
// progressive scan): an end-of-block decision before each nonzero one, a
// zero-or-not decision for each.
bool JPEGArithmeticScanReader::readAC(quint64 block, int table)
{
    const bool progressive = m_frame.progressive();
    const int last = progressive ? m_scan.se : 63;
    quint8 *bins = m_acBins[size_t(table)].data();
    quint64 marks = 0;
    int k = progressive ? m_scan.ss - 1 : 0;
    while (k < last) {
        quint8 *bin = bins + 3 * k;
        if (m_decoder->decode(bin[0]))
            break; // end of block
        for (;;) {
            ++k;
            if (m_decoder->decode(bin[1]))
                break;
            bin += 3;
            if (k >= last)
                return false; // zeros past the last coefficient
        }
        m_decoder->decode(m_fixedBin); // its sign
        if (readMagnitude(bins, k, table) < 0)
            return false;
        marks |= quint64(1) << k;
        m_news = true;
    }
    if (progressive && m_nonzero)
        (*m_nonzero)[block - m_mapFirst] |= marks;
    return true;
}

// Refinement: past the coefficients that were nonzero before (where no end of
// block can come), a correction bit for each of those and a zero-or-not
// decision (and a sign) for the others.
bool JPEGArithmeticScanReader::readRefinedAC(quint64 block, int table)
{
    if (!m_nonzero)
        return false;
    quint64 nonzero = (*m_nonzero)[block - m_mapFirst];
    const int last = m_scan.se;
    int lastNonzero = last;
    while (lastNonzero > 0 && !(nonzero >> lastNonzero & 1))
        --lastNonzero;
    quint8 *bins = m_acBins[size_t(table)].data();
    int k = m_scan.ss - 1;
    while (k < last) {
        quint8 *bin = bins + 3 * k;
        if (k >= lastNonzero && m_decoder->decode(bin[0]))
            break; // end of block
        for (;;) {
            ++k;
            if (nonzero >> k & 1) {
                m_decoder->decode(bin[2]); // its correction bit
                break;
            }
            if (m_decoder->decode(bin[1])) {
                m_decoder->decode(m_fixedBin); // its sign
                nonzero |= quint64(1) << k;
                m_news = true;
                break;
            }
            bin += 3;
            if (k >= last)
                return false;
        }
    }
    (*m_nonzero)[block - m_mapFirst] = nonzero;
    return true;
}
