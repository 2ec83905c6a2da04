// A project loaded into the ladder model runs Online through the mode
// selector: the snapshot of the program, its routines and the pace.

#include "fixtureproject.h"
#include "scanfixture.h"

#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/ladderprogram.h"
#include "simulator/tags/db/schema.h"

namespace varnholt::testing {
namespace {

class LadderRun : public ScanFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        loadFixtureProject(sim);
    }
};

TEST_F(LadderRun, SnapshotOfTheProgram)
{
    const auto program = scanProgramOf(sim, "MainProgram");
    ASSERT_TRUE(program);
    EXPECT_EQ(program->mainRoutine, "MainRoutine");
    ASSERT_EQ(program->routineCount(), 2);
    EXPECT_EQ(program->routines[1].rungCount, 5);
    EXPECT_EQ(program->routines[2].name, "Count");
    EXPECT_EQ(program->routines[1].rungs[1][1], "XIC,Run");
    EXPECT_FALSE(scanProgramOf(sim, "Nope"));
}

TEST_F(LadderRun, OnlineRunsTheContinuousTaskProgram)
{
    ScanDriver driver(sim, table);
    ControllerMode mode(sim, driver);
    mode.fillEntries(true);
    mode.click(ControllerMode::Online);
    mode.lostFocus();
    ASSERT_TRUE(driver.running());
    set("Start", "1");
    clock.advance(100);
    EXPECT_EQ(read("Run"), "1");
    set("Start", "0");
    clock.advance(2100);
    EXPECT_EQ(read("Delay.DN"), "1");
    EXPECT_EQ(sim.IO.OutputWords[2] & 3, 3);
    // The student opening another routine does not change what runs.
    sim.Routines.RoutNo = 2;
    sim.Routines.ProgNo = 7;
    const int before = read("Passes.ACC").toInt();
    clock.advance(1000);
    EXPECT_GT(read("Passes.ACC").toInt(), before);
    mode.goOffline();
    clock.advance(50);
    EXPECT_FALSE(driver.running());
}

TEST_F(LadderRun, GoingOnlineTellsOfTasksThatAreNotScanned)
{
    std::vector<QString> told;
    ScanDriver driver(sim, table);
    ControllerMode mode(sim, driver);
    mode.onRunNotice = [&](const QString &text) { told.push_back(text); };
    mode.fillEntries(true);
    // Online chosen tells what the run waits for; the start tells its notice once.
    mode.click(ControllerMode::Online);
    mode.lostFocus();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told.front(), kOnlineWaitsForFocus);
    EXPECT_EQ(told.back(), ""); // the fixture's JSR is last on its rung, its one task continuous
    mode.goOffline();
    clock.advance(50);

    sim.TaskData[2][taskfield::Name] = "Fast";
    sim.TaskData[2][taskfield::Type] = "PERIODIC";
    sim.TaskData.push_back(TaskRow{});
    mode.click(ControllerMode::Online);
    mode.lostFocus();
    ASSERT_TRUE(driver.running());
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told.back(), "Only the continuous task is scanned: the periodic task Fast never runs.");
    mode.goOffline();
    clock.advance(50);
}

} // namespace
} // namespace varnholt::testing
