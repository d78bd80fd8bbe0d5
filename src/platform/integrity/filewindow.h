#pragma once

#include <QByteArray>
#include <QIODevice>

#include <cstring>
#include <utility>

// Reads a file front to back through a window of fixed size: no file is held
// whole in memory, however large.
class FileWindow
{
public:
    explicit FileWindow(QIODevice &file, quint64 from = 0)
        : m_file(file)
        , m_size(quint64(qMax<qint64>(file.size(), 0)))
        , m_base(qMin(from, m_size))
    {
    }

    quint64 position() const { return m_base + quint64(m_at); }

    // The next byte, or -1 at the end of the file.
    int next()
    {
        if (m_at == m_filled && !refill())
            return -1;
        return quint8(m_buffer.constData()[m_at++]);
    }

    // Reads count bytes into `into`; false when the file ends first.
    bool read(char *into, quint64 count)
    {
        while (count > 0) {
            if (m_at == m_filled && !refill())
                return false;
            const quint64 piece = qMin(count, quint64(m_filled - m_at));
            std::memcpy(into, m_buffer.constData() + m_at, size_t(piece));
            m_at += qsizetype(piece);
            into += piece;
            count -= piece;
        }
        return true;
    }

    // Skips count bytes; false when the file ends first.
    bool skip(quint64 count)
    {
        if (count <= quint64(m_filled - m_at)) {
            m_at += qsizetype(count);
            return true;
        }
        const quint64 from = position();
        const bool inFile = count <= m_size - from;
        m_base = inFile ? from + count : m_size;
        m_at = m_filled = 0;
        return inFile;
    }

    // The bytes from the position to the end of the window, read in when the
    // window is used up; empty at the end of the file. skip() moves past them.
    std::pair<const quint8 *, const quint8 *> window()
    {
        if (m_at == m_filled && !refill())
            return {nullptr, nullptr};
        const auto *data = reinterpret_cast<const quint8 *>(m_buffer.constData());
        return {data + m_at, data + m_filled};
    }

    // Moves to the next byte 0xFF; false when there is none.
    bool findFF()
    {
        for (;;) {
            if (m_at == m_filled && !refill())
                return false;
            const char *start = m_buffer.constData() + m_at;
            const void *found = std::memchr(start, 0xFF, size_t(m_filled - m_at));
            if (found) {
                m_at += static_cast<const char *>(found) - start;
                return true;
            }
            m_at = m_filled;
        }
    }

private:
    static constexpr qsizetype windowSize = 256 * 1024;

    bool refill();

    QIODevice &m_file;
    const quint64 m_size;
    quint64 m_base; // file position of m_buffer's first byte
    QByteArray m_buffer;
    qsizetype m_filled = 0;
    qsizetype m_at = 0;
};
