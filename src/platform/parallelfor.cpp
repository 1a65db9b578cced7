#include "parallelfor.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

void ParallelFor::run(QThreadPool &pool, qsizetype count, const std::function<void(qsizetype index)> &work)
{
    // Shared with the pool's tasks, which may start only after every index is done: such a task finds no index
    // left and never calls work, which may be gone by then.
    struct Progress
    {
        std::atomic<qsizetype> next = 0;
        std::atomic<qsizetype> done = 0;
    };
    const auto progress = std::make_shared<Progress>();
    // A throw would leave the other threads at work on what the caller frees: it ends the program instead.
    const auto workThrough = [progress, count, &work]() noexcept {
        for (qsizetype index; (index = progress->next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            work(index);
            if (progress->done.fetch_add(1, std::memory_order_acq_rel) + 1 == count)
                progress->done.notify_all();
        }
    };
    const qsizetype helpers = std::min<qsizetype>(pool.maxThreadCount(), count) - 1;
    for (qsizetype helper = 0; helper < helpers; ++helper)
        if (!pool.tryStart(workThrough))
            break;
    workThrough();
    for (qsizetype done = progress->done.load(std::memory_order_acquire); done < count;
         done = progress->done.load(std::memory_order_acquire))
        progress->done.wait(done, std::memory_order_acquire);
}
