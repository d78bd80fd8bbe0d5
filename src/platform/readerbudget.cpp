/*
 * Admits requests for memory in ticket order against one shared total. take() draws a ticket,
 * waits for its turn and for room, books the bytes and passes the turn on; the Lease it returns
 * takes them off again when destroyed and wakes the waiters. The shared counters are touched only
 * under their mutex, while the count of running requests belongs to each thread.
 */
#include "platform/readerbudget.h"

#include "platform/readerclient.h"

#include <QMutex>
#include <QSet>
#include <QWaitCondition>

#include <algorithm>

namespace {

// Nothing signals the condition when a caller's `cancelled` turns true, so waits are cut short to
// ask again.
constexpr unsigned long kCancelCheckMs = 50;

// Never destroyed: readers that end after exit began still give their share back.
struct Shares
{
    QMutex mutex;
    QWaitCondition changed;
    qint64 held = 0;
    qint64 peak = 0;
    quint64 nextTicket = 0; // the order in which they asked
    quint64 serving = 0; // the ticket whose turn it is
    int waiters = 0;
    QSet<quint64> abandoned; // tickets given up before their turn

    // The next ticket's turn, past those given up.
    void advance()
    {
        // Call with the mutex held. With 4 served and 5 and 6 given up, the turn goes to 7.
        ++serving;
        while (abandoned.remove(serving))
            ++serving;
        changed.wakeAll();
    }
};

Shares &shares()
{
    static Shares *made = new Shares;
    return *made;
}

thread_local int requestsInUse = 0;

void give(qint64 bytes)
{
    // Books without comparing to the total, so nested requests can lift `held` above
    // windowsBytes().
    Shares &all = shares();
    QMutexLocker locker(&all.mutex);
    all.held += bytes;
    all.peak = std::max(all.peak, all.held);
}

} // namespace

ReaderBudget::Lease &ReaderBudget::Lease::operator=(Lease &&other) noexcept
{
    if (this != &other) {
        // Takes the old share out of this lease and returns it at the end of the block.
        Lease gone(std::move(*this));
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

ReaderBudget::Lease::~Lease()
{
    if (m_bytes <= 0)
        return;
    Shares &all = shares();
    QMutexLocker locker(&all.mutex);
    all.held -= m_bytes;
    all.changed.wakeAll();
}

ReaderBudget::InUse::InUse()
{
    ++requestsInUse;
}

ReaderBudget::InUse::~InUse()
{
    --requestsInUse;
}

qint64 ReaderBudget::windowsBytes()
{
    return ReaderClient::memoryLimitBytes();
}

std::optional<ReaderBudget::Lease>
ReaderBudget::take(qint64 bytes, const std::function<bool()> &cancelled, const std::function<bool()> &makeRoom)
{
    // A request above the total could never fit and would block everyone behind it.
    bytes = std::clamp<qint64>(bytes, 1, windowsBytes());
    if (requestsInUse > 0) {
        give(bytes);
        return Lease(bytes);
    }
    Shares &all = shares();
    QMutexLocker locker(&all.mutex);
    const quint64 ticket = all.nextTicket++;
    ++all.waiters;
    for (;;) {
        // Room alone is not enough: with 768 of 1024 MiB held, a first request for 512 waits, and
        // so does a later one for 256.
        if (all.serving == ticket && all.held + bytes <= windowsBytes()) {
            all.held += bytes;
            all.peak = std::max(all.peak, all.held);
            break;
        }
        if (cancelled && cancelled()) {
            --all.waiters;
            // At the front the turn must move on now; further back, advance() skips the ticket
            // later.
            if (all.serving == ticket)
                all.advance();
            else
                all.abandoned.insert(ticket);
            return std::nullopt;
        }
        if (all.serving == ticket && makeRoom) {
            // A Lease that ends inside makeRoom() locks this same mutex. The sums may have changed
            // by the relock, so the loop tests them afresh.
            locker.unlock();
            const bool ended = makeRoom();
            locker.relock();
            if (ended)
                continue;
        }
        all.changed.wait(&all.mutex, kCancelCheckMs);
    }
    --all.waiters;
    all.advance();
    return Lease(bytes);
}

qint64 ReaderBudget::held()
{
    Shares &all = shares();
    QMutexLocker locker(&all.mutex);
    return all.held;
}

qint64 ReaderBudget::peakHeld()
{
    Shares &all = shares();
    QMutexLocker locker(&all.mutex);
    return all.peak;
}

void ReaderBudget::resetPeak()
{
    Shares &all = shares();
    QMutexLocker locker(&all.mutex);
    // Shares still held count towards the new peak, so it does not restart at zero.
    all.peak = all.held;
}

bool ReaderBudget::hasWaiters()
{
    Shares &all = shares();
    QMutexLocker locker(&all.mutex);
    return all.waiters > 0;
}
