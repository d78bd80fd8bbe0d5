#pragma once

#include "platform/integrity/jpegarithmeticdecoder.h"
#include "platform/integrity/jpegstructure.h"

#include <QIODevice>

#include <array>
#include <optional>
#include <vector>

// Reads the decisions of one arithmetic-coded scan without making any pixels,
// as libjpeg reads them: true when they make up every unit the frame asks for.
// As with Huffman coding, an AC scan of a progressive file marks, or (when
// refining) reads, which coefficients of each block are nonzero (bit k for the
// k-th in zigzag order).
class JPEGArithmeticScanReader
{
public:
    JPEGArithmeticScanReader(QIODevice &file,
                             const JPEGFrame &frame,
                             const JPEGScan &scan,
                             std::vector<quint64> *nonzero)
        : m_file(file)
        , m_frame(frame)
        , m_scan(scan)
        , m_nonzero(nonzero)
    {
    }

    bool read() { return start() && readUntil(m_mcus); }

    // Reads the scan in parts: start() prepares it, then each readUntil()
    // reads on from where the last stopped up to `end` MCUs.
    bool start();
    bool readUntil(quint64 end);
    quint64 mcus() const { return m_mcus; }

    // The map of nonzero coefficients holds the blocks from `first` on.
    void mapFrom(quint64 first) { m_mapFirst = first; }

    // Bytes the decoder had made up past the end of the last restart
    // interval's data when it finished the interval's last MCU that brought
    // anything new: a DC difference, or a coefficient that was zero before. A
    // refinement's correction bits and DC bits count as nothing new: in a
    // whole scan they too are written as zeros where they are mostly 0.
    quint64 madeUpBytesAtLastNews() const { return m_madeUpAtNews; }

private:
    bool readMCU(quint64 mcu);
    bool readDC(int unit);
    bool readAC(quint64 block, int table);
    bool readRefinedAC(quint64 block, int table);
    int readMagnitude(quint8 *bins, int k, int table);
    void resetStatistics();

    QIODevice &m_file;
    const JPEGFrame &m_frame;
    const JPEGScan &m_scan;
    std::vector<quint64> *m_nonzero;
    std::optional<FileWindow> m_in;
    std::optional<JPEGArithmeticDecoder> m_decoder;
    std::vector<int> m_unitsOfMCU;
    quint64 m_mcus = 0;
    quint64 m_next = 0; // the next MCU to read
    quint64 m_mapFirst = 0;
    std::array<std::array<quint8, 64>, 4> m_dcBins {};
    std::array<std::array<quint8, 256>, 4> m_acBins {};
    std::array<int, 4> m_dcContext {};
    quint64 m_madeUpAtNews = 0;
    bool m_news = false; // the MCU being read brought something new
    quint8 m_fixedBin = 113; // the estimate that never moves
};
