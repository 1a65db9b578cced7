// Ending the process once the user has quit: nothing still at work is waited for, and buffered output is written.
#include "processend.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

TEST(ProcessEnd, EndsWithoutWaitingForWorkStillRunning)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A static thread pool's destructor, which exit() runs, waits for its work; this work ends the process
            // with another code once it is let finish.
            static QThreadPool pool;
            QSemaphore started;
            pool.start([&started] {
                started.release();
                QThread::sleep(20);
                std::_Exit(3);
            });
            started.acquire();
            static char buffer[256];
            std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
            std::fputs("last words", stderr);
            ProcessEnd::now(0);
        },
        ::testing::ExitedWithCode(0), "last words");
}
