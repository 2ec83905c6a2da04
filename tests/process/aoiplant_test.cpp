// A project with an Add-On Instruction, as a student runs it: the built
// simulator in a process of its own with the project on its command line
// (which opens it and goes Online), and this test as the world program that
// presses the push buttons of slot 1 and watches the lamps of slot 2. Each
// station's call delays its button into its lamp through its own instance's
// local timer, the third through the delay an instruction of its own holds;
// lamp 2 follows an element of an array member of a user-defined type.

#include "tests/process/simulatorprocess.h"

#include <gtest/gtest.h>

namespace {

using platform::ipc::SharedWord;

class AOIPlant : public testsupport::SimulatorProcess {
protected:
    void SetUp() override { startOn("aoi/delayon_plant.V5X", QStringLiteral("DelayOnPlant.V5X")); }
};

TEST_F(AOIPlant, EachLampFollowsItsButtonThroughItsOwnInstance)
{
    SharedWord buttons = heldWord(shared::WordId::I1);
    ASSERT_TRUE(buttons.isMapped() && !buttons.isFresh())
        << "the simulator's words never appeared. It said:\n" << said();
    SharedWord lamps = heldWord(shared::WordId::O2);
    ASSERT_TRUE(lamps.isMapped() && !lamps.isFresh()) << said();

    // A world writes its inputs over and over; so does this one, until the
    // lamps show what is asked of them.
    const auto lampsBecome = [&](std::uint32_t pressed, std::uint32_t lit) {
        return waitFor([&] {
            buttons.store32(pressed);
            return (lamps.load32() & 0b1111u) == lit;
        });
    };
    EXPECT_TRUE(lampsBecome(0b00, 0b100)) << "lamp 2 shows Station1.Counts[2] = 33. It said:\n" << said();
    EXPECT_TRUE(lampsBecome(0b01, 0b101)) << "lamp 0 follows button 0 through DelayOn_1. It said:\n" << said();
    // The second station's timer runs on its own instance: its lamp waits
    // for its own delay while the first one goes out at once.
    QElapsedTimer delay;
    delay.start();
    EXPECT_TRUE(lampsBecome(0b10, 0b110)) << "lamp 1 follows button 1 through DelayOn_2. It said:\n" << said();
    EXPECT_GE(delay.elapsed(), 250) << "lamp 1 came on before its delay had run out";
    EXPECT_TRUE(lampsBecome(0b00, 0b100)) << said();
    EXPECT_TRUE(lampsBecome(0b1000, 0b1100)) << "lamp 3 follows button 3 through the delay Relay_1 holds. It said:\n"
                                             << said();
    EXPECT_EQ(program.state(), QProcess::Running) << said();
}

} // namespace
