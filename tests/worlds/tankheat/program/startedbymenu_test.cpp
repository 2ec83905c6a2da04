// The tankheat program as the student meets it: the simulator's I/O
// Worlds menu starts the built program from the simulator's folder, the
// two exchange the words, and unticking the world ends it. The words and
// the instance locks live under names and in a folder of this test only,
// which the started program inherits from the environment.

#include "tests/worlds/startedbymenu.h"

#include <cstdio>

namespace varnholt {
namespace {

using shared::WordId;
using testsupport::waitFor;

constexpr int kBatch2Item = 4;

class StartedByMenu : public testsupport::StartedByMenu {
protected:
    StartedByMenu() : testsupport::StartedByMenu(QStringLiteral("tankheat"), QStringLiteral(TANKHEAT_PROGRAM)) {}
};

TEST_F(StartedByMenu, RunsAgainstTheWordsRefusesASecondStartAndEndsWhenUnticked)
{
    sim.Words.writeInt(WordId::O2, 0b10010); // blue inlet and heater
    sim.Words.writeFloat(WordId::O8Ch1, 10.0f);
    sim.Words.writeFloat(WordId::O8, 1.0f);
    {
        testsupport::ScriptedDialogs noMessage; // "could not be started" would fail here
        menu.mnuIOClick(kBatch2Item);
    }
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0x1000);
    ASSERT_TRUE(menu.checks()[kBatch2Item]);

    // Its start values, then the heater's heat in the nearly empty tank
    // and the blue flow's first pulse 3.7 s later.
    ASSERT_GE(waitFor([this] { return sim.Words.readFloat(WordId::I7) == 999.0f; }), 0)
        << "the heater did not heat";
    EXPECT_EQ(sim.Words.readInt(WordId::I1) & 0xE07, 0x206) << "Stop closed, mode A and the hot switch";
    ASSERT_GE(waitFor([this] { return (sim.Words.readInt(WordId::I1) & 0x20) != 0; }), 0)
        << "no blue flow pulse";
    EXPECT_TRUE(running());

    // A second start while it runs is refused by its lock and leaves the
    // first one and the words alone.
    ASSERT_NO_FATAL_FAILURE(expectSecondStartRefused());
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0x1000);

    // Unticked: the world's bit leaves VarnholtZZ, and at its next poll the
    // world zeroes its inputs and ends.
    QElapsedTimer sinceCleared;
    sinceCleared.start();
    menu.mnuIOClick(kBatch2Item); // clears the bit, then settles for 0.3 s
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    ASSERT_GE(waitFor([this] {
                  return sim.Words.readInt(WordId::I1) == 0 && sim.Words.readFloat(WordId::I7) == 0.0f
                      && sim.Words.readInt(WordId::I5) == 0;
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
