// Files rewritten at every small change (the settings, the user defaults), written on a thread of their own.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Writes on a thread of its own, so that the thread asking never waits for the disk. Writes asked for while one is
// under way coalesce: only the newest waiting one is made, after the one under way, so an older snapshot never lands
// after a newer one. Every write that was made is told to the handler, in order, on the thread that made the writer,
// once that thread's event loop turns or finish() is called.
class BackgroundWriter
{
public:
    struct Outcome
    {
        QString path;
        bool written = false;
        // Why it failed, and whether the file was replaced all the same (see TextFile::writeBytes).
        QString error;
        bool replaced = false;
    };
    using OutcomeHandler = std::function<void(const Outcome &)>;
    // A write made on the writer's thread.
    using Write = std::function<Outcome()>;

    explicit BackgroundWriter(OutcomeHandler handler);
    // Waits for the write under way and the one waiting; outcomes not told by then are dropped (finish() first to
    // have them).
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;

    // Hands the bytes over to be written atomically at path (TextFile::writeBytes), replacing a write that has not
    // begun yet.
    void write(const QString &path, const QByteArray &bytes);
    // The same for a write of the caller's.
    void write(Write write);
    // Waits until every write asked for is done, tells the outcomes not told yet, and answers whether the last write
    // worked (true when none was asked for).
    bool finish();

private:
    void run();
    // Tells the outcomes one at a time, so that a handler that turns the event loop (a message box) keeps the order.
    void tellOutcomes();

    const OutcomeHandler m_handler;
    bool m_lastWritten = true;
    // Lives in the thread that made the writer: outcomes are told there.
    QObject m_teller;

    // Shared with the writing thread.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::optional<Write> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    QList<Outcome> m_outcomes;

    std::thread m_thread;
};
