#pragma once

#include <QtGlobal>

#include <atomic>

// How far a reader of one scan has got, for a reader of a later scan that
// needs its blocks done first: published every so often, and when it stops.
class JPEGBlockProgress
{
public:
    static constexpr quint64 stopped = ~quint64(0);

    void publish(quint64 blocksDone)
    {
        m_done.store(blocksDone, std::memory_order_release);
        m_done.notify_all();
    }

    // Waits until more than `block` blocks are done; returns how many are.
    quint64 waitBeyond(quint64 block) const
    {
        quint64 done = m_done.load(std::memory_order_acquire);
        while (done <= block) {
            m_done.wait(done, std::memory_order_acquire);
            done = m_done.load(std::memory_order_acquire);
        }
        return done;
    }

private:
    std::atomic<quint64> m_done {0};
};

// Reads the coded units of one scan without making any pixels: true when the
// scan's data holds every unit the frame asks for. An AC scan of a progressive
