#pragma once

#include "platform/integrity/jpegstructure.h"

#include <QtGlobal>

class QIODevice;

// Whether the last scan's data holds all its units. Refining AC coefficients
// takes knowing which are already nonzero: the component's earlier AC scans
// (whole, since a marker followed each) are read for that first, side by side
// in a large picture. A picture whose map of nonzero coefficients would pass
// its memory limit is read in stretches of blocks, every scan one stretch at a
// time. An arithmetic-coded scan is judged by the zeros its decoder had made
// up past the end of its data when its last new coefficient was done.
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
