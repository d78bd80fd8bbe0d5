#pragma once

#include <QtGlobal>

#include <cstddef>

// Memory whose last byte lies right before a page that cannot be touched: a
// write or read past its end stops the process at once, also inside C
// libraries (libswscale, zlib) that the sanitizers do not watch.
class GuardedBuffer
{
public:
    explicit GuardedBuffer(qsizetype size);
    ~GuardedBuffer();
    GuardedBuffer(const GuardedBuffer &) = delete;
    GuardedBuffer &operator=(const GuardedBuffer &) = delete;

    // Null when the pages could not be mapped.
    uchar *data() const { return m_data; }
    qsizetype size() const { return m_size; }

private:
    void *m_mapping = nullptr;
    std::size_t m_length = 0;
    uchar *m_data = nullptr;
    qsizetype m_size = 0;
};
