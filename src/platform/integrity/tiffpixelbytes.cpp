/*
 * Works out from a directory's tags how many bytes one strip or tile takes once decoded. The
 * constructor looks up the tags, so the directory must have been read by then. Later queries are
 * arithmetic on what it stored.
 */
#include "platform/integrity/tiffpixelbytes.h"

#include <QtGlobal>

namespace {

quint64 saturatingProduct(quint64 a, quint64 b)
{
    quint64 product = 0;
    return __builtin_mul_overflow(a, b, &product) ? ~quint64(0) : product;
}

} // namespace

TIFFPixelBytes::TIFFPixelBytes(const TIFFDirectory &directory)
{
    const auto number = [&](quint64 tag, quint64 fallback) { return directory.number(tag, fallback); };
    const quint64 bits = number(bitsPerSample, 1);
    const quint64 samples = number(samplesPerPixel, 1);
    // Without the subsampling tag both factors count as 2, so YCbCr is passed over unless the tag
    // states 1 and 1.
    const bool subsampled = number(photometric, 0) == 6
        && (directory.number(ycbcrSubsampling, 2, 0) != 1 || directory.number(ycbcrSubsampling, 2, 1) != 1);
    // Leaving here keeps m_known false, and both queries then give nothing.
    if (subsampled || bits == 0 || bits > 64 || samples == 0 || samples > 1024)
        return;
    m_uncompressed = number(compression, 1) == 1;
    // libtiff reads one BitsPerSample for all samples; separate planes hold one sample each.
    const quint64 pixelBits = number(planarConfiguration, 1) == 2 ? bits : bits * samples;
    m_known = true;
    m_length = number(imageLength, 0);
    if (directory.contains(tileOffsets)) {
        const quint64 row = (saturatingProduct(number(tileWidth, 0), pixelBits) + 7) / 8;
        m_tileBytes = saturatingProduct(row, number(tileLength, 0));
    } else {
        // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2.
        m_rowBytes = (saturatingProduct(number(imageWidth, 0), pixelBits) + 7) / 8;
        m_rowsPerStrip = qMax<quint64>(1, qMin(number(rowsPerStrip, m_length), m_length));
        // Divided before rounding up: a stated length near the top of its range would wrap.
        m_stripsPerPlane = qMax<quint64>(1, m_length / m_rowsPerStrip + (m_length % m_rowsPerStrip != 0));
    }
}

std::optional<quint64> TIFFPixelBytes::forStrip(quint64 i) const
{
    return m_uncompressed ? decoded(i) : std::nullopt;
}

std::optional<quint64> TIFFPixelBytes::decoded(quint64 i) const
{
    if (!m_known)
        return std::nullopt;
    if (m_tileBytes)
        return m_tileBytes;
    // Separate planes number their strips one plane after another, so the index wraps per plane.
    // With 100 rows, 30 to a strip, strip 7 is 7 % 4 = 3: it starts at row 90 and holds 10 rows.
    const quint64 firstRow = (i % m_stripsPerPlane) * m_rowsPerStrip;
    const quint64 rows = firstRow < m_length ? qMin(m_rowsPerStrip, m_length - firstRow) : 0;
    return saturatingProduct(rows, m_rowBytes);
}
