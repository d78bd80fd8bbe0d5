/*
 * Builds an animated PNG by encoding each frame as a PNG of its own and moving its image data into
 * one common file. The first add() fixes size, format and header and writes the start of the file;
 * each add() then writes a frame control followed by the frame's data. end() closes the file and
 * goes back to fill in the frame count. m_failed is shared by all steps: once set, nothing more
 * can be added or ended.
 */
#include "platform/apngwriter.h"

#include "platform/apngchunks.h"

#include <QBuffer>
#include <QIODevice>
#include <QImageWriter>

#include <algorithm>

namespace {

// The duration as the fraction an fcTL holds: milliseconds while they fit in
// 16 bits, hundredths of a second beyond.
std::pair<quint16, quint16> delayFraction(int durationMs)
{
    const int ms = std::max(durationMs, 0);
    if (ms <= 0xFFFF)
        return {quint16(ms), quint16(1000)};
    // 70000 ms becomes 7000/100. The longest delay is 65535/100, about 655 seconds; longer ones
    // are cut to that.
    return {quint16(std::min(ms / 10, 0xFFFF)), quint16(100)};
}

std::optional<QList<ApngChunks::Chunk>> encodedChunks(const QImage &image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Lossless either way: the strongest deflate level gives the smallest file.
    writer.setQuality(0);
    if (!writer.write(image))
        return std::nullopt;
    return ApngChunks::split(buffer.data());
}

} // namespace

ApngWriter::ApngWriter(int loopCount, QIODevice *out)
    : m_loopCount(std::max(loopCount, 0))
    , m_out(out)
{
    if (!m_out) {
        m_memory.open(QIODevice::ReadWrite);
        m_out = &m_memory;
    }
}

bool ApngWriter::write(const QByteArray &bytes)
{
    // A short write counts as a failure, and the failure sticks for later calls.
    if (m_out->write(bytes) != bytes.size())
        m_failed = true;
    return !m_failed;
}

QByteArray ApngWriter::animationControl() const
{
    // Always the same length, whatever the count, so end() can overwrite it in place.
    return ApngChunks::bytes("acTL",
                             ApngChunks::bigEndianBytes(m_frames) + ApngChunks::bigEndianBytes(quint32(m_loopCount)));
}

QByteArray ApngWriter::frameControl(int durationMs)
{
    const auto [numerator, denominator] = delayFraction(durationMs);
    // Frame controls and fdAT chunks draw from one counter: the first frame takes 0, the second 1
    // and 2, the third 3 and 4. The order of the calls in add() must therefore match the order in
    // the file.
    QByteArray data = ApngChunks::bigEndianBytes(m_sequence++);
    data += ApngChunks::bigEndianBytes(quint32(m_canvas.width()));
    data += ApngChunks::bigEndianBytes(quint32(m_canvas.height()));
    data += ApngChunks::bigEndianBytes(quint32(0)) + ApngChunks::bigEndianBytes(quint32(0));
    data += ApngChunks::bigEndianBytes(numerator) + ApngChunks::bigEndianBytes(denominator);
    data += '\0'; // left as drawn: the next frame covers it whole
    data += '\0'; // replaces the canvas, transparent pixels included
    return ApngChunks::bytes("fcTL", data);
}

bool ApngWriter::add(const QImage &frame, int durationMs)
{
    // The assignment inside the return marks the writer as failed and yields false.
    if (m_failed || frame.isNull() || (m_frames > 0 && frame.size() != m_canvas))
        return !(m_failed = true);
    if (m_frames == 0) {
        m_canvas = frame.size();
        m_format = frame.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    }
    const std::optional<QList<ApngChunks::Chunk>> chunks = encodedChunks(frame.convertToFormat(m_format));
    // The file has a single IHDR, so a later frame whose header differs could not be decoded with
    // it.
    if (!chunks || chunks->isEmpty() || chunks->first().type != "IHDR"
        || (m_frames > 0 && chunks->first().data != m_header))
        return !(m_failed = true);
    QByteArray data;
    QByteArray colour;
    bool imageData = false;
    // An encoded frame may hold several IDAT chunks; their contents are joined into one. From the
    // first frame, what stands between IHDR and the image data is kept as well.
    for (const ApngChunks::Chunk &chunk : chunks->mid(1)) {
        if (chunk.type == "IDAT") {
            imageData = true;
            data += chunk.data;
        } else if (m_frames == 0 && !imageData && chunk.type != "IEND") {
            colour += ApngChunks::bytes(chunk.type, chunk.data);
        }
    }
    if (m_frames == 0) {
        m_header = chunks->first().data;
        // The device may already hold other data, so positions are taken from here and not assumed
        // to be 0.
        m_start = m_out->pos();
        // The count is not known yet: the control is written again at the end.
        if (!write(ApngChunks::signature() + ApngChunks::bytes("IHDR", m_header)))
            return false;
        m_controlAt = m_out->pos();
        if (!write(animationControl() + colour))
            return false;
    }
    if (!write(frameControl(durationMs)))
        return false;
    // The first frame is also the still image that readers without animation show.
    if (m_frames == 0 ? !write(ApngChunks::bytes("IDAT", data))
                      : !write(ApngChunks::bytes("fdAT", ApngChunks::bigEndianBytes(m_sequence++) + data)))
        return false;
    // Raised only after both chunks are written, since the count ends up in the file and 0 marks
    // the first frame above.
    ++m_frames;
    return true;
}

bool ApngWriter::end()
{
    if (m_failed || m_frames == 0)
        return false;
    // From here on write() would report failure, so the lines below use the device directly.
    m_failed = true; // no frame after the end
    if (m_out->write(ApngChunks::bytes("IEND", {})) < 0)
        return false;
    const qint64 after = m_out->pos();
    const QByteArray control = animationControl();
    // Returns to the end afterwards, so the device is left just behind the finished file.
    if (!m_out->seek(m_controlAt) || m_out->write(control) != control.size() || !m_out->seek(after))
        return false;
    return true;
}

QByteArray ApngWriter::finish()
{
    // With a caller's device this returns empty and does not end the file; end() is the call for
    // that.
    if (m_out != &m_memory || !end())
        return {};
    return m_memory.data().mid(m_start);
}
