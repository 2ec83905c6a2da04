// Another program of the user truncates, grows and refills every shared
// word while the simulator runs a lab and the lab's world runs beside it:
// neither program ends (a mapped word made smaller used to end both with
// SIGBUS), and the exchange goes on once the words have their size back.

#include "tests/process/labprocess.h"
#include "tests/support/shakewords.h"

namespace {

using shared::WordId;

struct Lab {
    const char *lab;
    const char *world; // the world program beside the simulator
    std::uint32_t bit; // the world's bit in VarnholtZZ
};

class ShrinkingWords : public testsupport::LabProcess, public ::testing::WithParamInterface<Lab> {};

TEST_P(ShrinkingWords, TheSimulatorAndTheWorldRunOnAndExchangeAgain)
{
    const Lab &lab = GetParam();
    ASSERT_NO_FATAL_FAILURE(startLab(QString::fromLatin1(lab.lab), QString::fromLatin1(lab.world)));
    ASSERT_TRUE(waitFor([&] { return (word(WordId::ZZ).load32() & lab.bit) != 0; }))
        << "the world was never selected. The simulator said:\n" << said();

    // A loaded machine shakes fewer times a second: shake on in rounds
    // until the words have been cut often enough to tell.
    int truncations = 0;
    for (int round = 0; round < 4 && truncations <= 100; ++round)
        truncations += testsupport::shakeWords(words.prefix(), 2500);
    EXPECT_GT(truncations, 100);

    EXPECT_EQ(simulator.state(), QProcess::Running) << "the simulator ended. It said:\n" << said();
    EXPECT_TRUE(platform::ipc::isProgramRunning(QString::fromLatin1(lab.world), runtime))
        << "the world ended under its words";
    // Both still exchange: the world still sees its bit, and ends at once
    // when the probe takes it away, as it does for the simulator.
    QThread::msleep(500);
    EXPECT_EQ(simulator.state(), QProcess::Running) << said();
    word(WordId::ZZ).store32(0);
    EXPECT_TRUE(waitFor([&] { return !platform::ipc::isProgramRunning(QString::fromLatin1(lab.world), runtime); }))
        << "the world no longer reads VarnholtZZ";
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, ShrinkingWords,
                         ::testing::Values(Lab{"Lab08_1", "Door", 1u << 4}, Lab{"Lab11_1", "Elevator", 1u << 9},
                                           Lab{"Lab09_1", "Bottle", 1u << 10},
                                           Lab{"Lab13_1", "compressorpair", 1u << 3},
                                           Lab{"Lab14_1", "tankheat", 1u << 12},
                                           Lab{"Lab14_2", "pressureloop", 1u << 13}),
                         [](const ::testing::TestParamInfo<Lab> &info) { return std::string(info.param.world); });

} // namespace
