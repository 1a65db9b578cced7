// What the library lets go of is freed in the turns after, oldest first, and never lost.
#include "deferredrelease.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DeferredReleaseTest, WhatIsKeptIsFreedInTheTurnsAfterOldestFirst)
{
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    const std::weak_ptr<int> firstWatch = first;
    const std::weak_ptr<int> secondWatch = second;
    {
        DeferredRelease release;
        release.keep(std::move(first));
        release.keep(std::move(second));
        EXPECT_FALSE(firstWatch.expired());
        EXPECT_FALSE(secondWatch.expired());
        const QDeadlineTimer deadline(5000);
        while (!firstWatch.expired() && !deadline.hasExpired())
            QCoreApplication::processEvents();
        EXPECT_TRUE(firstWatch.expired());
        // Not in the turn that freed the first.
        EXPECT_FALSE(secondWatch.expired());
        while (!release.isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents();
        EXPECT_TRUE(secondWatch.expired());
        // Kept again once empty, it is freed all the same.
        auto third = std::make_shared<int>(3);
        const std::weak_ptr<int> thirdWatch = third;
        release.keep(std::move(third));
        while (!thirdWatch.expired() && !deadline.hasExpired())
            QCoreApplication::processEvents();
        EXPECT_TRUE(thirdWatch.expired());
        // What is still held when it goes goes with it.
        release.keep(std::make_shared<int>(4));
        second = std::make_shared<int>(5);
        release.keep(second);
    }
    EXPECT_EQ(second.use_count(), 1);
}

} // namespace
