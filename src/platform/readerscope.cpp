#include "platform/readerscope.h"

#include "platform/readerclient.h"

namespace {
// The innermost scope of each thread; a scope lives on its thread's stack.
thread_local ReaderScope *innermost = nullptr;
} // namespace

ReaderScope::ReaderScope(const std::atomic_bool *cancel, Use use)
    : m_cancel(cancel)
    , m_use(use)
    , m_outer(innermost)
    , m_account(&m_ownAccount)
{
    if (m_use == Use::inherit)
        m_use = m_outer ? m_outer->m_use : Use::job;
    // A scope inside a job's counts against the job's time; a new job's starts its own.
    if (use == Use::inherit && m_outer)
        m_account = m_outer->m_account;
    else if (m_use == Use::job)
        m_ownAccount.limit = jobProcessorSeconds(ReaderClient::processorSeconds());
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

std::optional<ReaderStop> ReaderScope::stopOf(const QString &path) const
{
    for (const ReaderScope *scope = this; scope; scope = scope->m_outer) {
        if (scope->m_stop && scope->m_stop->path == path)
            return scope->m_stop;
    }
    return std::nullopt;
}

std::optional<double> ReaderScope::processorSecondsLeft() const
{
    if (m_account->limit <= 0)
        return std::nullopt;
    return std::max(0.0, m_account->limit - m_account->spent);
}

int ReaderScope::processorSecondsInAll() const
{
    return m_account->limit;
}

void ReaderScope::chargeProcessorSeconds(double seconds)
{
    m_account->spent += std::max(0.0, seconds);
}
