// The Elevator program as the student meets it: the simulator's I/O
// Worlds menu starts the built program from the simulator's folder, the
// two exchange the words, and unticking the world ends it. The words and
// the instance locks live under names and in a folder of this test only,
// which the started program inherits from the environment.

#include "tests/worlds/startedbymenu.h"

namespace varnholt {
namespace {

using shared::WordId;
using testsupport::waitFor;

constexpr int kElevatorItem = 8;

class StartedByMenu : public testsupport::StartedByMenu {
protected:
    StartedByMenu() : testsupport::StartedByMenu(QStringLiteral("Elevator"), QStringLiteral(ELEVATOR_PROGRAM)) {}
};

TEST_F(StartedByMenu, RunsTheCarForTheLadderAndEndsWhenUnticked)
{
    {
        testsupport::ScriptedDialogs noMessage; // "could not be started" would fail here
        menu.mnuIOClick(kElevatorItem);
    }
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 512);
    ASSERT_TRUE(menu.checks()[kElevatorItem]);
    ASSERT_GE(waitFor([this] {
                  return sim.Words.readInt(WordId::I1) == 0x1001 && sim.Words.readInt(WordId::I3) == 0x24;
              }),
              0)
        << "the world never wrote its start values";
    EXPECT_TRUE(running());

    // Car up for a moment: the car leaves the floor 1 zone.
    sim.Words.writeInt(WordId::O4, 1);
    ASSERT_GE(waitFor([this] { return (sim.Words.readInt(WordId::I3) & 0x20) == 0; }), 0)
        << "the car never left floor 1";
    sim.Words.writeInt(WordId::O4, 0);

    ASSERT_NO_FATAL_FAILURE(expectSecondStartRefused());

    menu.mnuIOClick(kElevatorItem);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    ASSERT_GE(waitFor([this] {
                  return sim.Words.readInt(WordId::I1) == 0 && sim.Words.readInt(WordId::I3) == 0;
              }),
              0)
        << "I1 and I3 were left set";
    EXPECT_GE(waitFor([this] { return !running(); }), 0) << "the world did not end";
}

} // namespace
} // namespace varnholt
