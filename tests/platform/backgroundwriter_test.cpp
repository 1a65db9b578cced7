// Writes on a thread of their own: the newest waiting write wins, nothing waiting is lost, outcomes come home once.
#include "backgroundwriter.h"

#include "failingwrites.h"
#include "heldwrites.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Every outcome told, and whether each was told on the test's own thread.
struct ToldOutcomes
{
    BackgroundWriter::OutcomeHandler handler()
    {
        return [this](const BackgroundWriter::Outcome &outcome) {
            outcomes.append(outcome);
            onThisThread.append(QThread::currentThread() == QCoreApplication::instance()->thread());
        };
    }

    QList<BackgroundWriter::Outcome> outcomes;
    QList<bool> onThisThread;
};

class BackgroundWriterTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before path is made inside it, and the
    // file goes when the fixture does.
    const QString path = dir.filePath(QStringLiteral("settings.json"));
};

} // namespace

TEST_F(BackgroundWriterTest, WritesAskedForDuringOneUnderWayLeaveOnlyTheNewestAfterIt)
{
    ToldOutcomes told;
    HeldWrites held;
    // The handler points into told, which is declared first so that it outlives the writer.
    BackgroundWriter writer(told.handler());
    writer.write(path, "first");
    // Waiting until the first write has begun keeps it under way, so the next three writes all
    // queue behind it.
    held.waitUntilBegun(1);
    for (const char *bytes : {"second", "third", "newest"})
        writer.write(path, bytes);
    held.release();

    EXPECT_TRUE(writer.finish());
    EXPECT_EQ(TestFiles::read(path), QByteArray("newest"));
    // Two begun writes are "first" and "newest"; "second" and "third" were replaced in the queue
    // before they began.
    EXPECT_EQ(held.begun(), 2) << "the ones replaced while waiting are never written";
    ASSERT_EQ(told.outcomes.size(), 2);
    EXPECT_TRUE(told.outcomes[0].written && told.outcomes[1].written);
    EXPECT_EQ(told.outcomes[1].path, path);
}

TEST_F(BackgroundWriterTest, DestroyingItWritesWhatWaits)
{
    HeldWrites held;
    {
        // Nothing is checked here but the file, so outcomes are dropped.
        BackgroundWriter writer([](const BackgroundWriter::Outcome &) {});
        writer.write(path, "first");
        held.waitUntilBegun(1);
        writer.write(path, "newest");
        held.release();
    }
    EXPECT_EQ(TestFiles::read(path), QByteArray("newest"));
}

TEST_F(BackgroundWriterTest, OutcomesAreToldOnceInOrderOnTheMakingThread)
{
    ToldOutcomes told;
    BackgroundWriter writer(told.handler());
    {
        // While this guard lives, writes fail at the commit step; leaving the block lets "kept"
        // succeed.
        const FailingWrites failing(TextFile::WriteStep::Commit);
        writer.write(path, "lost");
        // Told by the event loop, without waiting for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !told.outcomes.isEmpty(); }));
        EXPECT_FALSE(writer.finish()) << "the last write failed";
        writer.write(path, "lost again");
        EXPECT_FALSE(writer.finish());
        // The first outcome came through the event loop and the second from finish(), so neither
        // is counted twice.
        EXPECT_EQ(told.outcomes.size(), 2) << "finish() tells what it waited for at once";
    }
    writer.write(path, "kept");
    EXPECT_TRUE(writer.finish());
    // Running the event loop delivers anything still queued, so a repeat told outcome would show
    // in the count below.
    QCoreApplication::processEvents();

    ASSERT_EQ(told.outcomes.size(), 3) << "each outcome once, whether the event loop or finish() tells it";
    EXPECT_TRUE(told.outcomes[0].error.startsWith(QStringLiteral("commit failed")))
        << told.outcomes[0].error.toStdString();
    EXPECT_FALSE(told.outcomes[1].written);
    EXPECT_TRUE(told.outcomes[2].written);
    EXPECT_EQ(told.onThisThread, (QList<bool>{true, true, true}));
    EXPECT_EQ(TestFiles::read(path), QByteArray("kept"));
}
