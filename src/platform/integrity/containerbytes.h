#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Random reads from a media file whose structure is being checked: only the
// headers are read, never the samples between them. Little and big-endian
// numbers are read from what it returns.
class ContainerBytes
{
public:
    // Refuses anything but a regular file: opening a FIFO would block.
    bool open(const QString &path);
    qint64 size() const { return m_size; }
    // Up to `length` bytes from `position`; fewer at the end of the file.
    QByteArray read(qint64 position, qint64 length);

    static quint32 be32(const QByteArray &bytes, qsizetype at);
    static quint64 be64(const QByteArray &bytes, qsizetype at);
    static quint16 be16(const QByteArray &bytes, qsizetype at);
    static quint32 le32(const QByteArray &bytes, qsizetype at);

private:
    QFile m_file;
    qint64 m_size = 0;
};
