#pragma once

#include "platform/integrity/jpegbandreader.h"
#include "platform/integrity/jpegblockprogress.h"
#include "platform/integrity/jpegcodeddata.h"
#include "platform/integrity/jpeghuffmantable.h"
#include "platform/integrity/jpegstructure.h"

#include <QIODevice>

#include <array>
#include <atomic>
#include <optional>
#include <vector>

// Reads the coded units of one scan without making any pixels: true when the
// scan's data holds every unit the frame asks for. An AC scan of a progressive
// file marks, or (when refining) reads, which coefficients of each block are nonzero.
// Holds its place in the file; not to be copied.
class JPEGScanReader
{
public:
    JPEGScanReader(QIODevice &file, const JPEGFrame &frame, const JPEGScan &scan, std::vector<quint64> *nonzero)
        : m_file(file)
        , m_frame(frame)
        , m_scan(scan)
        , m_nonzero(nonzero)
        , m_bands(m_ac[0], scan.ss, scan.se, nonzero)
    {
    }
    JPEGScanReader(const JPEGScanReader &) = delete;
    JPEGScanReader &operator=(const JPEGScanReader &) = delete;

    // Reading block b waits until `after` has done it; `progress` tells how
    // far this reader has got. Either reader stops early once `stop` is set.
    void follow(const JPEGBlockProgress *after, JPEGBlockProgress *progress, const std::atomic<bool> *stop)
    {
        m_after = after;
        m_progress = progress;
        m_stop = stop;
    }

    // Reads the whole scan.
    bool read() { return start() && readUntil(m_mcus); }

    // Reads the scan in parts: start() loads its tables, then each
    // readUntil() reads on from where the last stopped up to `end` MCUs.
    bool start();
    bool readUntil(quint64 end);
    quint64 mcus() const { return m_mcus; }

    // The map of nonzero coefficients holds the blocks from `first` on.
    void mapFrom(quint64 first) { m_bands.mapFrom(first); }

private:
    // Reads the MCUs up to `end` with readMCU, minding restart intervals.
    template<typename ReadMCU> bool walk(quint64 end, ReadMCU readMCU);
    bool loadTables();

    QIODevice &m_file;
    const JPEGFrame &m_frame;
    const JPEGScan &m_scan;
    std::vector<quint64> *m_nonzero;
    std::array<JPEGHuffmanTable, 4> m_dc;
    std::array<JPEGHuffmanTable, 4> m_ac;
    JPEGBandReader m_bands; // progressive AC scans
    std::vector<int> m_unitsOfMCU;
    quint64 m_mcus = 0;
    std::optional<FileWindow> m_in;
    std::optional<JPEGCodedData> m_data;
    // Where reading goes on: the next MCU, and the bits already read ahead.
    quint64 m_next = 0;
    quint64 m_word = 0;
    int m_count = 0;
    const JPEGBlockProgress *m_after = nullptr;
    JPEGBlockProgress *m_progress = nullptr;
    const std::atomic<bool> *m_stop = nullptr;
    static constexpr quint64 progressEvery = 2048;
};
