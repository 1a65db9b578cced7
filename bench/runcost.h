// What one run of a piece of work costs on the calling thread: wall time, CPU time and instructions retired.
#pragma once

#include <functional>

struct RunCost
{
    double wallSeconds = 0;
    double cpuSeconds = 0;
    // Counted in user space by the processor's counter; 0 where the system lets no program read it.
    double instructions = 0;

    static RunCost of(const std::function<void()> &work);
};
