#pragma once

#include "platform/integrity/jpegstructure.h"

class QIODevice;

// Whether the last scan's data holds all its units. Refining AC coefficients
// takes knowing which are already nonzero: the component's earlier AC scans
// (whole, since a marker followed each) are read for that first. In a large
// picture they are read side by side, each stage of them on a thread of its
// own following the stage before it block by block; the last scan is read
// here behind them.
class JPEGLastScan
{
public:
    static bool isWhole(QIODevice &file, const JPEGStructure &structure);
};
