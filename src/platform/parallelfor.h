// Running one piece of work for each index of a range on several threads at once.
#pragma once

#include <QtGlobal>

#include <functional>

class QThreadPool;

class ParallelFor
{
public:
    // Runs work(index) once for every index below count, on the pool's threads and the calling thread, and
    // returns once every call has returned. Each thread is woken once and takes the next index as it finishes
    // one, so that a short piece of work costs no hand-over between threads; the calling thread does it all
    // when the pool has no thread free. work must not throw.
    static void run(QThreadPool &pool, qsizetype count, const std::function<void(qsizetype index)> &work);
};
