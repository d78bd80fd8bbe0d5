#pragma once

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

// A thread that only sleeps 1 ms at a time and notes the longest it went
// without waking: how long the machine itself (other builds, a busy host)
// holds up a thread that has nothing to do. A main-thread stall close to this
// figure says little about the program; the benchmarks print both.
class IdleGapProbe
{
public:
    IdleGapProbe()
        : m_thread([this] { run(); })
    {
    }
    ~IdleGapProbe() { stop(); }

    // Ends the probe; the longest gap in milliseconds.
    qint64 stop()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
        return m_longestMs;
    }

private:
    void run()
    {
        using Clock = std::chrono::steady_clock;
        Clock::time_point last = Clock::now();
        while (m_running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const Clock::time_point now = Clock::now();
            const qint64 gap = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
            m_longestMs = std::max<qint64>(m_longestMs, gap);
            last = now;
        }
    }

    std::atomic_bool m_running = true;
    std::atomic<qint64> m_longestMs = 0; // written by the probe thread, read after it ended
    std::thread m_thread;
};
