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
        m_sim.setInt(WordId::ZZ, 0x2000);
    }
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
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0x70);
    world.panelsCreated();
    EXPECT_EQ(m_sim.getInt(WordId::I1), 1);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), 0.0f);
}

TEST_F(PressureLoopWorldTest, ARecreationOfThePanelsChangesNoWordAndNoState)
{
    auto world = start();
    m_sim.setInt(WordId::O2, 1);
    m_sim.setFloat(WordId::O8, 20.0f);
    m_clock.advance(500);
    world->pressStart();
    const std::int32_t i1 = m_sim.getInt(WordId::I1);
    const float i7 = m_sim.getFloat(WordId::I7);
    ASSERT_EQ(i1 & 0x3, 0x3);
    ASSERT_GT(i7, 0.0f);
    const float pressure = world->model().Pressure;

    world->panelsCreated(); // a resize
    EXPECT_EQ(m_sim.getInt(WordId::I1), i1);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), i7);
    EXPECT_EQ(world->model().Pressure, pressure);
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
    EXPECT_EQ(readLog(world->logPath()), QByteArray("Time=0 P=1 RPM=-300 CFMin=2000 CFMout=997\r\n"));
    EXPECT_EQ(m_sim.getFloat(WordId::I7), world->model().Pressure);
}

TEST_F(PressureLoopWorldTest, LoggingFollowsRunAndStartBeginsANewLog)
{
    const QString project = m_dir.path() + QStringLiteral("/Lab.V5X");
    m_sim.setName(project.toStdU16String());
    auto world = start();
    const QString log = m_dir.path() + QStringLiteral("/Lab.013");
    ASSERT_TRUE(appendLogLine(log, QStringLiteral("stale")));
    world->pressStart();
    EXPECT_FALSE(QFile::exists(log));
    m_sim.setInt(WordId::O2, 0x4);
    m_clock.advance(200);
    m_sim.setInt(WordId::O2, 0x0);
    m_clock.advance(300);
    m_sim.setInt(WordId::O2, 0x4);
    m_clock.advance(100);
    EXPECT_EQ(readLog(log), QByteArray("Time=0 P=0 RPM=0 CFMin=0 CFMout=1002\r\n"
                                       "Time=1 P=0 RPM=0 CFMin=0 CFMout=1002\r\n"
                                       "Time=2 P=0 RPM=0 CFMin=0 CFMout=1002\r\n"));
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
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0x0);
    m_clock.advance(200); // START's time runs out: bit 1 stays clear
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0x0);
    m_clock.advance(2800);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0x1);
}

TEST_F(PressureLoopWorldTest, ANonFiniteDeliveryReachesNeitherThePressureNorI7)
{
    auto world = start();
    m_sim.setInt(WordId::O2, 1);
    m_sim.setFloat(WordId::O8, std::numeric_limits<float>::quiet_NaN());
    m_clock.advance(1000);
    EXPECT_TRUE(std::isfinite(world->model().Pressure));
    EXPECT_EQ(m_sim.getFloat(WordId::I7), world->model().Pressure);
    m_sim.setFloat(WordId::O8, 20.0f);
    m_clock.advance(1000);
    EXPECT_GT(m_sim.getFloat(WordId::I7), 0.0f);
}

TEST_F(PressureLoopWorldTest, HoldingFlowDownStepsByOneThenByFiveDownToZero)
{
    auto world = start();
    world->pressArrow(Arrow::FlowDown);
    EXPECT_EQ(world->model().FlowSetting, 49.0f);
    m_clock.advance(500);
    EXPECT_EQ(world->model().FlowSetting, 44.0f);
    m_clock.advance(10000);
    EXPECT_EQ(world->model().FlowSetting, 0.0f);
    world->repeat().disarm();
    world->pressArrow(Arrow::FlowUp);
    EXPECT_EQ(world->model().FlowSetting, 1.0f);
}

TEST_F(PressureLoopWorldTest, NothingIsWrittenAfterTheWayOut)
{
    auto world = start();
    world->pressStart();
    world->shell().shutdown(EndReason::ClosedByUser);
    EXPECT_EQ(m_sim.getInt(WordId::ZZ), 9999);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0);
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
    m_clock.advance(100);
    ASSERT_TRUE(world->model().CompressorRunning);
    std::vector<WalkFrames> scenes;
    std::vector<float> vibration;
    for (int fps : {10, 60, 1000}) {
        WalkFrames frames(200);
        CompressorAnimation saved = world->animation();
        FixedStepper stepper([&] { world->frameStep(frames); });
        for (int i = 0; i < 2 * fps; ++i)
            stepper.advance(std::chrono::nanoseconds{1'000'000'000 / fps});
        scenes.push_back(frames);
        vibration.push_back(world->animation().VibrationStep);
        world->animation() = saved;
    }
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
        ASSERT_EQ(hit.has_value(), c.control.has_value()) << c.x << ',' << c.y;
        if (!hit)
            continue;
        EXPECT_EQ(hit->control, *c.control) << c.x << ',' << c.y;
        if (hit->control == PendantControl::Arrow) {
            EXPECT_EQ(hit->arrow, c.arrow) << c.x << ',' << c.y;
        }
    }
}

} // namespace
} // namespace worlds::pressureloop
