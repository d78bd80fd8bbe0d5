#pragma once

#include "platform/readerstop.h"

#include <atomic>
#include <optional>

// The reads one job or preview makes on the current thread, set up by whoever
// runs it: its cancel ends the reader process mid-request, and the first request
// the reader process did not answer is kept, so that the job can fail with that
// reason and later reads of the same file give up at once instead of starting
// another reader on it. Scopes nest; the innermost one counts.
class ReaderScope
{
public:
    explicit ReaderScope(const std::atomic_bool *cancel = nullptr);
    ~ReaderScope();
    ReaderScope(const ReaderScope &) = delete;
    ReaderScope &operator=(const ReaderScope &) = delete;

    // The scope of the current thread; null outside any.
    static ReaderScope *current();

    bool isCancelled() const { return m_cancel && m_cancel->load(); }
    const std::atomic_bool *cancel() const { return m_cancel; }

    // The first request that ended without an answer.
    const std::optional<ReaderStop> &stop() const { return m_stop; }
    void recordStop(const ReaderStop &stop);

private:
    const std::atomic_bool *m_cancel; // set by another thread, read by this one
    std::optional<ReaderStop> m_stop; // this thread only
    ReaderScope *m_outer;
};
