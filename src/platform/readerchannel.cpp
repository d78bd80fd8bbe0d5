/*
 * Carries length-prefixed messages and raw pictures over one socket descriptor. A picture is a
 * layout message followed by its bare pixel bytes, so the two ends must make matching calls in the
 * same order. Reads go through readAll, which calls waitReadable before each chunk and so follows
 * the cancel and deadline last given to setWaits. A status other than ok may leave a message half
 * transferred, and the stream holds no marker to resume from.
 */
#include "platform/readerchannel.h"

#include "platform/imagedecoder.h"

#include <QColorSpace>
#include <QDataStream>
#include <QIODevice>
#include <QMap>

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// poll() does not see a cancel flag change, so long waits are cut into slices of this length.
constexpr int kCancelCheckMs = 50;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

struct ImageLayout
{
    qint32 format = QImage::Format_Invalid;
    qint32 width = 0;
    qint32 height = 0;
    qint64 bytesPerLine = 0;
    QByteArray iccProfile;
    qint32 dotsPerMeterX = 0;
    qint32 dotsPerMeterY = 0;
    QMap<QString, QString> text;
    QList<QRgb> colorTable;
};

// The field order here must match readLayout exactly; a null image is the format field alone.
QByteArray layoutOf(const QImage &image)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    if (image.isNull()) {
        stream << qint32(QImage::Format_Invalid);
        return bytes;
    }
    QMap<QString, QString> text;
    for (const QString &key : image.textKeys())
        text.insert(key, image.text(key));
    stream << qint32(image.format()) << qint32(image.width()) << qint32(image.height()) << qint64(image.bytesPerLine())
           << image.colorSpace().iccProfile() << qint32(image.dotsPerMeterX()) << qint32(image.dotsPerMeterY()) << text
           << image.colorTable();
    return bytes;
}

// Nothing for a null image; false for a layout this process would not make.
bool readLayout(const QByteArray &bytes, ImageLayout *layout)
{
    QDataStream stream(bytes);
    stream.setVersion(kStreamVersion);
    stream >> layout->format;
    if (layout->format == QImage::Format_Invalid)
        return stream.status() == QDataStream::Ok;
    stream >> layout->width >> layout->height >> layout->bytesPerLine >> layout->iccProfile >> layout->dotsPerMeterX
        >> layout->dotsPerMeterY >> layout->text >> layout->colorTable;
    // Format_Invalid is 0 and NImageFormats is one past the last format, so a negative or unknown
    // number fails before receiveImage casts it. The size is bounded here because receiveImage
    // allocates from it next.
    return stream.status() == QDataStream::Ok && layout->format > QImage::Format_Invalid
        && layout->format < QImage::NImageFormats && ImageDecoder::fitsDecodeBound(layout->width, layout->height);
}

} // namespace

ReaderChannel::ReaderChannel(int fd)
    : m_fd(fd)
{
}

void ReaderChannel::setWaits(const std::atomic_bool *cancel,
                             QDeadlineTimer deadline,
                             const std::function<bool()> &cancelled)
{
    m_cancel = cancel;
    m_cancelled = cancelled;
    m_deadline = deadline;
}

ReaderChannel::Status ReaderChannel::waitReadable()
{
    for (;;) {
        // Checked before the deadline, so a request both cancelled and expired reports cancelled.
        if ((m_cancel && m_cancel->load()) || (m_cancelled && m_cancelled()))
            return Status::cancelled;
        if (m_deadline.hasExpired())
            return Status::timedOut;
        const qint64 remaining = m_deadline.remainingTime(); // -1: no deadline
        // With 20 ms left this waits 20, with 500 left 50, with no deadline 50.
        int waitMs = remaining < 0 ? kCancelCheckMs : int(std::min<qint64>(kCancelCheckMs, remaining));
        // With nothing to check and no deadline, poll may block until the socket has something.
        if (!m_cancel && !m_cancelled && remaining < 0)
            waitMs = -1;
        pollfd entry {m_fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, waitMs);
        if (ready > 0)
            return Status::ok; // data, or the end, which the read then sees
        // A slice that ran out (0) or a signal (EINTR) loops back to check the cancel and deadline
        // again.
        if (ready < 0 && errno != EINTR)
            return Status::closed;
    }
}

ReaderChannel::Status ReaderChannel::readAll(char *data, qint64 size)
{
    while (size > 0) {
        if (const Status waited = waitReadable(); waited != Status::ok)
            return waited;
        // A read may return less than asked; the 1 MiB cap brings large pictures back to
        // waitReadable between chunks.
        const ssize_t got = ::read(m_fd, data, size_t(std::min<qint64>(size, 1 << 20)));
        if (got == 0)
            return Status::closed;
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return Status::closed;
        }
        data += got;
        size -= got;
    }
    return Status::ok;
}

ReaderChannel::Status ReaderChannel::writeAll(const char *data, qint64 size)
{
    while (size > 0) {
        // No SIGPIPE: a reader that died is a failed request, not the end of the program.
        const ssize_t sent = ::send(m_fd, data, size_t(std::min<qint64>(size, 1 << 20)), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return Status::closed;
        }
        data += sent;
        size -= sent;
    }
    return Status::ok;
}

ReaderChannel::Status ReaderChannel::send(const QByteArray &message)
{
    // The length goes in the machine's own byte order, which receive reads back unchanged.
    const quint32 length = quint32(message.size());
    if (const Status status = writeAll(reinterpret_cast<const char *>(&length), sizeof length); status != Status::ok)
        return status;
    return writeAll(message.constData(), message.size());
}

ReaderChannel::Status ReaderChannel::receive(QByteArray *message)
{
    quint32 length = 0;
    if (const Status status = readAll(reinterpret_cast<char *>(&length), sizeof length); status != Status::ok)
        return status;
    // Refused before the resize, so a wrong length allocates nothing.
    if (length > maxMessageBytes)
        return Status::closed;
    message->resize(qsizetype(length));
    return readAll(message->data(), length);
}

// Rows are sent with their padding, so a picture whose row length differs from what QImage
// allocates itself is refused by receiveImage.
ReaderChannel::Status ReaderChannel::sendImage(const QImage &image)
{
    if (const Status status = send(layoutOf(image)); status != Status::ok || image.isNull())
        return status;
    return writeAll(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
}

// *image changes only when the result is ok; a failure midway leaves the caller's picture as it
// was.
ReaderChannel::Status ReaderChannel::receiveImage(QImage *image)
{
    QByteArray bytes;
    if (const Status status = receive(&bytes); status != Status::ok)
        return status;
    ImageLayout layout;
    if (!readLayout(bytes, &layout))
        return Status::closed;
    if (layout.format == QImage::Format_Invalid) {
        *image = QImage();
        return Status::ok;
    }
    QImage received(layout.width, layout.height, QImage::Format(layout.format));
    // Both ends are this build of Qt: any other row length is no picture of ours.
    if (received.isNull() || received.bytesPerLine() != layout.bytesPerLine)
        return Status::closed;
    // The byte count comes from the picture allocated here: 3x2 in RGB888 has 9-byte rows padded
    // to 12, so 24 bytes are read.
    if (const Status status = readAll(reinterpret_cast<char *>(received.bits()), received.sizeInBytes());
        status != Status::ok)
        return status;
    // This only labels the pixels with their colour space; it converts none.
    if (!layout.iccProfile.isEmpty())
        received.setColorSpace(QColorSpace::fromIccProfile(layout.iccProfile));
    if (!layout.colorTable.isEmpty())
        received.setColorTable(layout.colorTable);
    received.setDotsPerMeterX(layout.dotsPerMeterX);
    received.setDotsPerMeterY(layout.dotsPerMeterY);
    for (auto it = layout.text.cbegin(); it != layout.text.cend(); ++it)
        received.setText(it.key(), it.value());
    *image = received;
    return Status::ok;
}
