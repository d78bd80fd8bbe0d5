#include "platform/integrity/containerbytes.h"

#include <QFileInfo>
#include <QtEndian>

bool ContainerBytes::open(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    m_file.setFileName(path);
    // Unbuffered: the reads jump from header to header, and a buffer would fill
    // itself with the samples between them.
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    m_size = m_file.size();
    return true;
}

QByteArray ContainerBytes::read(qint64 position, qint64 length)
{
    if (position < 0 || length <= 0 || position >= m_size || !m_file.seek(position))
        return {};
    return m_file.read(std::min(length, m_size - position));
}

quint16 ContainerBytes::be16(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

quint32 ContainerBytes::be32(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint64 ContainerBytes::be64(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint64>(bytes.constData() + at);
}

quint32 ContainerBytes::le32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
