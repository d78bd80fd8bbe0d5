#include "platform/integrity/jpegscanreader.h"

#include <algorithm>

namespace {

// A DC difference, or a lossless one: its size, then that many bits (none for 16).
Q_ALWAYS_INLINE bool readDifference(JPEGScanBits &bits, const JPEGHuffmanTable &table)
{
    bits.ensure();
    const int step = table.step(bits);
    if (step < 0)
        return false;
    bits.skip(JPEGHuffmanTable::taken(step));
    return true;
}

Q_ALWAYS_INLINE bool readSequentialAC(JPEGScanBits &bits, const JPEGHuffmanTable &table)
{
    for (int k = 1; k < 64;) {
        bits.ensure(JPEGHuffmanTable::spanBits);
        const quint16 span = table.span(bits);
        // A span that would pass the block's last coefficient goes step
        // by step: the block may end within it.
        if (k + JPEGHuffmanTable::spanAdvance(span) < 64) [[likely]] {
            bits.skip(JPEGHuffmanTable::spanTaken(span));
            if (span & JPEGHuffmanTable::spanEndsBlock)
                return true;
            k += JPEGHuffmanTable::spanAdvance(span);
            continue;
        }
        bits.ensure();
        const int step = table.step(bits);
        if (step < 0)
            return false;
        bits.skip(JPEGHuffmanTable::taken(step));
        if (step & JPEGHuffmanTable::endOfBlock)
            return true;
        k += JPEGHuffmanTable::advance(step);
    }
    return true;
}

} // namespace

bool JPEGScanReader::read()
{
    if (!loadTables())
        return false;
    const quint64 units = m_frame.lossless() ? 1 : 8;
    const quint64 mcus = m_scan.count == 1 ? m_frame.unitsOf(m_scan.components[0], units) : m_frame.mcus(units);
    if (m_nonzero && m_nonzero->size() != mcus)
        return false;
    // Each MCU's units in order, as indexes into the scan's components.
    m_unitsOfMCU.clear();
    for (int i = 0; i < m_scan.count; ++i) {
        const JPEGComponent &c = m_frame.components[m_scan.components[i]];
        const int count = m_scan.count == 1 ? 1 : c.h * c.v;
        m_unitsOfMCU.insert(m_unitsOfMCU.end(), size_t(count), i);
    }
    FileWindow in(m_file, m_scan.dataAt);
    JPEGCodedData data(in);
    if (m_frame.lossless()) {
        return walk(data, mcus, [this](JPEGScanBits &bits, quint64) {
            for (const int i : m_unitsOfMCU) {
                if (!readDifference(bits, m_dc[i]))
                    return false;
            }
            return true;
        });
    }
    if (!m_frame.progressive()) {
        return walk(data, mcus, [this](JPEGScanBits &bits, quint64) {
            for (const int i : m_unitsOfMCU) {
                if (!readDifference(bits, m_dc[i]) || !readSequentialAC(bits, m_ac[i]))
                    return false;
            }
            return true;
        });
    }
    if (m_scan.ss == 0 && m_scan.ah == 0) {
        return walk(data, mcus, [this](JPEGScanBits &bits, quint64) {
            for (const int i : m_unitsOfMCU) {
                if (!readDifference(bits, m_dc[i]))
                    return false;
            }
            return true;
        });
    }
    if (m_scan.ss == 0) {
        return walk(data, mcus, [this](JPEGScanBits &bits, quint64) {
            // A refinement bit a unit.
            for (int left = int(m_unitsOfMCU.size()); left > 0; left -= 16) {
                bits.ensure();
                bits.skip(qMin(left, 16));
            }
            return true;
        });
    }
    if (m_scan.ah == 0)
        return walk(data, mcus, [this](JPEGScanBits &bits, quint64 block) { return m_bands.readFirst(bits, block); });
    return walk(data, mcus, [this](JPEGScanBits &bits, quint64 block) { return m_bands.readRefined(bits, block); });
}

template<typename ReadMCU> bool JPEGScanReader::walk(JPEGCodedData &data, quint64 mcus, ReadMCU readMCU)
{
    JPEGScanBits bits(data);
    // The next MCU at which each of these is due: the reader before this
    // one must have done it, this one tells how far it has got, or a
    // restart marker comes first. Past the end for none.
    quint64 ready = m_after ? 0 : mcus;
    quint64 report = m_progress ? 0 : mcus;
    quint64 restart = m_scan.restartInterval ? m_scan.restartInterval : mcus;
    quint64 due = std::min({ready, report, restart});
    for (quint64 mcu = 0; mcu < mcus; ++mcu) {
        if (mcu == due) [[unlikely]] {
            if (mcu >= ready) {
                ready = m_after->waitBeyond(mcu);
                if (ready == JPEGBlockProgress::stopped && m_stop->load())
                    return false;
            }
            if (mcu == report) {
                m_progress->publish(mcu);
                if (m_stop->load(std::memory_order_relaxed))
                    return false;
                report += progressEvery;
            }
            if (mcu == restart) {
                if (!bits.restart())
                    return false;
                m_bands.restart();
                restart += m_scan.restartInterval;
            }
            due = std::min({ready, report, restart});
        }
        if (!readMCU(bits, mcu) || bits.overrun()) [[unlikely]]
            return false;
    }
    return true;
}

bool JPEGScanReader::loadTables()
{
    const bool needDC = !m_frame.progressive() || (m_scan.ss == 0 && m_scan.ah == 0);
    const bool needAC = !m_frame.lossless() && (!m_frame.progressive() || m_scan.ss > 0);
    const int largestDC = m_frame.lossless() ? 16 : 15;
    const auto acUse = m_frame.progressive() ? JPEGHuffmanTable::Use::progressiveAC : JPEGHuffmanTable::Use::ac;
    for (int i = 0; i < m_scan.count; ++i) {
        if (needDC
            && (!m_scan.dcTableAt[i]
                || !m_dc[i].load(m_file, m_scan.dcTableAt[i], JPEGHuffmanTable::Use::dc, largestDC)))
            return false;
        if (needAC && (!m_scan.acTableAt[i] || !m_ac[i].load(m_file, m_scan.acTableAt[i], acUse)))
            return false;
    }
    return true;
}
