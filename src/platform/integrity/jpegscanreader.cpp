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

bool JPEGScanReader::start()
{
    if (!loadTables())
        return false;
    const quint64 units = m_frame.lossless() ? 1 : 8;
    m_mcus = m_scan.count == 1 ? m_frame.unitsOf(m_scan.components[0], units) : m_frame.mcus(units);
    // Each MCU's units in order, as indexes into the scan's components.
    m_unitsOfMCU.clear();
    for (int i = 0; i < m_scan.count; ++i) {
        const JPEGComponent &c = m_frame.components[m_scan.components[i]];
        const int count = m_scan.count == 1 ? 1 : c.h * c.v;
        m_unitsOfMCU.insert(m_unitsOfMCU.end(), size_t(count), i);
    }
    m_in.emplace(m_file, m_scan.dataAt);
    m_data.emplace(*m_in);
    m_next = 0;
    m_word = 0;
    m_count = 0;
    return true;
}

bool JPEGScanReader::readUntil(quint64 end)
{
    end = qMin(end, m_mcus);
    if (!m_data || end <= m_next)
        return m_data.has_value();
    if (m_frame.lossless()) {
        return walk(end, [this](JPEGScanBits &bits, quint64) {
            for (const int i : m_unitsOfMCU) {
                if (!readDifference(bits, m_dc[i]))
                    return false;
            }
            return true;
        });
    }
    if (!m_frame.progressive()) {
        return walk(end, [this](JPEGScanBits &bits, quint64) {
            for (const int i : m_unitsOfMCU) {
                if (!readDifference(bits, m_dc[i]) || !readSequentialAC(bits, m_ac[i]))
                    return false;
            }
            return true;
        });
    }
    if (m_scan.ss == 0 && m_scan.ah == 0) {
        return walk(end, [this](JPEGScanBits &bits, quint64) {
            for (const int i : m_unitsOfMCU) {
                if (!readDifference(bits, m_dc[i]))
                    return false;
            }
            return true;
        });
    }
    if (m_scan.ss == 0) {
        return walk(end, [this](JPEGScanBits &bits, quint64) {
            // A refinement bit a unit.
            for (int left = int(m_unitsOfMCU.size()); left > 0; left -= 16) {
                bits.ensure();
                bits.skip(qMin(left, 16));
            }
            return true;
        });
    }
    if (m_scan.ah == 0)
        return walk(end, [this](JPEGScanBits &bits, quint64 block) { return m_bands.readFirst(bits, block); });
    return walk(end, [this](JPEGScanBits &bits, quint64 block) { return m_bands.readRefined(bits, block); });
}

template<typename ReadMCU> bool JPEGScanReader::walk(quint64 end, ReadMCU readMCU)
{
    JPEGScanBits bits(*m_data, m_word, m_count);
    // The next MCU at which each of these is due: the reader before this
    // one must have done it, this one tells how far it has got, or a
    // restart marker comes first. Never for none.
    constexpr quint64 never = ~quint64(0);
    const quint64 interval = m_scan.restartInterval;
    quint64 ready = m_after ? m_next : never;
    quint64 report = m_progress ? m_next : never;
    quint64 restart = interval ? qMax<quint64>(1, JPEGFrame::ceilDiv(m_next, interval)) * interval : never;
    quint64 due = std::min({ready, report, restart});
    for (quint64 mcu = m_next; mcu < end; ++mcu) {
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
                restart += interval;
            }
            due = std::min({ready, report, restart});
        }
        if (!readMCU(bits, mcu) || bits.overrun()) [[unlikely]]
            return false;
    }
    m_next = end;
    m_word = bits.word();
    m_count = bits.count();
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
