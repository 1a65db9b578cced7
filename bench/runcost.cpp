// Wall and thread CPU clocks, and the instruction counter of Linux's performance events for this thread alone.
#include "runcost.h"

#include <chrono>
#include <cstdint>
#include <ctime>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// CPU seconds used by the calling thread alone, from its per-thread clock; only the difference
// between two readings is used.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The instructions this thread retires in user space while it lives; -1 when the counter cannot be opened.
class InstructionCounter
{
public:
    InstructionCounter()
    {
        perf_event_attr attributes{};
        attributes.type = PERF_TYPE_HARDWARE;
        attributes.size = sizeof(attributes);
        attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
        // Created disabled, then reset and enabled once the open succeeds, so the count starts at
        // zero when the object is built.
        attributes.disabled = 1;
        attributes.exclude_kernel = 1;
        attributes.exclude_hv = 1;
        // Pid 0 with cpu -1 follows the calling thread on any processor, and group -1 makes this
        // counter stand alone; a negative result leaves the counter unusable.
        m_file = int(syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
        if (m_file >= 0) {
            ioctl(m_file, PERF_EVENT_IOC_RESET, 0);
            ioctl(m_file, PERF_EVENT_IOC_ENABLE, 0);
        }
    }
    ~InstructionCounter()
    {
        if (m_file >= 0)
            close(m_file);
    }
    InstructionCounter(const InstructionCounter &) = delete;
    InstructionCounter &operator=(const InstructionCounter &) = delete;

    double count() const
    {
        std::uint64_t value = 0;
        // A counter that failed to open, or a read shorter than eight bytes, both answer 0.
        if (m_file < 0 || read(m_file, &value, sizeof(value)) != sizeof(value))
            return 0;
        return double(value);
    }

private:
    int m_file = -1;
};

} // namespace

RunCost RunCost::of(const std::function<void()> &work)
{
    // Enabled before the clocks start and read after they stop, so the instruction count also
    // includes those clock readings around the work.
    InstructionCounter instructions;
    const double cpuStart = threadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    work();
    RunCost cost;
    cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    cost.cpuSeconds = threadCpuSeconds() - cpuStart;
    cost.instructions = instructions.count();
    return cost;
}
