#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

// The memory that the windows' reader processes (previews, pages, GIFs that
// play) may hold at once, shared out as the memory limits the readers start
// with. A reader holds its share while it lives, waiting or at work; one that
// does not fit waits, in the order asked, until readers end. The running job's
// own reader is not counted here: it has a limit of its own. Any thread.
class ReaderBudget
{
public:
    // What the windows' readers hold in all: as much as the running job's own
    // reader may (ReaderClient::memoryLimitBytes, 1 GiB).
    static qint64 windowsBytes();
    // A window's reader first: a quarter, as many as previews are drawn at once.
    static qint64 windowReaderBytes() { return windowsBytes() / 4; }
    // Once more, for a picture that needed more than that: half.
    static qint64 largeWindowReaderBytes() { return windowsBytes() / 2; }

    // A share held; given back as it goes.
    class Lease
    {
    public:
        Lease() = default;
        explicit Lease(qint64 bytes)
            : m_bytes(bytes)
        {
        }
        Lease(Lease &&other) noexcept
            : m_bytes(std::exchange(other.m_bytes, 0))
        {
        }
        Lease &operator=(Lease &&other) noexcept;
        ~Lease();
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;
        qint64 bytes() const { return m_bytes; }

    private:
        qint64 m_bytes = 0;
    };

    // Waits until `bytes` fit. While they do not, `makeRoom` (called without
    // any lock held) may end a waiting reader of the windows: false when it
    // had none. Nothing once `cancelled` says so. A thread that holds a share
    // in a request still running gets its next at once, so that a read inside
    // a read never waits for itself.
    static std::optional<Lease>
    take(qint64 bytes, const std::function<bool()> &cancelled, const std::function<bool()> &makeRoom);

    // Marks the current thread's requests, during which it holds a share.
    class InUse
    {
    public:
        InUse();
        ~InUse();
        InUse(const InUse &) = delete;
        InUse &operator=(const InUse &) = delete;
    };

    // What the windows' readers hold now, and the most they held since resetPeak.
    static qint64 held();
    static qint64 peakHeld();
    static void resetPeak();
    // Whether a reader waits for its share now.
    static bool hasWaiters();
};
