// File writes on a thread of their own, the newest waiting write replacing older ones.
#include "backgroundwriter.h"

#include "textfile.h"

#include <utility>

// m_thread is declared last, so run() starts only after the mutex, flags and teller it uses exist.
BackgroundWriter::BackgroundWriter(OutcomeHandler handler)
    : m_handler(std::move(handler))
    , m_thread([this] { run(); })
{}

BackgroundWriter::~BackgroundWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void BackgroundWriter::write(const QString &path, const QByteArray &bytes)
{
    write([path, bytes] {
        Outcome outcome;
        outcome.path = path;
        outcome.written = TextFile::writeBytes(path, bytes, &outcome.error, &outcome.replaced);
        return outcome;
    });
}

void BackgroundWriter::write(Write write)
{
    {
        const std::lock_guard lock(m_mutex);
        // Replaces any write run() has not taken yet, which is how writes coalesce; one under way
        // was already taken out.
        m_waiting = std::move(write);
    }
    m_wake.notify_one();
}

bool BackgroundWriter::finish()
{
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return !m_waiting && !m_writing; });
    }
    tellOutcomes();
    return m_lastWritten;
}

void BackgroundWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_waiting || m_stopping; });
        // Stopping still writes what waits: the file holds the newest bytes asked for.
        if (!m_waiting)
            return;
        // Emptying the slot under the lock lets write() queue a newer write while this one runs.
        const Write write = *std::exchange(m_waiting, std::nullopt);
        m_writing = true;
        // The disk write runs unlocked, so write() and finish() never wait on the disk.
        lock.unlock();
        Outcome outcome = write();
        lock.lock();
        m_writing = false;
        m_outcomes.append(std::move(outcome));
        // Queued to m_teller, which lives in the maker's thread, so the handler runs there.
        QMetaObject::invokeMethod(
            &m_teller, [this] { tellOutcomes(); }, Qt::QueuedConnection);
        m_done.notify_all();
    }
}

void BackgroundWriter::tellOutcomes()
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        if (m_outcomes.isEmpty())
            return;
        const Outcome outcome = m_outcomes.takeFirst();
        // Unlocked before the handler, so a handler that calls write() does not deadlock on the
        // mutex.
        lock.unlock();
        m_lastWritten = outcome.written;
        m_handler(outcome);
    }
}
