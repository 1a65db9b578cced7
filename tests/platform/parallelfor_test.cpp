// Work spread over a pool's threads: every index exactly once, whether the pool has threads free or not.
#include "parallelfor.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <semaphore>
#include <set>
#include <thread>
#include <vector>

namespace {

// Counts the calls for each index, and the threads that made them.
struct Calls
{
    // The vector is sized once here and never grows, since std::atomic can be neither copied nor
    // moved; every counter starts at zero.
    explicit Calls(qsizetype count)
        : perIndex(size_t(count))
    {}
    // Pool threads call this at the same time. The per-index counter is atomic and needs no lock,
    // while the std::set of thread ids is guarded by the mutex.
    void record(qsizetype index)
    {
        perIndex[size_t(index)].fetch_add(1);
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    }
    // True only when every index was recorded exactly once. A skipped index (0) and one run twice
    // (2) both fail it; with count 0 it is true.
    bool eachOnce() const
    {
        for (const std::atomic<int> &calls : perIndex)
            if (calls.load() != 1)
                return false;
        return true;
    }

    std::vector<std::atomic<int>> perIndex;
    std::mutex mutex;
    std::set<std::thread::id> threads;
};

} // namespace

TEST(ParallelFor, EveryIndexRunsOnceAndTheCallReturnsOnlyWhenAllHave)
{
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    // 0 and 1 are the empty and single-item edges, 3 is fewer items than the pool's four threads,
    // and 1000 keeps all of them busy.
    for (const qsizetype count : {0, 1, 3, 1000}) {
        Calls calls(count);
        ParallelFor::run(pool, count, [&](qsizetype index) {
            if (index % 7 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200)); // uneven pieces
            calls.record(index);
        });
        EXPECT_TRUE(calls.eachOnce()) << count;
    }
}

TEST(ParallelFor, ACallerWhosePoolIsBusyDoesTheWorkItself)
{
    constexpr int kThreads = 3;
    QThreadPool pool;
    pool.setMaxThreadCount(kThreads);
    // The three blocking tasks take every thread the pool has. Waiting on started until each has
    // run means no pool thread is free when ParallelFor::run is called.
    std::counting_semaphore<kThreads> started(0);
    std::counting_semaphore<kThreads> release(0);
    for (int thread = 0; thread < kThreads; ++thread)
        pool.start([&] {
            started.release();
            release.acquire();
        });
    for (int thread = 0; thread < kThreads; ++thread)
        started.acquire();
    Calls calls(50);
    ParallelFor::run(pool, 50, [&calls](qsizetype index) { calls.record(index); });
    EXPECT_TRUE(calls.eachOnce());
    EXPECT_EQ(calls.threads, std::set{std::this_thread::get_id()});
    // The held tasks are let go only after the checks, and waitForDone keeps the semaphores they
    // use alive until the tasks return.
    release.release(kThreads);
    pool.waitForDone();
}
