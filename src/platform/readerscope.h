#pragma once

#include "platform/readerstop.h"

#include <QString>

#include <atomic>
#include <optional>

// The reads one job or preview makes on the current thread, set up by whoever
// runs it: its cancel ends the reader process mid-request, and the first request
// the reader process did not answer is kept, so that the job can fail with that
// reason and later reads of the same file give up at once instead of starting
// another reader on it. Scopes nest; the innermost one counts, and one that
// does not say what it serves serves what the scope around it serves.
class ReaderScope
{
public:
    enum class Use {
        inherit, // as the scope around it; a job's reads where there is none
        job, // a job's reads: its own reader, and a bound on its reading in all
        window, // a window's: its readers share the windows' memory (ReaderBudget)
    };

    explicit ReaderScope(const std::atomic_bool *cancel = nullptr, Use use = Use::inherit);
    ~ReaderScope();
    ReaderScope(const ReaderScope &) = delete;
    ReaderScope &operator=(const ReaderScope &) = delete;

    // The scope of the current thread; null outside any.
    static ReaderScope *current();

    bool isCancelled() const { return m_cancel && m_cancel->load(); }
    const std::atomic_bool *cancel() const { return m_cancel; }
    // What the reads serve: job or window, never inherit.
    Use use() const { return m_use; }

    // The first request that ended without an answer.
    const std::optional<ReaderStop> &stop() const { return m_stop; }
    void recordStop(const ReaderStop &stop);
    // The stop of `path` in this scope or one around it on this thread.
    std::optional<ReaderStop> stopOf(const QString &path) const;

    // A job's reading in all takes one and a half times a request's processor
    // time, counted over this scope and those nested in it; none for a window's.
    static int jobProcessorSeconds(int requestSeconds) { return requestSeconds + requestSeconds / 2; }
    // Seconds the job may still read for; none where its reading is not bounded.
    std::optional<double> processorSecondsLeft() const;
    int processorSecondsInAll() const;
    void chargeProcessorSeconds(double seconds);

private:
    struct Account
    {
        int limit = 0; // 0: none
        double spent = 0;
    };

    const std::atomic_bool *m_cancel; // set by another thread, read by this one
    Use m_use;
    std::optional<ReaderStop> m_stop; // this thread only
    ReaderScope *m_outer;
    Account m_ownAccount;
    Account *m_account; // this scope's, or the one of the job around it
};
