#pragma once

#include <QDBusUnixFileDescriptor>
#include <QMutex>

#include <optional>

// Keeps the session from going to sleep while work runs, through logind's
// "idle:sleep" inhibitor lock: a file descriptor that holds the lock until it
// is closed. Both job queues share one lock; every run that starts takes a
// hold, and the lock goes when the last hold is given back, so a run that ends
// first never drops the lock under another that still works.
class IdleSleepInhibitor
{
public:
    static IdleSleepInhibitor &shared();

    // Takes a hold. The first hold asks logind for the lock: true when it was
    // granted, false when refused (then later holds do not ask again until every
    // hold is given back). Absent for every hold after the first.
    std::optional<bool> acquire();
    // Gives a hold back; the lock is released with the last one. Without holds, nothing happens.
    void release();

    int holderCount() const;
    bool isInhibiting() const;

private:
    IdleSleepInhibitor() = default;

    mutable QMutex m_mutex; // guards the fields below: the two queues' runs start and end on different threads
    int m_holders = 0;
    QDBusUnixFileDescriptor m_lock;
    bool m_warned = false;
};

// The queues' names for taking and giving back a hold.
std::optional<bool> preventIdleSleep();
void allowIdleSleep();
