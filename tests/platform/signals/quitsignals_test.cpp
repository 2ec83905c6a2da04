#include "platform/signals/quitsignals.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <csignal>
#include <iterator>

namespace platform {
namespace {

TEST(QuitSignals, TermIntAndHupArriveOnTheWindowThread)
{
    // kill's default, Ctrl+C, and the end of the session (logout).
    constexpr int kAsked[] = {SIGTERM, SIGINT, SIGHUP};
    QuitSignals quit;
    ASSERT_TRUE(quit.isInstalled());
    QSignalSpy spy(&quit, &QuitSignals::quitRequested);
    for (int number : kAsked)
        ASSERT_EQ(std::raise(number), 0);
    // The handler only writes to the pipe; the window thread's loop turns
    // that into the Qt signal.
    ASSERT_TRUE(spy.wait(2000) || spy.count() > 0);
    while (spy.count() < int(std::size(kAsked)) && spy.wait(500)) {
    }
    ASSERT_EQ(spy.count(), int(std::size(kAsked)));
    for (std::size_t i = 0; i < std::size(kAsked); ++i)
        EXPECT_EQ(spy.at(qsizetype(i)).at(0).toInt(), kAsked[i]);
}

TEST(QuitSignals, OnlyOneAtATimeAndTheDefaultsComeBack)
{
    {
        QuitSignals first;
        QuitSignals second;
        EXPECT_TRUE(first.isInstalled());
        EXPECT_FALSE(second.isInstalled());
    }
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction now {};
        ASSERT_EQ(::sigaction(number, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << number;
    }
    QuitSignals again;
    EXPECT_TRUE(again.isInstalled());
}

} // namespace
} // namespace platform
