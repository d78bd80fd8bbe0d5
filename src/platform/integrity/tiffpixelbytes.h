#pragma once

#include "platform/integrity/tiffdirectory.h"

#include <optional>

// The bytes each strip or tile of an uncompressed page needs for its pixels;
// nothing when the page's layout is beyond this simple sum.
class TIFFPixelBytes
{
public:
    explicit TIFFPixelBytes(const TIFFDirectory &directory);

    std::optional<quint64> forStrip(quint64 i) const;

private:
    bool m_known = false;
    quint64 m_tileBytes = 0;
    quint64 m_rowBytes = 0;
    quint64 m_length = 0;
    quint64 m_rowsPerStrip = 1;
    quint64 m_stripsPerPlane = 1;
};
