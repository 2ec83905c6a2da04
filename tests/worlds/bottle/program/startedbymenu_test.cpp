// The Bottle program as the student meets it: the simulator's I/O Worlds
// menu starts the built program from the simulator's folder, the two
// exchange the words, and unticking the world ends it. The words and the
// instance locks live under names and in a folder of this test only, which
// the started program inherits from the environment.

#include "tests/worlds/startedbymenu.h"

namespace varnholt {
namespace {

using shared::WordId;
using testsupport::waitFor;

constexpr int kBottleLineItem = 5;

class BottleStartedByMenu : public testsupport::StartedByMenu {
protected:
    BottleStartedByMenu() : testsupport::StartedByMenu(QStringLiteral("Bottle"), QStringLiteral(BOTTLE_PROGRAM)) {}
};

TEST_F(BottleStartedByMenu, RunsTheLineAgainstTheWordsAndEndsWhenUnticked)
{
    sim.Words.writeInt(WordId::O2, 1); // main conveyor
    {
        testsupport::ScriptedDialogs noMessage; // "could not be started" would fail here
        menu.mnuIOClick(kBottleLineItem);
    }
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0x400);
    ASSERT_TRUE(menu.checks()[kBottleLineItem]);

    ASSERT_GE(waitFor([this] { return sim.Words.readInt(WordId::I1) == 5; }), 0)
        << "the world never wrote its start values";
    // The first bottle is fed and reaches the presence eye: its pulse.
    ASSERT_GE(waitFor([this] { return (sim.Words.readInt(WordId::I1) & (1 << 6)) != 0; }), 0)
        << "no presence pulse";
    EXPECT_TRUE(running());

    menu.mnuIOClick(kBottleLineItem);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    ASSERT_GE(waitFor([this] { return sim.Words.readInt(WordId::I1) == 0; }), 0) << "I1 was left set";
    EXPECT_GE(waitFor([this] { return !running(); }), 0) << "the world did not end";
}

} // namespace
} // namespace varnholt
