#include "worlds/compressorpair/model/compressorpairworld.h"

#include "worlds/common/core/datalog.h"

#include "tests/worlds/worldtest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace worlds::compressorpair {
namespace {

using shared::WordId;

class CompressorPairWorldTest : public testsupport::WorldTest {
protected:
    CompressorPairWorldTest()
    {
        m_sim.setInt(WordId::ZZ, 0x8);
    }
    std::unique_ptr<CompressorPairWorld> start()
    {
        auto world = std::make_unique<CompressorPairWorld>(m_dataFolder, m_prefix.prefix());
        world->shell().startPolling();
        return world;
    }
    std::int32_t i1() { return m_sim.getInt(WordId::I1); }

};

TEST_F(CompressorPairWorldTest, StartValuesAreWrittenOnceAtStart)
{
    m_sim.setInt(WordId::I1, 0x7f);
    m_sim.setFloat(WordId::I7, 55.0f);
    auto world = start();
    EXPECT_EQ(i1(), 0x11);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), 0.0f);
    EXPECT_EQ(world->lcd(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(CompressorPairWorldTest, FirstLogLineAfterStartBesideTheProject)
{
    const QString project = m_dir.path() + QStringLiteral("/Pump_2.V5X");
    m_sim.setName(project.toStdU16String());
    auto world = start();
    world->pressStart();
    EXPECT_EQ(world->logPath(), m_dir.path() + QStringLiteral("/Pump_2.003"));
    m_sim.setInt(WordId::O2, 0x5); // motor 1 and RUN
    m_clock.advance(100);
    EXPECT_EQ(readLog(world->logPath()),
              QByteArray("Time=0 P=0 RPM1=300 RPM2=0 CFMin1=1000 CFMin2=0 CFMout=800\r\n"));
    EXPECT_EQ(m_sim.getFloat(WordId::I7), world->model().Pressure);
}

TEST_F(CompressorPairWorldTest, RunOffKeepsTheCounterAndStartBeginsANewLog)
{
    const QString project = m_dir.path() + QStringLiteral("/my.labs.Pump.V5X");
    m_sim.setName(project.toStdU16String());
    auto world = start();
    const QString log = m_dir.path() + QStringLiteral("/my.labs.Pump.003");
    ASSERT_TRUE(appendLogLine(log, QStringLiteral("stale")));
    world->pressStart();
    EXPECT_FALSE(QFile::exists(log));
    world->model().FlowSetting = 0.0f;
    m_sim.setInt(WordId::O2, 0x4);
    m_clock.advance(200);
    m_sim.setInt(WordId::O2, 0x0);
    m_clock.advance(300);
    EXPECT_EQ(world->logCounter(), 1);
    m_sim.setInt(WordId::O2, 0x4);
    m_clock.advance(100);
    EXPECT_EQ(readLog(log), QByteArray("Time=0 P=0 RPM1=0 RPM2=0 CFMin1=0 CFMin2=0 CFMout=0\r\n"
                                       "Time=1 P=0 RPM1=0 RPM2=0 CFMin1=0 CFMin2=0 CFMout=0\r\n"
                                       "Time=2 P=0 RPM1=0 RPM2=0 CFMin1=0 CFMin2=0 CFMout=0\r\n"));
    world->pressStart();
    EXPECT_EQ(world->logCounter(), -1);
    m_clock.advance(100);
    EXPECT_EQ(readLog(log), QByteArray("Time=0 P=0 RPM1=0 RPM2=0 CFMin1=0 CFMin2=0 CFMout=0\r\n"));
}

TEST_F(CompressorPairWorldTest, WithoutAProjectTheLogIsSaveVarsInTheDataFolder)
{
    m_sim.clearName();
    auto world = start();
    world->pressStart();
    EXPECT_EQ(world->logPath(), m_dataFolder + QStringLiteral("/SaveVars.003"));
    m_sim.setInt(WordId::O2, 0x4);
    m_clock.advance(100);
    EXPECT_TRUE(QFile::exists(m_dataFolder + QStringLiteral("/SaveVars.003")));
    // Nothing was written in the program's current folder.
    EXPECT_FALSE(QFile::exists(QStringLiteral(".003")));
}

TEST_F(CompressorPairWorldTest, WithoutItsBitThePollEndsTheWorldBeforeReadingAnOutput)
{
    auto world = start();
    m_sim.setInt(WordId::O2, 0x3);
    m_clock.advance(100);
    const float pressure = world->model().Pressure;
    ASSERT_GT(pressure, 0.0f);
    m_sim.setInt(WordId::ZZ, 0x2000); // another world's bit only
    m_sim.setInt(WordId::O6, 0x1234);
    m_clock.advance(100);
    EXPECT_TRUE(world->shell().hasEnded());
    EXPECT_EQ(world->model().Pressure, pressure);
    EXPECT_EQ(world->lcd(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(i1(), 0);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), 0.0f);
    EXPECT_EQ(m_sim.getInt(WordId::ZZ), 0x2000);
}

TEST_F(CompressorPairWorldTest, TheLcdShowsTheFourPlacesOfTheWordAtThePoll)
{
    struct Case {
        std::int32_t word;
        std::array<int, 4> digits;
    };
    const Case cases[] = {
        {4660, {1, 2, 3, 4}},      // 0x1234
        {43981, {10, 11, 12, 13}}, // 0xABCD: every place blank
        {74565, {18, 3, 4, 5}},    // 0x12345: the first place is above 9
        {0, {0, 0, 0, 0}},
        {-4660, {-1, -2, -3, -4}}, // negative places are blank
        {-1, {0, 0, 0, -1}},
    };
    auto world = start();
    for (const Case &c : cases) {
        m_sim.setInt(WordId::O6, c.word);
        EXPECT_NE(world->lcd(), c.digits) << c.word << " before the poll";
        m_clock.advance(100);
        EXPECT_EQ(world->lcd(), c.digits) << c.word;
        m_sim.setInt(WordId::O6, 0x9999);
        m_clock.advance(100);
    }
    int shown = 0;
    for (const int d : lcdDigits(-4660))
        shown += lcdShows(d);
    EXPECT_EQ(shown, 0);
}

TEST_F(CompressorPairWorldTest, TheSelectorReplacesItsBitsAndKeepsTheOthers)
{
    auto world = start();
    world->turnSelector(kSelectorABit + 1);
    EXPECT_EQ(i1(), 33);
    world->turnSelector(kSelectorABit + 2);
    EXPECT_EQ(i1(), 65);
    world->pressStart();
    world->turnSelector(kSelectorABit);
    EXPECT_EQ(i1(), 0x13);
    world->turnSelector(3); // not a selector bit
    EXPECT_EQ(i1(), 0x13);
    // The PE bits the poll sets stay when the selector turns.
    world->model().Pressure = 150.0f;
    m_clock.advance(100);
    ASSERT_EQ(i1() & 0xc, 0xc);
    world->turnSelector(kSelectorABit + 1);
    EXPECT_EQ(i1(), 0x2f);
}

TEST_F(CompressorPairWorldTest, StopInsideStartsHoldReleasesOneBitEach)
{
    auto world = start();
    world->pressStart();
    EXPECT_EQ(i1(), 0x13);
    m_clock.advance(2000);
    world->pressStop();
    EXPECT_EQ(i1(), 0x10);
    m_clock.advance(1000); // START's time runs out: bit 1 stays clear, STOP still held
    EXPECT_EQ(i1(), 0x10);
    m_clock.advance(2000);
    EXPECT_EQ(i1(), 0x11);
    // A second START inside the hold starts a second timer: the first one
    // still releases 3 s after the first press, the second finds it released.
    world->pressStart();
    m_clock.advance(2000);
    world->pressStart();
    EXPECT_EQ(i1(), 0x13);
    m_clock.advance(999);
    EXPECT_EQ(i1(), 0x13);
    m_clock.advance(1);
    EXPECT_EQ(i1(), 0x11);
    m_clock.advance(2000);
    EXPECT_EQ(i1(), 0x11);
}

TEST_F(CompressorPairWorldTest, HoldingAnArrowStepsByOneThenByFive)
{
    auto world = start();
    world->pressArrow(Arrow::FlowUp);
    EXPECT_EQ(world->model().FlowSetting, 41.0f);
    m_clock.advance(500);
    EXPECT_EQ(world->model().FlowSetting, 46.0f);
    m_clock.advance(500);
    EXPECT_EQ(world->model().FlowSetting, 51.0f);
    m_clock.advance(10000);
    EXPECT_EQ(world->model().FlowSetting, 100.0f);
    world->repeat().disarm();
    m_clock.advance(1000);
    world->pressArrow(Arrow::FlowDown);
    EXPECT_EQ(world->model().FlowSetting, 99.0f);
    world->repeat().disarm();
}

TEST_F(CompressorPairWorldTest, SpanNeverPassesMinAndLoweringMinLeavesIt)
{
    struct Arrows {
        Arrow minDown, spanUp, spanDown;
        float CompressorPairModel::*min;
        float CompressorPairModel::*span;
    };
    const Arrows both[] = {
        {Arrow::Pe1MinDown, Arrow::Pe1SpanUp, Arrow::Pe1SpanDown, &CompressorPairModel::PE1Min,
         &CompressorPairModel::PE1Span},
        {Arrow::Pe2MinDown, Arrow::Pe2SpanUp, Arrow::Pe2SpanDown, &CompressorPairModel::PE2Min,
         &CompressorPairModel::PE2Span},
    };
    for (const Arrows &a : both) {
        auto world = start();
        CompressorPairModel &m = world->model();
        m.*a.min = 9.0f;
        world->pressArrow(a.minDown); // 8
        world->repeat().disarm();
        EXPECT_EQ(m.*a.min, 8.0f);
        EXPECT_EQ(m.*a.span, 10.0f);
        world->pressArrow(a.spanUp);
        world->repeat().disarm();
        EXPECT_EQ(m.*a.span, 8.0f);
        for (int i = 0; i < 3; ++i) {
            world->pressArrow(a.spanDown);
            world->repeat().disarm();
        }
        EXPECT_EQ(m.*a.span, 5.0f);
        world->pressArrow(a.spanDown);
        m_clock.advance(1000);
        world->repeat().disarm();
        EXPECT_EQ(m.*a.span, 0.0f);
        // The switching point stays within the pressure's bounds.
        m.*a.min = 2.0f;
        world->pressArrow(a.minDown);
        m_clock.advance(500);
        world->repeat().disarm();
        EXPECT_EQ(m.*a.min, 0.0f);
        world->shell().shutdown(EndReason::Deselected);
    }
}

TEST_F(CompressorPairWorldTest, ANonFiniteUnloadingReachesNeitherThePressureNorI7)
{
    auto world = start();
    m_sim.setInt(WordId::O2, 0x3);
    m_sim.setFloat(WordId::O8, std::numeric_limits<float>::quiet_NaN());
    m_clock.advance(1000);
    EXPECT_TRUE(std::isfinite(world->model().Pressure));
    EXPECT_GT(world->model().Pressure, 0.0f);
    EXPECT_EQ(world->model().SpinStep, 0.5f);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), world->model().Pressure);
}

TEST_F(CompressorPairWorldTest, NothingIsWrittenAfterTheWayOut)
{
    auto world = start();
    world->pressStart();
    world->shell().shutdown(EndReason::ClosedByUser);
    EXPECT_EQ(m_sim.getInt(WordId::ZZ), 9999);
    EXPECT_EQ(i1(), 0);
    m_sim.setInt(WordId::ZZ, 0);
    m_clock.advance(5000);
    world->pressStop();
    world->turnSelector(kSelectorABit + 1);
    EXPECT_EQ(i1(), 0);
}

} // namespace
} // namespace worlds::compressorpair
