#include "platform/integrity/containerbytes.h"

#include <QFileInfo>
#include <QtEndian>

namespace {

// Headers a few bytes apart share a window; a jump over the samples between
// them costs one window, so it stays small.
constexpr qint64 kWindow = 32 * 1024;

} // namespace

bool ContainerBytes::open(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    m_file.setFileName(path);
    // Unbuffered: the window is the only buffer, and QFile's would fill itself
    // with the samples between the headers.
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    m_size = m_file.size();
    return true;
}

bool ContainerBytes::cancelRequested()
{
    m_cancelled = m_cancelled || (m_cancel && m_cancel());
    return m_cancelled;
}

QByteArray ContainerBytes::readFile(qint64 position, qint64 length)
{
    if (cancelRequested() || !m_file.seek(position))
        return {};
    QByteArray bytes = m_file.read(length);
    m_bytesRead += bytes.size();
    return bytes;
}

QByteArrayView ContainerBytes::peekFile(qint64 position, qint64 length)
{
    if (position < 0 || length <= 0 || position >= m_size || m_cancelled)
        return {};
    length = std::min(length, m_size - position);
    if (position < m_windowStart || length > m_windowStart + m_window.size() - position) {
        m_window = readFile(position, std::max(length, std::min(kWindow, m_size - position)));
        m_windowStart = position;
    }
    const qint64 offset = position - m_windowStart;
    return QByteArrayView(m_window).sliced(offset, std::min<qint64>(length, m_window.size() - offset));
}

QByteArray ContainerBytes::read(qint64 position, qint64 length)
{
    if (position < 0 || length <= 0 || position >= m_size || m_cancelled)
        return {};
    length = std::min(length, m_size - position);
    // What the window holds, or a window's worth, is served from it; a larger read goes straight to the file.
    if (length <= kWindow || (position >= m_windowStart && length <= m_windowStart + m_window.size() - position))
        return peek(position, length).toByteArray();
    return readFile(position, length);
}

std::optional<qint64> ContainerBytes::endWithin(qint64 position, quint64 length, qint64 limit)
{
    if (position < 0 || position > limit || length > quint64(limit - position))
        return std::nullopt;
    return position + qint64(length);
}

quint16 ContainerBytes::be16(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.data() + at);
}

quint32 ContainerBytes::be32(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.data() + at);
}

quint64 ContainerBytes::be64(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint64>(bytes.data() + at);
}

quint32 ContainerBytes::le32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}
