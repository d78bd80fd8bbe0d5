#pragma once

#include "platform/integrity/jpegstructure.h"

#include <QtGlobal>

class QIODevice;

// Whether the last scan's data holds all its units. Refining AC coefficients
// takes knowing which are already nonzero: the component's earlier AC scans
// (whole, since a marker followed each) are read for that first. In a large
// picture they are read side by side, each stage of them on a thread of its
// own following the stage before it block by block; the last scan is read
// here behind them. A picture whose map of nonzero coefficients would pass its
// memory limit is read in stretches of blocks, every scan one stretch at a
// time.
class JPEGLastScan
{
public:
    static bool isWhole(QIODevice &file, const JPEGStructure &structure);

    // The memory the map of nonzero coefficients may take; tests lower it to
    // have small pictures read in stretches.
    static void setMaxMapBytes(quint64 bytes);
    static constexpr quint64 defaultMaxMapBytes = quint64(48) * 1024 * 1024;

private:
    static bool isWholeArithmetic(QIODevice &file, const JPEGStructure &structure);
};
