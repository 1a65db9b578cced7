// Holds every file write at its first step while it lives, until released, as a slow disk would; counts the writes.
#pragma once

#include "textfile.h"

#include <condition_variable>
#include <mutex>

// The held write keeps the write hook's lock: the thread that releases must not write files meanwhile.
class HeldWrites
{
public:
    HeldWrites()
    {
        TextFile::setWriteHook([this](TextFile::WriteStep step) {
            if (step == TextFile::WriteStep::Open) {
                std::unique_lock lock(m_mutex);
                ++m_begun;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return m_released; });
            }
            return false;
        });
    }
    ~HeldWrites()
    {
        release();
        TextFile::setWriteHook({});
    }
    HeldWrites(const HeldWrites &) = delete;
    HeldWrites &operator=(const HeldWrites &) = delete;

    // Until count writes have begun.
    void waitUntilBegun(int count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this, count] { return m_begun >= count; });
    }
    // Lets the held write and every later one go on.
    void release()
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    int begun()
    {
        const std::lock_guard lock(m_mutex);
        return m_begun;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_begun = 0;
    bool m_released = false;
};
