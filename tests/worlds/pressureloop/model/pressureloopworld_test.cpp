/*
 * Runs the whole pressure loop world on simulated words and a virtual clock, and checks what it
 * writes to the words and to its log. A world must have its panels created, which writes the start
 * inputs, before polling starts; the fixture's start() keeps that order. Each poll comes 100 ms
 * after the last, reads O2 and O8, steps the model, puts the pressure in I7 and, once START has
 * opened a log and while RUN is set, appends a line. Button holds, arrow repeats and the delay
 * after a resize run on the same clock, so the tests place their steps between these events. The
 * log path rules and the pendant's hit areas are tested without a world.
 */
#include "worlds/pressureloop/model/pendantlayout.h"
#include "worlds/pressureloop/model/pressureloopworld.h"

#include "worlds/common/core/datalog.h"
#include "worlds/common/core/fixedstep.h"

#include "tests/worlds/worldtest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace worlds::pressureloop {
namespace {

using shared::WordId;

class PressureLoopWorldTest : public testsupport::WorldTest {
protected:
    PressureLoopWorldTest()
    {
        // Set in the constructor so that the word is there before a test creates its world.
        m_sim.setInt(WordId::ZZ, 0x2000);
    }
    // The fixture's usual way to a running world: start inputs first, then polling, so that no
    // poll comes before the words have their start values.
    std::unique_ptr<PressureLoopWorld> start()
    {
        auto world = std::make_unique<PressureLoopWorld>(m_dataFolder, m_prefix.prefix());
        world->panelsCreated();
        world->shell().startPolling();
        return world;
    }

};

TEST_F(PressureLoopWorldTest, StartValuesAreWrittenWhenThePanelsFirstExist)
{
    m_sim.setInt(WordId::I1, 0x70);
    m_sim.setFloat(WordId::I7, 55.0f);
    PressureLoopWorld world(m_dataFolder, m_prefix.prefix());
    // The constructor alone leaves the words as they were; the writing belongs to panelsCreated().
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0x70);
    world.panelsCreated();
    // The whole word is replaced, not merged: 0x70 is gone and only bit 0, STOP's closed contact,
    // is set.
    EXPECT_EQ(m_sim.getInt(WordId::I1), 1);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), 0.0f);
}

TEST_F(PressureLoopWorldTest, SizingTheWindowWritesTheStartInputsAgainAndLetsAHeldStartGo)
{
    const QString project = m_dir.path() + QStringLiteral("/Lab.V5X");
    m_sim.setName(project.toStdU16String());
    auto world = start();
    m_sim.setInt(WordId::O2, 0x5);
    m_sim.setFloat(WordId::O8, 20.0f);
    m_clock.advance(500);
    world->pressArrow(Arrow::FlowUp);
    // Ends the arrow's repeat, so the flow setting stays at 51 while the clock moves on.
    world->repeat().disarm();
    world->pressStart();
    ASSERT_EQ(m_sim.getInt(WordId::I1) & 0x3, 0x3);
    m_clock.advance(800);
    // A copy, so the settings can be compared after the panels have come back.
    const PressureLoopModel before = world->model();
    const int lines = world->logCounter();
    ASSERT_GT(before.Pressure, 0.0f);

    // A drag sends many sizes; the panels come back once, 0.2 s after the last.
    world->windowResized();
    // The second resize comes at 1350 ms and starts the delay anew. The first alone would have
    // brought the panels back at 1500 ms, which the check one millisecond before the end rules
    // out.
    m_clock.advance(50);
    world->windowResized();
    m_sim.setInt(WordId::O2, 0x0); // no poll changes the plant meanwhile
    m_clock.advance(PressureLoopWorld::kPanelsDelayMs - 1);
    EXPECT_EQ(m_sim.getInt(WordId::I1) & 0x3, 0x3);
    m_sim.setFloat(WordId::I7, 42.0f); // told apart from the poll's own write
    m_clock.advance(1); // 1550 ms: between two polls
    EXPECT_EQ(m_sim.getInt(WordId::I1), 1);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), 0.0f);

    // The settings, the plant and the log are the world's and stay.
    EXPECT_EQ(world->model().FlowSetting, before.FlowSetting);
    EXPECT_EQ(world->model().PE1Min, before.PE1Min);
    EXPECT_EQ(world->model().PE1Span, before.PE1Span);
    EXPECT_EQ(world->logPath(), m_dir.path() + QStringLiteral("/Lab.013"));
    EXPECT_GE(world->logCounter(), lines);
    // START's own hold ends later and leaves STOP's contact closed.
    m_clock.advance(3000);
    // START was pressed at 500 ms and its hold ends at 3500 ms; the clock is now at 4550 ms.
    EXPECT_EQ(m_sim.getInt(WordId::I1), 1);
}

TEST_F(PressureLoopWorldTest, AResizeAfterTheWayOutWritesNothing)
{
    auto world = start();
    // Leaves a delayed write pending when the world shuts down. Neither this one nor the resize
    // after the shutdown may touch I1.
    world->windowResized();
    world->shell().shutdown(EndReason::ClosedByUser);
    m_sim.setInt(WordId::I1, 0x70);
    m_clock.advance(PressureLoopWorld::kPanelsDelayMs);
    world->windowResized();
    m_clock.advance(PressureLoopWorld::kPanelsDelayMs);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0x70);
}

TEST(PressureLoopLogPath, EveryNameGivesALogInsideTheProjectsOrTheWorldsFolder)
{
    const QString folder = QStringLiteral("/w/data");
    struct Case {
        const char *name;
        const char *path;
    };
    // An absolute path ending in .V5X with no step upwards keeps its folder, and only the last
    // suffix is replaced, so Lab.3 stays whole. For other names only the part before the first
    // slash, colon, dot or tilde is kept, in the world's folder: sub/Lab.V5X gives sub.013, and a
    // name that starts with such a character gives just .013. An empty name falls back to
    // SaveVars.
    const Case cases[] = {
        {"", "/w/data/SaveVars.013"},
        {"/labs/Lab.3.V5X", "/labs/Lab.3.013"},
        {"/labs/Pump_2.V5X", "/labs/Pump_2.013"},
        {".013", "/w/data/.013"},
        {".hidden.V5X", "/w/data/.013"},
        {"Lab.V5X", "/w/data/Lab.013"},
        {"Pump (2)-a_b c.V5X", "/w/data/Pump (2)-a_b c.013"},
        {"sub/Lab.V5X", "/w/data/sub.013"},
        {"../../etc/Lab.V5X", "/w/data/.013"},
        {"/labs/../etc/Lab.V5X", "/w/data/.013"},
        {"/labs/Lab", "/w/data/.013"},
        {"C:\\Labs\\Pump.V5X", "/w/data/C.013"},
        {"~/Lab.V5X", "/w/data/.013"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pressureLoopLogPath(QString::fromUtf8(c.name), folder), QString::fromUtf8(c.path)) << c.name;
    // Without a folder of its own the world logs only beside a project.
    EXPECT_EQ(pressureLoopLogPath(QStringLiteral("Lab.V5X"), QString()), QString());
    EXPECT_EQ(pressureLoopLogPath(QStringLiteral("/labs/Lab.V5X"), QString()), QStringLiteral("/labs/Lab.013"));
}

TEST_F(PressureLoopWorldTest, ANameThatIsNoProjectPathLogsInTheWorldsFolder)
{
    struct Case {
        const char *name;
        const char *file;
    };
    const Case cases[] = {{".V5X", ".013"}, {"Lab.V5X", "Lab.013"}, {"../Lab.V5X", ".013"}};
    for (const Case &c : cases) {
        m_sim.setName(QString::fromUtf8(c.name).toStdU16String());
        auto world = start();
        world->pressStart();
        const QString log = m_dataFolder + u'/' + QString::fromUtf8(c.file);
        EXPECT_EQ(world->logPath(), log) << c.name;
        // RUN without the motor: the next poll logs one line, and clearing the word afterwards
        // stops the logging.
        m_sim.setInt(WordId::O2, 0x4);
        m_clock.advance(100);
        m_sim.setInt(WordId::O2, 0x0);
        // At 0 psi the draw is 50 * (2 + 1/199) / 100 = 1.0025, logged times 1000 with the
        // fraction cut off, hence 1002.
        EXPECT_EQ(readLog(log), QByteArray("Time=0 P=0 RPM=0 CFMin=0 CFMout=1002\r\n")) << c.name;
        // Each case must leave the folder empty, since .013 is expected twice and a left-over file
        // would hide a missing one.
        EXPECT_TRUE(QFile::remove(log));
    }
    // QDir::Hidden is needed because a file called .013 starts with a dot and would otherwise not
    // be listed.
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.013")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(PressureLoopWorldTest, FirstLogLineAfterStartAtFullDelivery)
{
    const QString project = m_dir.path() + QStringLiteral("/Lab.3.V5X");
    m_sim.setName(project.toStdU16String());
    auto world = start();
    world->pressStart();
    EXPECT_EQ(world->logPath(), m_dir.path() + QStringLiteral("/Lab.3.013"));
    m_sim.setInt(WordId::O2, 0x5); // motor and RUN
    m_sim.setFloat(WordId::O8, 20.0f);
    m_clock.advance(100);
    // The same first poll as in the model's test: 2 psi less a draw of 0.997 leaves 1.0025, logged
    // as 1. The gain of 2 becomes CFMin=2000.
    EXPECT_EQ(readLog(world->logPath()), QByteArray("Time=0 P=1 RPM=-300 CFMin=2000 CFMout=997\r\n"));
    EXPECT_EQ(m_sim.getFloat(WordId::I7), world->model().Pressure);
}

TEST_F(PressureLoopWorldTest, LoggingFollowsRunAndStartBeginsANewLog)
{
    const QString project = m_dir.path() + QStringLiteral("/Lab.V5X");
    m_sim.setName(project.toStdU16String());
    auto world = start();
    const QString log = m_dir.path() + QStringLiteral("/Lab.013");
    // An old log at the same path has to be gone as soon as START is pressed, before any new line
    // is written.
    ASSERT_TRUE(appendLogLine(log, QStringLiteral("stale")));
    world->pressStart();
    EXPECT_FALSE(QFile::exists(log));
    m_sim.setInt(WordId::O2, 0x4);
    m_clock.advance(200);
    m_sim.setInt(WordId::O2, 0x0);
    m_clock.advance(300);
    m_sim.setInt(WordId::O2, 0x4);
    m_clock.advance(100);
    // Time counts the lines written, not the polls: two polls with RUN, three without and one more
    // with it give 0, 1 and 2.
    EXPECT_EQ(readLog(log), QByteArray("Time=0 P=0 RPM=0 CFMin=0 CFMout=1002\r\n"
                                       "Time=1 P=0 RPM=0 CFMin=0 CFMout=1002\r\n"
                                       "Time=2 P=0 RPM=0 CFMin=0 CFMout=1002\r\n"));
    // RUN is still set, so the new log gets its first line at the next poll, and the count is back
    // at 0.
    world->pressStart();
    m_clock.advance(100);
    EXPECT_EQ(readLog(log), QByteArray("Time=0 P=0 RPM=0 CFMin=0 CFMout=1002\r\n"));
}

TEST_F(PressureLoopWorldTest, WithoutAProjectTheLogIsSaveVarsInTheDataFolder)
{
    m_sim.clearName();
    auto world = start();
    world->pressStart();
    EXPECT_EQ(world->logPath(), m_dataFolder + QStringLiteral("/SaveVars.013"));
    m_sim.setInt(WordId::O2, 0x4);
    m_clock.advance(100);
    EXPECT_TRUE(QFile::exists(m_dataFolder + QStringLiteral("/SaveVars.013")));
}

TEST_F(PressureLoopWorldTest, NoLineIsWrittenBeforeTheFirstStart)
{
    m_sim.setName((m_dir.path() + QStringLiteral("/Lab.V5X")).toStdU16String());
    auto world = start();
    m_sim.setInt(WordId::O2, 0x4);
    m_clock.advance(500);
    EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("*.013")}).isEmpty());
    // -1 means that no log has been started; the first line of a log has number 0.
    EXPECT_EQ(world->logCounter(), -1);
}

TEST_F(PressureLoopWorldTest, StartAndStopHoldTheirBitsForThreeSeconds)
{
    auto world = start();
    world->pressStart();
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0x3);
    m_clock.advance(2900);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0x3);
    world->pressStop();
    // STOP opens its own contact, bit 0, and also drops START's bit 1 at once, although START's
    // hold has 100 ms left.
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0x0);
    m_clock.advance(200); // START's time runs out: bit 1 stays clear
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0x0);
    m_clock.advance(2800);
    // STOP was pressed at 2900 ms, so its three seconds end at 5900 ms, which is now, and bit 0
    // closes again.
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0x1);
}

TEST_F(PressureLoopWorldTest, ANonFiniteDeliveryReachesNeitherThePressureNorI7)
{
    auto world = start();
    m_sim.setInt(WordId::O2, 1);
    m_sim.setFloat(WordId::O8, std::numeric_limits<float>::quiet_NaN());
    m_clock.advance(1000);
    EXPECT_TRUE(std::isfinite(world->model().Pressure));
    // With the motor on and a delivery that is not a number, the polls go on writing I7, with a
    // finite pressure.
    EXPECT_EQ(m_sim.getFloat(WordId::I7), world->model().Pressure);
    // The same world must recover by itself: a delivery of 20 raises the pressure by about 1 psi a
    // poll.
    m_sim.setFloat(WordId::O8, 20.0f);
    m_clock.advance(1000);
    EXPECT_GT(m_sim.getFloat(WordId::I7), 0.0f);
}

TEST_F(PressureLoopWorldTest, HoldingFlowDownStepsByOneThenByFiveDownToZero)
{
    auto world = start();
    world->pressArrow(Arrow::FlowDown);
    // The press itself takes one step of 1 from 50; the first repeat, half a second later, takes
    // 5.
    EXPECT_EQ(world->model().FlowSetting, 49.0f);
    m_clock.advance(500);
    EXPECT_EQ(world->model().FlowSetting, 44.0f);
    m_clock.advance(10000);
    // The repeats go on far longer than needed, and the setting stops at 0 instead of going
    // negative.
    EXPECT_EQ(world->model().FlowSetting, 0.0f);
    // The held arrow has to be let go first, or its repeats would go on beside the new press.
    world->repeat().disarm();
    world->pressArrow(Arrow::FlowUp);
    EXPECT_EQ(world->model().FlowSetting, 1.0f);
}

TEST_F(PressureLoopWorldTest, NothingIsWrittenAfterTheWayOut)
{
    auto world = start();
    world->pressStart();
    world->shell().shutdown(EndReason::ClosedByUser);
    // Shutting down leaves 9999 in ZZ and clears the inputs, START's held bit among them.
    EXPECT_EQ(m_sim.getInt(WordId::ZZ), 9999);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0);
    // Clears the mark left by the shutdown. In the five seconds that follow START's hold would
    // have ended and fifty polls would have come due, yet I1 must stay 0.
    m_sim.setInt(WordId::ZZ, 0);
    m_clock.advance(5000);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0);
    world->pressStop();
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0);
}

TEST_F(PressureLoopWorldTest, FixedFrameStepsGiveTheSameSceneAtAnyFrameRate)
{
    auto world = start();
    m_sim.setInt(WordId::O2, 1);
    m_sim.setFloat(WordId::O8, 4.0f);
    // One poll sets the running flag and the spin step. The clock then stands still, so all three
    // runs turn by the same amount per step.
    m_clock.advance(100);
    ASSERT_TRUE(world->model().CompressorRunning);
    std::vector<WalkFrames> scenes;
    std::vector<float> vibration;
    for (int fps : {10, 60, 1000}) {
        WalkFrames frames(200);
        // The tremble's direction is kept in the world and not in the frames, so it is put back
        // after each run to give the next one the same start.
        CompressorAnimation saved = world->animation();
        FixedStepper stepper([&] { world->frameStep(frames); });
        // Two seconds of frames at each rate. The division cuts off fractions: at 60 a second the
        // 120 frames add up to 80 ns less than two seconds.
        for (int i = 0; i < 2 * fps; ++i)
            stepper.advance(std::chrono::nanoseconds{1'000'000'000 / fps});
        scenes.push_back(frames);
        vibration.push_back(world->animation().VibrationStep);
        world->animation() = saved;
    }
    // Exact equality of floats is possible because the same number of equal steps is taken; one
    // step more or less would show.
    EXPECT_EQ(scenes[0], scenes[1]);
    EXPECT_EQ(scenes[0], scenes[2]);
    EXPECT_EQ(vibration[0], vibration[1]);
    EXPECT_EQ(vibration[0], vibration[2]);
}

TEST(PendantHit, ControlsAndTheGapsBetweenThem)
{
    struct Case {
        int x, y;
        std::optional<PendantControl> control;
        Arrow arrow;
    };
    // The points lie on the edges of the areas and just outside them. FlowUp covers y 120 to 136
    // and FlowDown begins at 137 with no gap, while START ends at 205 and STOP begins at 220, so
    // 206 and 219 must hit nothing.
    const Case cases[] = {
        {44, 120, PendantControl::Arrow, Arrow::FlowUp},   {67, 136, PendantControl::Arrow, Arrow::FlowUp},
        {44, 137, PendantControl::Arrow, Arrow::FlowDown}, {67, 154, PendantControl::Arrow, Arrow::FlowDown},
        {230, 73, PendantControl::Arrow, Arrow::MinUp},    {253, 91, PendantControl::Arrow, Arrow::MinDown},
        {240, 120, PendantControl::Arrow, Arrow::SpanUp},  {240, 154, PendantControl::Arrow, Arrow::SpanDown},
        {284, 180, PendantControl::Start, {}},             {311, 205, PendantControl::Start, {}},
        {284, 220, PendantControl::Stop, {}},              {311, 245, PendantControl::Stop, {}},
        {43, 130, std::nullopt, {}},  {68, 130, std::nullopt, {}},  {50, 119, std::nullopt, {}},
        {50, 155, std::nullopt, {}},  {240, 108, std::nullopt, {}}, {240, 119, std::nullopt, {}},
        {300, 206, std::nullopt, {}}, {300, 219, std::nullopt, {}}, {312, 190, std::nullopt, {}},
        {0, 0, std::nullopt, {}},     {403, 271, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        const std::optional<PendantHit> hit = pendantHit(c.x, c.y);
        // Stops the test on a mismatch, because the checks below read both optionals.
        ASSERT_EQ(hit.has_value(), c.control.has_value()) << c.x << ',' << c.y;
        if (!hit)
            continue;
        EXPECT_EQ(hit->control, *c.control) << c.x << ',' << c.y;
        // The arrow has a meaning only for this kind of control; the START and STOP rows leave it
        // at its default.
        if (hit->control == PendantControl::Arrow) {
            EXPECT_EQ(hit->arrow, c.arrow) << c.x << ',' << c.y;
        }
    }
}

} // namespace
} // namespace worlds::pressureloop
