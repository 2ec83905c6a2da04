// The simulator ended by the system while its world runs: the built
// simulator opens Lab 8-1's solution, which starts the real door world
// beside it. Asked to end (kill's SIGTERM, Ctrl+C's SIGINT, the end of the
// session's SIGHUP) it takes the way out of a close: the words say the
// world is off and the world ends. Killed outright (SIGKILL), it can say
// nothing: the world finds nobody holding the words' owner mark and ends
// itself. Either way the world ends (the time it took is printed: a busy
// machine may hold either program up for seconds).

#include "tests/process/labprocess.h"

#include <QElapsedTimer>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

namespace {

using shared::WordId;

constexpr int kDoorBit = 1 << 4; // world 4 in VarnholtZZ
constexpr int kOpenLamp = 3;     // Local:2:O.Data

struct SignalCase {
    const char *name;
    int signal;
    bool asksToEnd; // the simulator can take its way out
};

void PrintTo(const SignalCase &c, std::ostream *os) { *os << c.name; }

class EndedBySignal : public testsupport::LabProcess, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(EndedBySignal, TheWorldEnds)
{
    const SignalCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab08_1"), QStringLiteral("Door")));
    // The lab runs: the world is selected and the ladder drives it.
    ASSERT_TRUE(waitFor([&] { return word(WordId::ZZ).load32() == kDoorBit; })) << said();
    ASSERT_TRUE(word(WordId::O2).isMapped()); // held from here on, as the world holds it
    // Scanning: the open door's lamp is lit, so start-up is over.
    ASSERT_TRUE(waitFor([&] { return bit(WordId::O2, kOpenLamp); })) << said();

    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(::kill(pid_t(simulator.processId()), c.signal), 0);
    const bool gone = waitFor([&] { return !platform::ipc::isProgramRunning(QStringLiteral("Door"), runtime); });
    const qint64 took = clock.elapsed();
    EXPECT_TRUE(gone) << "the door world still runs " << took << " ms after the simulator got " << c.name;
    std::printf("the door world ended %lld ms after the simulator got %s\n", static_cast<long long>(took), c.name);

    // The wait for the world may have seen the simulator end already.
    ASSERT_TRUE(simulator.state() == QProcess::NotRunning || simulator.waitForFinished(testsupport::waitLeftMs()))
        << "the simulator did not end on " << c.name;
    if (c.asksToEnd) {
        EXPECT_EQ(simulator.exitStatus(), QProcess::NormalExit) << c.name << " ended it without its way out";
        EXPECT_EQ(simulator.exitCode(), 0) << said();
        // As an Exit leaves them: no world selected, every output off.
        EXPECT_EQ(word(WordId::ZZ).load32(), 0u);
        EXPECT_EQ(word(WordId::O2).load32(), 0u);
    } else {
        EXPECT_EQ(word(WordId::ZZ).load32(), std::uint32_t(kDoorBit)) << "nobody could clear the world's bit";
    }
}

const SignalCase kSignals[] = {
    {"SIGTERM", SIGTERM, true},
    {"SIGINT", SIGINT, true},
    {"SIGHUP", SIGHUP, true},
    {"SIGKILL", SIGKILL, false},
};

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal, ::testing::ValuesIn(kSignals),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
