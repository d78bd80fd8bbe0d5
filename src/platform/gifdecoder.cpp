#include "platform/gifdecoder.h"

#include "platform/integrity/filewindow.h"
#include "platform/integrity/gifintegrity.h"

#include <QIODevice>

#include <algorithm>

namespace {

constexpr int kScreenBytes = 13;
constexpr int kDescriptorBytes = 9;
constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;
// Disposal methods.
constexpr int kClear = 2;
constexpr int kRestore = 3;
// Browsers take 4 (the third bit, as some documents describe it) for 3.
constexpr int kRestoreAsBit = 4;
// An index past a colour table, or into none, is opaque black, as browsers draw it.
constexpr QRgb kMissingColour = 0xFF000000;

int word(const char *at)
{
    return quint8(at[0]) | quint8(at[1]) << 8;
}

bool readPalette(FileWindow &in, int packed, std::array<QRgb, 256> &palette)
{
    palette.fill(kMissingColour);
    if (!(packed & 0x80))
        return true;
    const int count = 2 << (packed & 7);
    char rgb[3 * 256];
    if (!in.read(rgb, quint64(3 * count)))
        return false;
    for (int i = 0; i < count; ++i)
        palette[size_t(i)] = qRgb(quint8(rgb[3 * i]), quint8(rgb[3 * i + 1]), quint8(rgb[3 * i + 2]));
    return true;
}

// Where the pixels of one image go, in the order its data gives them: row by
// row, or in the four passes of an interlaced image. Pixels outside the canvas
// and of the transparent index are dropped.
class PixelSink
{
public:
    PixelSink(QImage &canvas, const QRect &rect, bool interlaced, const std::array<QRgb, 256> &palette, int transparent)
        : m_canvas(canvas)
        , m_rect(rect)
        , m_interlaced(interlaced)
        , m_palette(palette)
        , m_transparent(transparent)
        , m_wanted(quint64(rect.width()) * quint64(rect.height()))
    {
        selectRow();
    }

    bool full() const { return m_written >= m_wanted; }
    // Every pixel still to come lies below the canvas: rows only grow from here.
    bool pastCanvas() const { return (!m_interlaced || m_pass == 3) && m_rect.y() + m_row >= m_canvas.height(); }

    void put(int index)
    {
        if (full())
            return;
        if (m_line && index != m_transparent) {
            const int x = m_rect.x() + m_column;
            if (x < m_canvas.width())
                m_line[x] = index < 256 ? m_palette[size_t(index)] : kMissingColour;
        }
        ++m_written;
        if (++m_column == m_rect.width()) {
            m_column = 0;
            nextRow();
        }
    }

private:
    void nextRow()
    {
        static constexpr int start[] {0, 4, 2, 1};
        static constexpr int step[] {8, 8, 4, 2};
        if (!m_interlaced) {
            ++m_row;
        } else {
            m_row += step[m_pass];
            while (m_row >= m_rect.height() && m_pass < 3)
                m_row = start[++m_pass];
        }
        selectRow();
    }

    void selectRow()
    {
        const int y = m_rect.y() + m_row;
        m_line = m_row < m_rect.height() && y < m_canvas.height() ? reinterpret_cast<QRgb *>(m_canvas.scanLine(y))
                                                                  : nullptr;
    }

    QImage &m_canvas;
    const QRect m_rect;
    const bool m_interlaced;
    const std::array<QRgb, 256> &m_palette;
    const int m_transparent;
    const quint64 m_wanted;
    quint64 m_written = 0;
    int m_column = 0;
    int m_row = 0;
    int m_pass = 0;
    QRgb *m_line = nullptr;
};

// LZW codes into pixels, with the table decoders keep: 12 bits at most, a code
// one past the table is the previous string and its own first colour.
class LzwDecoder
{
public:
    LzwDecoder(int minimumBits, PixelSink &sink)
        : m_minimumBits(minimumBits)
        , m_clear(1 << minimumBits)
        , m_sink(sink)
    {
        restart();
    }

    // False once the data has ended, gone wrong or filled the image.
    bool wantsMore() const { return !m_failed && !m_ended && !m_sink.full() && !m_sink.pastCanvas(); }
    bool failed() const { return m_failed; }

    void feed(quint8 byte)
    {
        m_bits |= quint32(byte) << m_bitCount;
        m_bitCount += 8;
        while (wantsMore() && m_bitCount >= m_codeBits) {
            const int code = int(m_bits & ((1u << m_codeBits) - 1));
            m_bits >>= m_codeBits;
            m_bitCount -= m_codeBits;
            take(code);
        }
    }

private:
    void restart()
    {
        m_codeBits = m_minimumBits + 1;
        m_next = m_clear + 2;
        m_previous = -1;
    }

    // Writes the string of `code` and returns its first colour.
    int spell(int code)
    {
        int length = 0;
        for (int at = code; at >= m_clear && length < kTableSize; at = m_prefix[size_t(at)])
            m_stack[size_t(length++)] = m_suffix[size_t(at)];
        const int first = code >= m_clear ? m_first[size_t(code)] : code;
        m_sink.put(first);
        while (length > 0)
            m_sink.put(m_stack[size_t(--length)]);
        return first;
    }

    void take(int code)
    {
        if (code == m_clear) {
            restart();
            return;
        }
        if (code == m_clear + 1) {
            m_ended = true;
            return;
        }
        if (m_previous < 0) {
            if (code > m_clear) {
                m_failed = true; // after a clear only a colour stands alone
                return;
            }
            spell(code);
            m_previous = code;
            return;
        }
        int first = 0;
        if (code < m_next) {
            first = spell(code);
        } else if (code == m_next && m_next < kTableSize) {
            // The previous string and its own first colour: the entry being made.
            const int previousFirst = m_previous >= m_clear ? m_first[size_t(m_previous)] : m_previous;
            add(previousFirst);
            spell(code);
            m_previous = code;
            return;
        } else {
            m_failed = true; // a code no decoder has an entry for
            return;
        }
        add(first);
        m_previous = code;
    }

    void add(int first)
    {
        if (m_next >= kTableSize)
            return;
        m_prefix[size_t(m_next)] = quint16(m_previous);
        m_suffix[size_t(m_next)] = quint16(first);
        m_first[size_t(m_next)] = m_previous >= m_clear ? m_first[size_t(m_previous)] : quint16(m_previous);
        ++m_next;
        if (m_next == 1 << m_codeBits && m_codeBits < kMaxCodeBits)
            ++m_codeBits;
    }

    const int m_minimumBits;
    const int m_clear;
    PixelSink &m_sink;
    // Each entry is its prefix's string and one colour; the first colour of each is kept.
    std::array<quint16, kTableSize> m_prefix {};
    std::array<quint16, kTableSize> m_suffix {};
    std::array<quint16, kTableSize> m_first {};
    std::array<quint16, kTableSize> m_stack {};
    quint32 m_bits = 0;
    int m_bitCount = 0;
    int m_codeBits = 0;
    int m_next = 0;
    int m_previous = -1;
    bool m_failed = false;
    bool m_ended = false;
};

bool isLoopApplication(const QByteArray &name)
{
    return name == "NETSCAPE2.0" || name == "ANIMEXTS1.0";
}

} // namespace

GifDecoder::GifDecoder(QIODevice &file, qint64 maxBytes)
    : m_file(file)
    , m_maxBytes(maxBytes)
{
}

GifDecoder::~GifDecoder() = default;

bool GifDecoder::start()
{
    m_started = true;
    m_in = std::make_unique<FileWindow>(m_file);
    char header[kScreenBytes] {};
    if (!m_in->read(header, kScreenBytes)) {
        m_finished = true;
        stop(qstrncmp(header, "GIF8", 4) == 0 ? End::cut : End::noGif);
        return false;
    }
    if (qstrncmp(header, "GIF87a", 6) != 0 && qstrncmp(header, "GIF89a", 6) != 0) {
        m_finished = true;
        stop(End::noGif);
        return false;
    }
    m_screen = QSize(word(header + 6), word(header + 8));
    if (qint64(m_screen.width()) * m_screen.height() > m_maxBytes / 4) {
        m_finished = true;
        stop(End::tooLarge);
        return false;
    }
    if (!readPalette(*m_in, quint8(header[10]), m_globalPalette)) {
        m_finished = true;
        stop(End::cut);
        return false;
    }
    if (m_screen.isEmpty()) {
        m_finished = true;
        stop(End::emptyScreen);
        return false;
    }
    m_canvas = QImage(m_screen, QImage::Format_ARGB32);
    if (m_canvas.isNull()) {
        m_finished = true;
        stop(End::tooLarge);
        return false;
    }
    m_canvas.fill(Qt::transparent);
    return true;
}

bool GifDecoder::next()
{
    if (!m_started && !start())
        return false;
    while (!m_finished) {
        const int introducer = m_in->next();
        if (introducer == 0x21) {
            if (!readExtension()) {
                m_finished = true;
                stop(End::cut);
            }
        } else if (introducer == 0x2C) {
            return readImage();
        } else {
            // The trailer, the end of the file, or bytes that start no block: browsers stop there.
            m_finished = true;
            stop(introducer < 0 ? End::cut : End::trailer);
        }
    }
    return false;
}

bool GifDecoder::skipSubBlocks()
{
    return GIFIntegrity::skipSubBlocks(*m_in);
}

// An extension's sub-blocks: the first holds a control block's fields or an
// application's name; a loop block's count is in the sub-block after its name.
bool GifDecoder::readExtension()
{
    const int label = m_in->next();
    if (label < 0)
        return false;
    bool loopBlock = false;
    int index = 0;
    for (int size = m_in->next(); size != 0; size = m_in->next(), ++index) {
        char data[255];
        if (size < 0 || !m_in->read(data, quint64(size)))
            return false;
        if (index == 0 && label == 0xF9)
            readControl(data, size);
        else if (index == 0 && label == 0xFF)
            loopBlock = isLoopApplication(QByteArray(data, size));
        else if (index == 1 && loopBlock && size >= 3 && data[0] == 1 && !m_loopCount)
            m_loopCount = word(data + 1);
    }
    return true;
}

void GifDecoder::readControl(const char *fields, int size)
{
    // A block shorter than its four fields says nothing.
    if (size < 4)
        return;
    Control control;
    control.disposal = (quint8(fields[0]) >> 2) & 7;
    if (control.disposal == kRestoreAsBit)
        control.disposal = kRestore;
    control.delay = word(fields + 1);
    control.transparent = (fields[0] & 1) ? quint8(fields[3]) : -1;
    m_pendingControl = control;
}

void GifDecoder::disposePrevious()
{
    if (m_frames == 0)
        return;
    if (m_lastDisposal == kClear) {
        for (int y = m_lastRect.top(); y <= m_lastRect.bottom(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_canvas.scanLine(y));
            std::fill(line + m_lastRect.left(), line + m_lastRect.right() + 1, QRgb(0));
        }
    } else if (m_lastDisposal == kRestore && !m_beforeFrame.isNull()) {
        std::swap(m_canvas, m_beforeFrame);
    }
}

bool GifDecoder::readImage()
{
    char descriptor[kDescriptorBytes];
    if (!m_in->read(descriptor, kDescriptorBytes)) {
        m_finished = true;
        stop(End::cut);
        return false;
    }
    const QRect rect(word(descriptor), word(descriptor + 2), word(descriptor + 4), word(descriptor + 6));
    const int packed = quint8(descriptor[8]);
    std::array<QRgb, 256> localPalette;
    if (!readPalette(*m_in, packed, localPalette)) {
        m_finished = true;
        stop(End::cut);
        return false;
    }
    const Control control = m_pendingControl.value_or(Control {});
    m_pendingControl.reset();
    disposePrevious();
    const QRect shown = rect.intersected(QRect(QPoint(0, 0), m_screen));
    if (control.disposal == kRestore) {
        // The copy beside the canvas must fit the bound too.
        if (qint64(m_screen.width()) * m_screen.height() > m_maxBytes / 8) {
            m_finished = true;
            stop(End::tooLarge);
            return false;
        }
        if (m_beforeFrame.size() == m_canvas.size())
            std::copy_n(m_canvas.constBits(), m_canvas.sizeInBytes(), m_beforeFrame.bits());
        else
            m_beforeFrame = m_canvas.copy();
    }
    m_delay = control.delay;
    m_lastDisposal = control.disposal;
    m_lastRect = shown;
    ++m_frames;

    const int minimumBits = m_in->next();
    if (minimumBits < 0) {
        m_finished = true;
        stop(End::cut);
        return true;
    }
    // One to eleven bits leave the table room for its codes.
    if (minimumBits < 1 || minimumBits >= kMaxCodeBits) {
        m_finished = true;
        stop(End::broken);
        return true;
    }
    const bool whole = !shown.isEmpty() ? decodeData(minimumBits, rect, packed & 0x40, control.transparent,
                                                     (packed & 0x80) ? localPalette : m_globalPalette)
                                        : skipSubBlocks();
    if (!whole) {
        m_finished = true;
        stop(End::cut);
    }
    return true;
}

bool GifDecoder::decodeData(
    int minimumBits, const QRect &rect, bool interlaced, int transparent, const std::array<QRgb, 256> &palette)
{
    PixelSink sink(m_canvas, rect, interlaced, palette, transparent);
    LzwDecoder lzw(minimumBits, sink);
    for (int size = m_in->next(); size != 0; size = m_in->next()) {
        if (size < 0)
            return false;
        if (!lzw.wantsMore()) {
            if (!m_in->skip(quint64(size)))
                return false;
            continue;
        }
        for (int i = 0; i < size; ++i) {
            const int byte = m_in->next();
            if (byte < 0)
                return false;
            if (lzw.wantsMore())
                lzw.feed(quint8(byte));
        }
    }
    if (lzw.failed()) {
        m_finished = true;
        stop(End::broken);
    }
    return true;
}
