#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <functional>
#include <optional>

// Random reads from a media file whose structure is being checked: only the
// headers are read, never the samples between them. Little and big-endian
// numbers are read from what it returns.
//
// Small reads are served from a window of the file read ahead, so a file of
// millions of tiny elements costs a read a window, not a read an element. The
// cancel test is asked each time the file itself is read: once it says so,
// every read comes back empty and the readers' walks end where they are.
class ContainerBytes
{
public:
    // Refuses anything but a regular file: opening a FIFO would block.
    bool open(const QString &path);
    qint64 size() const { return m_size; }
    // Up to `length` bytes from `position`; fewer at the end of the file.
    QByteArray read(qint64 position, qint64 length);
    // The same without a copy: valid until the next read.
    QByteArrayView peek(qint64 position, qint64 length)
    {
        // Inline for the common case, a header inside the window: floods of elements take this path.
        const qint64 offset = position - m_windowStart;
        if (offset >= 0 && length > 0 && offset + length <= m_window.size() && !m_cancelled)
            return QByteArrayView(m_window.constData() + offset, length);
        return peekFile(position, length);
    }

    void setCancel(std::function<bool()> cancelled) { m_cancel = std::move(cancelled); }
    // Asks the cancel test, for work done outside these reads; once true, it stays so.
    bool cancelRequested();
    bool isCancelled() const { return m_cancelled; }
    // The bytes read from the file so far.
    qint64 bytesRead() const { return m_bytesRead; }

    // Where `length` bytes stated from `position` end, or nothing when they run
    // past `limit`: a size read from a file is weighed against what is there
    // before it is added to anything.
    static std::optional<qint64> endWithin(qint64 position, quint64 length, qint64 limit);

    static quint32 be32(QByteArrayView bytes, qsizetype at);
    static quint64 be64(QByteArrayView bytes, qsizetype at);
    static quint16 be16(QByteArrayView bytes, qsizetype at);
    static quint32 le32(QByteArrayView bytes, qsizetype at);

private:
    QByteArray readFile(qint64 position, qint64 length);
    QByteArrayView peekFile(qint64 position, qint64 length);

    QFile m_file;
    qint64 m_size = 0;
    QByteArray m_window;
    qint64 m_windowStart = 0;
    std::function<bool()> m_cancel;
    bool m_cancelled = false;
    qint64 m_bytesRead = 0;
};
