#include "platform/signals/quitsignals.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <csignal>

namespace platform {
namespace {

TEST(QuitSignals, TermAndIntArriveOnTheWindowThread)
{
    QuitSignals quit;
    ASSERT_TRUE(quit.isInstalled());
    QSignalSpy spy(&quit, &QuitSignals::quitRequested);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGINT), 0);
    // The handler only writes to the pipe; the window thread's loop turns
    // that into the Qt signal.
    ASSERT_TRUE(spy.wait(2000) || spy.count() > 0);
    while (spy.count() < 2 && spy.wait(500)) {
    }
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), SIGTERM);
    EXPECT_EQ(spy.at(1).at(0).toInt(), SIGINT);
}

TEST(QuitSignals, OnlyOneAtATimeAndTheDefaultsComeBack)
{
    {
        QuitSignals first;
        QuitSignals second;
        EXPECT_TRUE(first.isInstalled());
        EXPECT_FALSE(second.isInstalled());
    }
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    QuitSignals again;
    EXPECT_TRUE(again.isInstalled());
}

} // namespace
} // namespace platform
