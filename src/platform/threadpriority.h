#pragma once

// The scheduling weight of threads that do background work. Linux keeps a
// nice value per thread, and Qt's thread priorities do not reach it for
// ordinary threads: a busy worker weighs as much as the thread that paints
// the windows, and under load the windows stall.
class ThreadPriority
{
public:
    // Raises the calling thread's nice value by `increment` (at most to 19),
    // once per thread. False, with a warning, when the system refuses.
    static bool makeCurrentThreadBackground(int increment = 10);
    // The calling thread's nice value.
    static int currentNice();
};
