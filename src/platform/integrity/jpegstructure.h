#pragma once

#include <QList>
#include <QtGlobal>

#include <array>
#include <vector>

// What a JPEG's segments say of its picture and scans, as the damage check
// keeps it: plain data, filled in by JPEGIntegrity.
struct JPEGComponent
{
    int id = 0;
    int h = 1;
    int v = 1;
};

struct JPEGFrame
{
    int marker = 0; // SOFn; 0 before the frame
    quint32 width = 0;
    quint32 height = 0;
    QList<JPEGComponent> components;

    bool progressive() const { return marker == 0xC2 || marker == 0xCA; }
    bool lossless() const { return marker == 0xC3 || marker == 0xCB; }
    bool arithmetic() const { return marker >= 0xC9; }
    bool hierarchical() const { return (marker & 0x07) >= 5; }
    int maxH() const
    {
        int most = 1;
        for (const JPEGComponent &c : components)
            most = qMax(most, c.h);
        return most;
    }
    int maxV() const
    {
        int most = 1;
        for (const JPEGComponent &c : components)
            most = qMax(most, c.v);
        return most;
    }

    // The units (8×8 blocks, or samples when lossless) of one component, as a
    // scan of it alone walks them.
    quint64 unitsOf(int component, quint64 unit = 8) const
    {
        const JPEGComponent &c = components[component];
        return ceilDiv(ceilDiv(quint64(width) * quint64(c.h), quint64(maxH())), unit)
            * ceilDiv(ceilDiv(quint64(height) * quint64(c.v), quint64(maxV())), unit);
    }

    // The MCUs of a scan of several components.
    quint64 mcus(quint64 unit = 8) const
    {
        return ceilDiv(width, unit * quint64(maxH())) * ceilDiv(height, unit * quint64(maxV()));
    }

    static quint64 ceilDiv(quint64 a, quint64 b) { return (a + b - 1) / b; }
};

// The conditioning of an arithmetic coder's statistics (DAC segments), per table.
struct JPEGConditioning
{
    std::array<quint8, 4> dcLower {0, 0, 0, 0}; // L: DC differences below 2^(L-1) count as zero
    std::array<quint8, 4> dcUpper {1, 1, 1, 1}; // U: above 2^(U-1) as large
    std::array<quint8, 4> acSplit {5, 5, 5, 5}; // K: AC coefficients up to K use the low magnitude bins
};

// The tables and settings in force where a scan starts.
struct JPEGTables
{
    std::array<quint64, 4> dcAt {}; // where each Huffman table is defined; 0 for none
    std::array<quint64, 4> acAt {};
    JPEGConditioning conditioning;
    quint32 restartInterval = 0;
};

struct JPEGScan
{
    int count = 0; // components in the scan
    std::array<int, 4> components {}; // indexes into the frame's components
    std::array<quint64, 4> dcTableAt {}; // where each component's Huffman table is defined; 0 for none
    std::array<quint64, 4> acTableAt {};
    std::array<int, 4> dcTable {}; // each component's table selectors (the arithmetic coder's statistics)
    std::array<int, 4> acTable {};
    JPEGConditioning conditioning;
    int ss = 0, se = 0, ah = 0, al = 0;
    quint32 restartInterval = 0;
    quint64 dataAt = 0;
};

// What the segments before the end of the file said.
struct JPEGStructure
{
    JPEGFrame frame;
    QList<JPEGScan> scans;
    bool followable = true; // false for anything the check does not read (decoders refuse most of it)
    std::vector<bool> scanned; // sequential: each component got a scan
    std::vector<std::array<qint8, 64>> pointTransform; // progressive: the last Al sent per coefficient; -1 unsent
};
