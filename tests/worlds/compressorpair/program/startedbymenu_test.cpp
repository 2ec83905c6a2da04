// The compressorpair program started by the simulator's I/O Worlds menu:
// its start inputs, the plant answering both motors, the LCD's word, the
// log beside the project and the way out.

#include "tests/worlds/startedbymenu.h"

namespace varnholt {
namespace {

using shared::WordId;
using testsupport::waitFor;

constexpr int kCompressorPairItem = 7;

class CompressorPairStartedByMenu : public testsupport::StartedByMenu {
protected:
    CompressorPairStartedByMenu()
        : StartedByMenu(QStringLiteral("compressorpair"), QStringLiteral(COMPRESSORPAIR_PROGRAM))
    {
    }
};

TEST_F(CompressorPairStartedByMenu, RunsAgainstTheWordsRefusesASecondStartAndEndsWhenUnticked)
{
    sim.Words.writeInt(WordId::O2, 0b011); // both motors
    sim.Words.writeInt(WordId::O6, 0x1234);
    {
        testsupport::ScriptedDialogs noMessage; // "could not be started" would fail here
        menu.mnuIOClick(kCompressorPairItem);
    }
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0x8);
    ASSERT_TRUE(menu.checks()[kCompressorPairItem]);

    ASSERT_GE(waitFor([this] { return sim.Words.readFloat(WordId::I7) > 2.0f; }), 0)
        << "the pressure did not rise with the compressors on";
    EXPECT_EQ(sim.Words.readInt(WordId::I1), 0x11); // STOP not pressed, selector at A
    EXPECT_TRUE(running());

    ASSERT_NO_FATAL_FAILURE(expectSecondStartRefused());
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0x8);

    menu.mnuIOClick(kCompressorPairItem);
    EXPECT_EQ(sim.Words.readInt(WordId::ZZ), 0);
    ASSERT_GE(waitFor([this] {
                  return sim.Words.readInt(WordId::I1) == 0 && sim.Words.readFloat(WordId::I7) == 0.0f;
              }),
              0)
        << "I1 and I7 were left set";
    EXPECT_GE(waitFor([this] { return !running(); }), 0) << "the world did not end";
}

} // namespace
} // namespace varnholt
