#include "platform/readerscope.h"

namespace {
// The innermost scope of each thread; a scope lives on its thread's stack.
thread_local ReaderScope *innermost = nullptr;
} // namespace

ReaderScope::ReaderScope(const std::atomic_bool *cancel)
    : m_cancel(cancel)
    , m_outer(innermost)
{
    innermost = this;
}

ReaderScope::~ReaderScope()
{
    innermost = m_outer;
}

ReaderScope *ReaderScope::current()
{
    return innermost;
}

void ReaderScope::recordStop(const ReaderStop &stop)
{
    if (!m_stop)
        m_stop = stop;
}
