#pragma once

#include "platform/integrity/tiffdirectory.h"

#include <optional>

// The bytes each strip or tile of a page decodes to, as libtiff sizes them;
// nothing when the page's layout is beyond this simple sum (YCbCr with
// subsampling).
class TIFFPixelBytes
{
public:
    explicit TIFFPixelBytes(const TIFFDirectory &directory);

    // The bytes an uncompressed strip or tile needs in the file.
    std::optional<quint64> forStrip(quint64 i) const;
    // The bytes the strip or tile decodes to, whatever its compression.
    std::optional<quint64> decoded(quint64 i) const;

private:
    bool m_known = false;
    bool m_uncompressed = false;
    quint64 m_tileBytes = 0;
    quint64 m_rowBytes = 0;
    quint64 m_length = 0;
    quint64 m_rowsPerStrip = 1;
    quint64 m_stripsPerPlane = 1;
};
