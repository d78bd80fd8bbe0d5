#include "platform/integrity/tiffdecodedlength.h"

#include <QIODevice>

#include <zlib.h>

#include <array>
#include <memory>

namespace {

constexpr quint64 kLZW = 5;
constexpr quint64 kPackBits = 32773;
constexpr quint64 kAdobeDeflate = 8;
constexpr quint64 kDeflate = 32946;

constexpr qint64 kPieceBytes = 64 * 1024;

// A counter of decoded bytes fed the coded data a piece at a time.
class Counter
{
public:
    explicit Counter(quint64 needed)
        : m_needed(needed)
    {
    }
    virtual ~Counter() = default;

    virtual void feed(const uchar *data, qsizetype size) = 0;

    bool done() const { return m_failed || m_ended || m_produced >= m_needed; }
    std::optional<quint64> result() const
    {
        return m_failed ? std::nullopt : std::optional<quint64>(qMin(m_produced, m_needed));
    }

protected:
    const quint64 m_needed;
    quint64 m_produced = 0;
    bool m_failed = false;
    bool m_ended = false;
};

// TIFF's LZW as libtiff reads it: codes most significant bit first, one code
// early in widening, a clear code first; the end code, or too few bits for a
// code, ends the data.
class LZWCounter : public Counter
{
public:
    using Counter::Counter;

    void feed(const uchar *data, qsizetype size) override
    {
        for (qsizetype i = 0; i < size && !done(); ++i) {
            m_bits = (m_bits << 8) | data[i];
            m_bitCount += 8;
            while (!done() && m_bitCount >= m_codeBits) {
                m_bitCount -= m_codeBits;
                take(int((m_bits >> m_bitCount) & ((1u << m_codeBits) - 1)));
            }
        }
    }

private:
    static constexpr int Clear = 256;
    static constexpr int End = 257;
    static constexpr int First = 258;
    // libtiff's table has room past the last 12-bit code: entries beyond it are
    // made, never used, until it is full.
    static constexpr int TableSize = 4096 + 1023;

    void take(int code)
    {
        if (code == Clear) {
            m_next = First;
            m_codeBits = 9;
            m_previous = -1;
            m_cleared = true;
            return;
        }
        if (code == End) {
            m_ended = true;
            return;
        }
        if (m_cleared && m_previous < 0) {
            // After a clear only a byte stands alone.
            if (code >= First) {
                m_failed = true;
                return;
            }
            m_produced += 1;
            m_previous = code;
            return;
        }
        // libtiff refuses data that does not start with a clear code.
        if (m_previous < 0 || m_next >= TableSize) {
            m_failed = true;
            return;
        }
        m_lengths[size_t(m_next)] = quint16(lengthOf(m_previous) + 1);
        ++m_next;
        if (m_next > (1 << m_codeBits) - 2 && m_codeBits < 12)
            ++m_codeBits;
        // A code past the table's last entry has no string.
        if (code >= m_next) {
            m_failed = true;
            return;
        }
        m_produced += quint64(lengthOf(code));
        m_previous = code;
    }

    int lengthOf(int code) const { return code < Clear ? 1 : m_lengths[size_t(code)]; }

    std::array<quint16, TableSize> m_lengths {};
    quint32 m_bits = 0;
    int m_bitCount = 0;
    int m_codeBits = 9;
    int m_next = First;
    int m_previous = -1;
    bool m_cleared = false;
};

// PackBits as libtiff reads it: a run is decoded only when all its bytes are
// there; bytes past what the piece needs are dropped.
class PackBitsCounter : public Counter
{
public:
    using Counter::Counter;

    void feed(const uchar *data, qsizetype size) override
    {
        for (qsizetype i = 0; i < size && !done();) {
            if (m_literal > 0) {
                const qsizetype taken = qsizetype(qMin<quint64>(m_literal, quint64(size - i)));
                m_literal -= quint64(taken);
                i += taken;
                if (m_literal == 0)
                    m_produced += m_run;
                continue;
            }
            const uchar byte = data[i++];
            if (m_repeat) {
                m_produced += m_run;
                m_repeat = false;
                continue;
            }
            const int n = int(qint8(byte));
            if (n == -128)
                continue;
            m_run = qMin<quint64>(n < 0 ? quint64(1 - n) : quint64(n + 1), m_needed - m_produced);
            if (n < 0)
                m_repeat = true;
            else
                m_literal = m_run;
        }
    }

private:
    quint64 m_run = 0; // the bytes the run in hand gives
    quint64 m_literal = 0; // its literal bytes not yet seen
    bool m_repeat = false; // waiting for the byte it repeats
};

// Deflate in a zlib stream, as libtiff reads it: its end, or the end of the
// data, ends the piece.
class DeflateCounter : public Counter
{
public:
    explicit DeflateCounter(quint64 needed)
        : Counter(needed)
    {
        m_failed = inflateInit(&m_stream) != Z_OK;
        m_open = !m_failed;
    }
    ~DeflateCounter() override
    {
        if (m_open)
            inflateEnd(&m_stream);
    }

    void feed(const uchar *data, qsizetype size) override
    {
        m_stream.next_in = const_cast<Bytef *>(data);
        m_stream.avail_in = uInt(size);
        while (!done() && m_stream.avail_in > 0) {
            m_stream.next_out = m_scratch.data();
            m_stream.avail_out = uInt(m_scratch.size());
            const int status = inflate(&m_stream, Z_NO_FLUSH);
            m_produced += quint64(m_scratch.size() - m_stream.avail_out);
            if (status == Z_STREAM_END)
                m_ended = true;
            else if (status != Z_OK && status != Z_BUF_ERROR)
                m_failed = true;
            else if (status == Z_BUF_ERROR && m_stream.avail_out > 0)
                break; // wants more input
        }
    }

private:
    z_stream m_stream {};
    std::array<Bytef, 32 * 1024> m_scratch {};
    bool m_open = false;
};

} // namespace

bool TIFFDecodedLength::follows(quint64 compression)
{
    return compression == kLZW || compression == kPackBits || compression == kAdobeDeflate || compression == kDeflate;
}

std::optional<quint64>
TIFFDecodedLength::of(QIODevice &file, quint64 offset, quint64 count, quint64 compression, quint64 needed)
{
    if (!follows(compression) || !file.seek(qint64(offset)))
        return std::nullopt;
    std::unique_ptr<Counter> counter;
    if (compression == kLZW)
        counter = std::make_unique<LZWCounter>(needed);
    else if (compression == kPackBits)
        counter = std::make_unique<PackBitsCounter>(needed);
    else
        counter = std::make_unique<DeflateCounter>(needed);
    bool first = true;
    for (quint64 left = count; left > 0 && !counter->done();) {
        const QByteArray piece = file.read(qint64(qMin<quint64>(left, kPieceBytes)));
        if (piece.isEmpty())
            return std::nullopt;
        // LZW of the old coding (least significant bit first) starts with a 0 byte;
        // libtiff reads it with rules of its own.
        if (first && compression == kLZW && piece.size() >= 2 && piece[0] == 0 && (piece[1] & 1))
            return std::nullopt;
        first = false;
        counter->feed(reinterpret_cast<const uchar *>(piece.constData()), piece.size());
        left -= quint64(piece.size());
    }
    return counter->result();
}
