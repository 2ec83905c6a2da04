// The simulator as a student starts it: the built program in a process of
// its own, a fresh data folder, a project on its command line. The test is
// the world program: it finds the simulator's words as a world does, sets an
// input bit and watches the output the ladder drives. A program that stops
// at start-up (a message box waiting for a click) never opens the project,
// so its words never appear or its output never follows; the test then
// fails after a bounded wait with what the program printed.

#include "tests/process/simulatorprocess.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using platform::ipc::SharedWord;

class StartedProgram : public testsupport::SimulatorProcess {
protected:
    void SetUp() override { startOn("projects/inputfollows.V5X", QStringLiteral("InputFollows.V5X")); }
};

TEST_F(StartedProgram, OpensTheProjectGoesOnlineAndTheOutputFollowsTheInput)
{
    SharedWord input = heldWord(shared::WordId::I1);
    ASSERT_TRUE(input.isMapped() && !input.isFresh())
        << "the simulator's shared words never appeared: it did not get through start-up (a message box "
           "waiting for a click stops it). It said:\n"
        << said();
    SharedWord output = heldWord(shared::WordId::O2);
    ASSERT_TRUE(output.isMapped() && !output.isFresh()) << said();

    // Input point 0 of slot 1 on, then off: output point 0 of slot 2 follows
    // each time. A world writes its inputs over and over; so does this one.
    for (const std::uint32_t bit : {1u, 0u, 1u}) {
        const bool followed = waitFor([&] {
            input.store32(bit);
            return (output.load32() & 1u) == bit;
        });
        ASSERT_TRUE(followed) << "output Local:2:O.Data.0 did not follow input Local:1:I.Data.0 = " << bit
                              << ": the project was not opened and set Online (a message box waiting for a "
                                 "click at start-up stops it there). It said:\n"
                              << said();
    }
    EXPECT_EQ(program.state(), QProcess::Running) << said();
    // The tag database was made in the fresh data folder at start.
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Tags.mdb"))));
}

// A rung holding an instruction this controller does not know still runs:
// that instruction does nothing and the power passes through it to the coil.
class StartedWithAnUnknownInstruction : public testsupport::SimulatorProcess {
protected:
    void SetUp() override { startOn("projects/unknownpasses.V5X", QStringLiteral("UnknownPasses.V5X")); }
};

TEST_F(StartedWithAnUnknownInstruction, GoesOnlineAndThePowerPassesTheUnknownInstruction)
{
    SharedWord input = heldWord(shared::WordId::I1);
    ASSERT_TRUE(input.isMapped() && !input.isFresh()) << said();
    SharedWord output = heldWord(shared::WordId::O2);
    ASSERT_TRUE(output.isMapped() && !output.isFresh()) << said();
    for (const std::uint32_t bit : {1u, 0u, 1u}) {
        const bool followed = waitFor([&] {
            input.store32(bit);
            return (output.load32() & 1u) == bit;
        });
        ASSERT_TRUE(followed) << "XIC(Local:1:I.Data.0)MSG(?)OTE(Local:2:O.Data.0) did not pass input " << bit
                              << " to the output: the run did not start, or MSG stopped the power. It said:\n"
                              << said();
    }
    EXPECT_EQ(program.state(), QProcess::Running) << said();
}

} // namespace
