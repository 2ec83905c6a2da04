// The pressureloop program started by the simulator's I/O Worlds menu.

#include "tests/worlds/startedbymenu.h"

#include <cstdio>

namespace varnholt {
namespace {

using shared::WordId;
using testsupport::waitFor;

constexpr int kAirComp2Item = 2;

class PressureLoopStartedByMenu : public testsupport::StartedByMenu {
protected:
    PressureLoopStartedByMenu()
        : StartedByMenu(QStringLiteral("pressureloop"), QStringLiteral(PRESSURELOOP_PROGRAM))
    {
    }
};

TEST_F(PressureLoopStartedByMenu, RunsAgainstTheWordsRefusesASecondStartAndEndsWhenUnticked)
{
    sim.Words.writeInt(WordId::O2, 0b101); // motor and RUN
    sim.Words.writeFloat(WordId::O8, 20.0f);
    {
        testsupport::ScriptedDialogs noMessage; // "could not be started" would fail here
        menu.mnuIOClick(kAirComp2Item);
    }
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0x2000);
    ASSERT_TRUE(menu.checks()[kAirComp2Item]);

    // Its start values, then the pressure the running compressor builds.
    ASSERT_GE(waitFor([this] { return sim.Words.readInt(WordId::I1) == 1; }), 0)
        << "the world never wrote its start values";
    ASSERT_GE(waitFor([this] { return sim.Words.readFloat(WordId::I7) > 2.0f; }), 0)
        << "the pressure did not rise with the compressor on";
    EXPECT_TRUE(running());

    // A second start while it runs is refused by its lock and leaves the
    // first one and the words alone.
    ASSERT_NO_FATAL_FAILURE(expectSecondStartRefused());
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0x2000);

    // Unticked: the world's bit leaves VarnholtZZ, and at its next poll the
    // world zeroes its inputs and ends.
    QElapsedTimer sinceCleared;
    sinceCleared.start();
    menu.mnuIOClick(kAirComp2Item); // clears the bit, then settles for 0.3 s
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    ASSERT_GE(waitFor([this] {
                  return sim.Words.readInt(WordId::I1) == 0 && sim.Words.readFloat(WordId::I7) == 0.0f;
              }),
              0)
        << "I1 and I7 were left set";
    // One poll is 0.1 s; a busy machine may hold the world up for seconds,
    // so the time is told, not judged.
    std::printf("inputs zeroed %lld ms after VarnholtZZ was cleared\n", static_cast<long long>(sinceCleared.elapsed()));
    EXPECT_GE(waitFor([this] { return !running(); }), 0) << "the world did not end";
    EXPECT_EQ(sim.Words.readInt(WordId::I1), 0);
    EXPECT_EQ(sim.Words.readFloat(WordId::I7), 0.0f);
}

} // namespace
} // namespace varnholt
