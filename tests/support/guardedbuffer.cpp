/*
 * Maps whole pages plus one guard page and places the buffer flush against the guard.
 */
#include "support/guardedbuffer.h"

#include <sys/mman.h>
#include <unistd.h>

GuardedBuffer::GuardedBuffer(qsizetype size)
    : m_size(size)
{
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, 5000 bytes use 8192, and the data starts at offset 3192.
    const std::size_t used = (std::size_t(size) + page - 1) / page * page;
    m_length = used + page;
    void *mapping = ::mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return;
    m_mapping = mapping;
    auto *bytes = static_cast<uchar *>(mapping);
    // On failure data() stays null, but the destructor still unmaps.
    if (::mprotect(bytes + used, page, PROT_NONE) != 0)
        return;
    m_data = bytes + used - std::size_t(size);
}

GuardedBuffer::~GuardedBuffer()
{
    if (m_mapping)
        ::munmap(m_mapping, m_length);
}
