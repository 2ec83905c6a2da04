// The batch tank world on a virtual clock against the simulator's words:
// the flow pulses and their releases, the batch that a Start begins, the
// switches, the readings, the data log and the pendant's buttons.

#include "worlds/tankheat/model/pendantlayout.h"
#include "worlds/tankheat/model/tankheatworld.h"

#include "worlds/common/core/datalog.h"

#include "tests/worlds/worldtest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace worlds::tankheat {
namespace {

using shared::WordId;

constexpr std::int32_t bit(int n) { return std::int32_t{1} << n; }
constexpr std::int32_t kBlue = bit(kBlueValveBit), kYellow = bit(kYellowValveBit), kDrain = bit(kDrainValveBit),
                       kHeater = bit(kHeaterBit), kRun = bit(kRunBit);

class TankHeatWorldTest : public testsupport::WorldTest {
protected:
    TankHeatWorldTest()
    {
        m_sim.setInt(WordId::ZZ, 0x1000);
    }
    TankHeatWorld &start()
    {
        m_world = std::make_unique<TankHeatWorld>(m_dataFolder, m_prefix.prefix());
        m_world->start();
        return *m_world;
    }
    void outputs(std::int32_t o2, float blue = 0, float yellow = 0, float drain = 0, float power = 0)
    {
        m_sim.setInt(WordId::O2, o2);
        m_sim.setFloat(WordId::O8Ch1, blue);
        m_sim.setFloat(WordId::O8Ch2, yellow);
        m_sim.setFloat(WordId::O8Ch3, drain);
        m_sim.setFloat(WordId::O8, power);
    }
    std::int32_t i1() { return m_sim.getInt(WordId::I1); }
    // The polls (counted from 1) after which all of mask had just come on.
    std::vector<int> risingEdges(std::int32_t mask, int polls)
    {
        std::vector<int> edges;
        bool was = (i1() & mask) == mask;
        for (int poll = 1; poll <= polls; ++poll) {
            m_clock.advance(100);
            const bool is = (i1() & mask) == mask;
            if (is && !was)
                edges.push_back(poll);
            was = is;
        }
        return edges;
    }

    std::unique_ptr<TankHeatWorld> m_world;
};

TEST_F(TankHeatWorldTest, StartValuesGoOutOnceBeforeThePoll)
{
    m_sim.setInt(WordId::I5, 77);
    m_sim.setFloat(WordId::I7, 5);
    m_sim.setFloat(WordId::I7Ch1, 6);
    TankHeatWorld &w = start();
    EXPECT_EQ(i1(), 0x202);
    EXPECT_EQ(m_sim.getInt(WordId::I5), 0);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), 0.0f);
    EXPECT_EQ(m_sim.getFloat(WordId::I7Ch1), 0.0f);
    m_clock.advance(100);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), 20.0f); // the poll's first reading
    EXPECT_EQ(w.mode(), 0);
}

TEST_F(TankHeatWorldTest, FlowPulses)
{
    struct Case {
        const char *name;
        std::int32_t o2;
        std::int32_t mask;
        std::vector<int> edges;
    };
    const Case cases[] = {
        {"blue alone: every 37th poll", kBlue, bit(kBluePulseBit), {37, 74}},
        {"yellow alone: every 37th poll", kYellow, bit(kYellowPulseBit), {37, 74}},
        {"both: bits 5 and 6 together at counts 0 and 19", kBlue | kYellow,
         bit(kBluePulseBit) | bit(kYellowPulseBit), {19, 37, 56, 74}},
        // The count wraps below 0: 4294967295 mod 37 is 6.
        {"drain first: after 7 polls", kDrain, bit(kDrainPulseBit), {7, 44}},
    };
    for (const Case &c : cases) {
        m_world.reset();
        outputs(c.o2, 10, 10, 10);
        start();
        EXPECT_EQ(risingEdges(c.mask, 80), c.edges) << c.name;
    }
}

TEST_F(TankHeatWorldTest, InflowWithDrainKeepsTheCountAndHoldsTheDrainPulse)
{
    TankHeatWorld &w = start();
    outputs(kBlue | kDrain, 10, 0, 10);
    for (int poll = 0; poll < 30; ++poll) {
        m_clock.advance(100);
        ASSERT_EQ(w.tank().FlowPulseCount, 0u);
        // On a multiple of 37 the drain pulse fires every poll and its
        // release keeps moving on.
        ASSERT_EQ(i1() & (bit(kDrainPulseBit) | bit(kBluePulseBit)), bit(kDrainPulseBit)) << poll;
    }
    outputs(0);
    m_clock.advance(1000);
    EXPECT_EQ(i1() & bit(kDrainPulseBit), 0);
}

TEST_F(TankHeatWorldTest, StartOnAnEmptyTankWithoutFlowEmptiesAndPulsesTheDrainBitBriefly)
{
    TankHeatWorld &w = start();
    w.pressStart();
    m_clock.advance(2900); // the reset poll at 0.1 s, the step timer from 2.85 s
    EXPECT_FALSE(w.tank().BatchStarted);
    EXPECT_TRUE(w.isStepping());
    EXPECT_EQ(i1() & bit(kDrainPulseBit), 0);
    m_clock.advance(100); // the first step at 2.95 s
    EXPECT_EQ(i1() & bit(kDrainPulseBit), bit(kDrainPulseBit));
    EXPECT_FALSE(w.isStepping());
    EXPECT_EQ(w.tank().BatchYellowVolume, 0.0f);
    EXPECT_EQ(w.tank().BatchBlueVolume, 0.0f);
    m_clock.advance(300); // 3.3 s: still within the 0.4 s
    EXPECT_EQ(i1() & bit(kDrainPulseBit), bit(kDrainPulseBit));
    m_clock.advance(100);
    EXPECT_EQ(i1() & bit(kDrainPulseBit), 0);
}

TEST_F(TankHeatWorldTest, ABatchGoesOnWhileEveryValveIsClosed)
{
    TankHeatWorld &w = start();
    outputs(kBlue, 10);
    w.pressStart();
    m_clock.advance(4000);
    ASSERT_TRUE(w.isStepping());
    const float level = w.tank().BatchLevel;
    EXPECT_GT(level, 5.0f);
    EXPECT_EQ(i1() & bit(kLiquidBit), bit(kLiquidBit));

    // Every valve closed for a while: the level stays and the batch goes on,
    // so the next valve that opens acts at once, without a new Start.
    outputs(0);
    m_clock.advance(1000);
    EXPECT_TRUE(w.isStepping());
    const float stopped = w.tank().BatchLevel;
    EXPECT_EQ(i1() & bit(kLiquidBit), bit(kLiquidBit));
    outputs(kBlue, 10);
    m_clock.advance(1000);
    EXPECT_TRUE(w.isStepping());
    EXPECT_NEAR(w.tank().BatchLevel, stopped + 10.0f, 1.0f);
}

TEST_F(TankHeatWorldTest, AFullHeatedTankDrainsWithoutAStartAndKeepsItsTemperature)
{
    const QString project = m_dir.path() + QStringLiteral("/Batch.V5X");
    m_sim.setName(project.toStdU16String());
    TankHeatWorld &w = start();
    // Blue and yellow fill the tank to full.
    outputs(kBlue | kYellow | kRun, 40, 40);
    w.pressStart();
    m_clock.advance(2900 + 400 * 100 / 8);
    ASSERT_EQ(i1() & bit(kFullBit), bit(kFullBit)) << w.tank().BatchLevel;
    // Heated with every valve shut to just under the hot switch.
    outputs(kHeater | kRun, 0, 0, 0, 100);
    while (w.tank().BatchTemperature < 70)
        m_clock.advance(100);
    outputs(kRun);
    m_clock.advance(500);
    ASSERT_EQ(i1() & bit(kHotBit), 0);
    const float hot = w.tank().BatchTemperature;
    const qint64 logSize = QFile(w.logPath()).size();

    // The drain opens: the tank empties with no Start pressed, and the
    // temperature of what is left never rises, so the hot switch stays off.
    outputs(kDrain | kRun, 0, 0, 50);
    float highest = 0;
    int polls = 0;
    while ((i1() & bit(kLiquidBit)) != 0 && polls < 600) {
        m_clock.advance(100);
        ++polls;
        if (w.tank().BatchLevel > 0)
            highest = std::max(highest, w.tank().BatchTemperature);
        ASSERT_EQ(i1() & bit(kHotBit), 0) << "poll " << polls << ": " << w.tank().BatchTemperature;
    }
    EXPECT_EQ(w.tank().BatchLevel, 0.0f) << "the drain did nothing";
    EXPECT_LE(highest, hot);
    EXPECT_EQ(i1() & bit(kFullBit), 0);
    EXPECT_FALSE(w.isStepping()) << "an emptying ends the batch";
    // No Start: the log went on growing.
    EXPECT_GT(QFile(w.logPath()).size(), logSize);
}

TEST_F(TankHeatWorldTest, TheStepUsesTheFlowsThePollJudged)
{
    TankHeatWorld &w = start();
    outputs(kBlue, 10);
    w.pressStart();
    m_clock.advance(3000); // polls at whole tenths, steps at 2.95, 3.05, ...
    const float level = w.tank().BatchLevel;
    // A flow that turned into not-a-number after the poll is not the step's.
    m_sim.setFloat(WordId::O8Ch1, std::numeric_limits<float>::quiet_NaN());
    m_clock.advance(50);
    EXPECT_FLOAT_EQ(w.tank().BatchLevel, level + 1.0f);
    m_clock.advance(100); // the poll reads it as no flow; the level stays
    EXPECT_FALSE(w.tank().BlueFlowing);
    EXPECT_TRUE(w.isStepping());
    EXPECT_FLOAT_EQ(w.tank().BatchLevel, level + 1.0f);
}

TEST_F(TankHeatWorldTest, HeatingBeforeABatchIsTooHotAndAfterAnEmptyingStays20)
{
    TankHeatWorld &w = start();
    outputs(kHeater, 0, 0, 0, 0.1f);
    m_clock.advance(100);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), 999.0f);
    EXPECT_EQ(i1() & bit(kHotBit), bit(kHotBit));

    w.pressStart(); // no flow: the first step empties the tank
    m_clock.advance(3000);
    EXPECT_EQ(i1() & bit(kHotBit), 0);
    m_clock.advance(1000);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), 20.0f);
    EXPECT_GT(w.tank().BatchHeat, 0.0f);
    EXPECT_EQ(i1() & bit(kHotBit), 0);
}

TEST_F(TankHeatWorldTest, TheHotSwitchComesOnAt80)
{
    TankHeatWorld &w = start();
    w.tank().BatchYellowVolume = 0.5f;
    w.tank().BatchBlueVolume = 0.5f;
    struct Case {
        float heat; // less 30 at the poll
        std::int32_t hot;
    };
    for (const Case c : {Case{90, bit(kHotBit)}, Case{89.99f, 0}, Case{200, bit(kHotBit)}}) {
        w.tank().BatchHeat = c.heat;
        m_clock.advance(100);
        EXPECT_EQ(i1() & bit(kHotBit), c.hot) << c.heat;
        EXPECT_EQ(m_sim.getFloat(WordId::I7), w.tank().BatchTemperature);
    }
}

TEST_F(TankHeatWorldTest, AHeaterPowerThatIsNotANumberHeatsNothing)
{
    TankHeatWorld &w = start();
    w.tank().BatchYellowVolume = 50;
    w.tank().BatchBlueVolume = 50;
    outputs(kHeater, 0, 0, 0, std::numeric_limits<float>::quiet_NaN());
    m_clock.advance(500);
    EXPECT_EQ(w.tank().BatchHeat, 0.0f);
    EXPECT_EQ(m_sim.getFloat(WordId::I7), 20.0f);
    outputs(kHeater, 0, 0, 0, 10);
    m_clock.advance(100);
    EXPECT_EQ(w.tank().BatchHeat, 100.0f);
}

TEST_F(TankHeatWorldTest, AFillingCutAtFullLogsTheWholeVolumeWhileTheReadingStopsAt1110)
{
    const QString project = m_dir.path() + QStringLiteral("/Lab.3.V5X");
    m_sim.setName(project.toStdU16String());
    TankHeatWorld &w = start();
    w.tank().BatchLevel = 277;
    w.tank().BatchYellowVolume = 554;
    w.tank().BatchBlueVolume = 554;
    outputs(kBlue | kRun, 10);
    w.pressStart();
    m_clock.advance(3000);
    EXPECT_EQ(w.logPath(), m_dir.path() + QStringLiteral("/Lab.3.012"));
    EXPECT_EQ(m_sim.getFloat(WordId::I7Ch1), 1110.0f);
    EXPECT_EQ(i1() & bit(kFullBit), bit(kFullBit));
    EXPECT_TRUE(w.isStepping());
    const QList<QByteArray> lines = readLog(w.logPath()).split('\n');
    ASSERT_EQ(lines.size(), 31); // 30 lines and the empty rest after the last
    EXPECT_EQ(lines[0], QByteArray("Time=0 Temp=20 Heat=0 Depth=1108 Yellow=554 Blue=554\r"));
    EXPECT_EQ(lines[29], QByteArray("Time=29 Temp=20 Heat=0 Depth=1112 Yellow=554 Blue=558\r"));

    // Full, the blue inlet still open: nothing more comes in.
    m_clock.advance(1000);
    EXPECT_EQ(w.tank().BatchLevel, kFullLevel);
    EXPECT_EQ(w.tank().BatchBlueVolume, 558.0f);
    EXPECT_EQ(i1() & bit(kFullBit), bit(kFullBit));
}

TEST_F(TankHeatWorldTest, TheLogCountsLinesWrittenAndRestartsOnlyWithStart)
{
    const QString project = m_dir.path() + QStringLiteral("/Lab.V5X");
    m_sim.setName(project.toStdU16String());
    TankHeatWorld &w = start();
    const QString log = m_dir.path() + QStringLiteral("/Lab.012");
    outputs(kRun);
    m_clock.advance(300);
    EXPECT_FALSE(QFile::exists(log)); // no line before the first Start
    ASSERT_TRUE(appendLogLine(log, QStringLiteral("stale")));
    w.pressStart();
    m_clock.advance(200);
    outputs(0);
    m_clock.advance(300);
    // A cooling heater gives negative heat, written with its sign.
    w.tank().BatchHeat = -40.5f;
    w.tank().BatchYellowVolume = 0;
    w.tank().BatchBlueVolume = 0;
    outputs(kRun);
    m_clock.advance(100);
    EXPECT_EQ(readLog(log), QByteArray("Time=0 Temp=20 Heat=0 Depth=0 Yellow=0 Blue=0\r\n"
                                       "Time=1 Temp=20 Heat=0 Depth=0 Yellow=0 Blue=0\r\n"
                                       "Time=2 Temp=20 Heat=-40 Depth=0 Yellow=0 Blue=0\r\n"));
    EXPECT_EQ(w.logTime(), 2);
    w.pressStart();
    m_clock.advance(100);
    EXPECT_EQ(readLog(log).left(7), QByteArray("Time=0 "));
}

TEST_F(TankHeatWorldTest, WithoutAProjectTheLogIsSaveVarsInTheDataFolder)
{
    m_sim.clearName();
    TankHeatWorld &w = start();
    outputs(kRun);
    w.pressStart();
    m_clock.advance(100);
    EXPECT_EQ(w.logPath(), m_dataFolder + QStringLiteral("/SaveVars.012"));
    EXPECT_TRUE(readLog(w.logPath()).startsWith("Time=0 Temp=20"));
}

TEST_F(TankHeatWorldTest, ANameThatIsNoProjectPathLogsInTheWorldsFolder)
{
    struct Case {
        const char *name;
        const char *file;
    };
    const Case cases[] = {
        {"Lab.V5X", "Lab.012"},          // relative
        {".V5X", ".012"},                // a dot first
        {"../Lab.V5X", ".012"},          // climbing out
        {"/labs/../etc/x.V5X", ".012"},  // a full path with ".." in it
        {"My Lab (2)", "My Lab (2).012"}, // no extension
    };
    for (const Case &c : cases) {
        m_sim.setName(QString::fromUtf8(c.name).toStdU16String());
        TankHeatWorld &w = start();
        outputs(kRun);
        w.pressStart();
        m_clock.advance(100);
        const QString log = m_dataFolder + u'/' + QString::fromUtf8(c.file);
        EXPECT_EQ(w.logPath(), log) << c.name;
        EXPECT_TRUE(readLog(log).startsWith("Time=0 Temp=20")) << c.name;
        EXPECT_TRUE(QFile::remove(log)) << c.name;
    }
    // Nothing was written where a name pointed outside the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.012")}, QDir::Files | QDir::Hidden), QStringList());
    // Without a folder of its own the world logs only beside a project.
    EXPECT_EQ(tankHeatLogPath(QStringLiteral("Lab.V5X"), QString()), QString());
    EXPECT_EQ(tankHeatLogPath(QStringLiteral("/labs/Lab.V5X"), QString()), QStringLiteral("/labs/Lab.012"));
}

TEST_F(TankHeatWorldTest, StopDropsAHeldStartAndComesBackAloneAfter3s)
{
    TankHeatWorld &w = start();
    w.pressStart();
    EXPECT_EQ(i1() & 0x3, 0x3);
    m_clock.advance(1000);
    w.pressStop();
    EXPECT_EQ(i1() & 0x3, 0);
    m_clock.advance(2000); // Start's own release comes and finds it released
    EXPECT_EQ(i1() & 0x3, 0);
    m_clock.advance(1000);
    EXPECT_EQ(i1() & 0x3, bit(kStopBit));
    // A Start alone is held 3 s.
    w.pressStart();
    m_clock.advance(2900);
    EXPECT_EQ(i1() & 0x3, 0x3);
    m_clock.advance(200);
    EXPECT_EQ(i1() & 0x3, bit(kStopBit));
}

TEST_F(TankHeatWorldTest, TheThumbwheelReachesI5OnlyWithEnter)
{
    TankHeatWorld &w = start();
    w.thumbwheelDown(0); // 0 down stays 0
    for (int i = 0; i < 12; ++i)
        w.thumbwheelUp(3); // 9 up stays 9
    EXPECT_EQ(w.thumbwheelDigits(), (std::array<std::uint32_t, 4>{0, 0, 0, 9}));
    for (int i = 0; i < 5; ++i)
        w.thumbwheelDown(3);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i <= k; ++i)
            w.thumbwheelUp(k);
    EXPECT_EQ(w.thumbwheelValue(), 0x1234u);
    m_clock.advance(500);
    EXPECT_EQ(m_sim.getInt(WordId::I5), 0);
    w.pressEnter();
    EXPECT_EQ(m_sim.getInt(WordId::I5), 0x1234);
    EXPECT_EQ(i1() & bit(kEnterBit), bit(kEnterBit));
    w.thumbwheelUp(0);
    m_clock.advance(3000);
    EXPECT_EQ(i1() & bit(kEnterBit), 0);
    EXPECT_EQ(m_sim.getInt(WordId::I5), 0x1234);
}

TEST_F(TankHeatWorldTest, TheModeSelectorHoldsExactlyOneBit)
{
    TankHeatWorld &w = start();
    for (int mode : {2, 1, 0, 1}) {
        w.selectMode(mode);
        EXPECT_EQ(i1() & (7 << kModeABit), bit(kModeABit + mode));
        EXPECT_EQ(i1() & bit(kStopBit), bit(kStopBit));
        EXPECT_EQ(w.mode(), mode);
    }
}

TEST(TankHeatMixer, ItsTurnPerStepGrowsWithTheRootOfTheViewsAreaOverTheStartArea)
{
    // 655 x 456 is the start size on a 1366 x 768 screen (its free area 768 high).
    struct Case {
        QSize size;
        float step;
    } const cases[] = {
        {{655, 456}, kMixerStartStep},
        {{1366, 768}, kMixerStartStep * float(std::sqrt(1366.0 * 768 / (655.0 * 456)))},
        {{1310, 912}, 2 * kMixerStartStep},
        {{327, 228}, kMixerStartStep * float(std::sqrt(327.0 * 228 / (655.0 * 456)))},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(mixerAngleStep({655, 456}, c.size), c.step) << c.size.width() << "x" << c.size.height();
}

TEST_F(TankHeatWorldTest, TheMixerStepFollowsTheViewsSizeAndANullSizeLeavesIt)
{
    TankHeatWorld &world = start();
    EXPECT_EQ(world.mixerStep(), kMixerStartStep);
    world.viewResized({800, 600}, {1600, 1200});
    EXPECT_FLOAT_EQ(world.mixerStep(), 2 * kMixerStartStep);
    world.viewResized({800, 600}, {0, 0});
    EXPECT_FLOAT_EQ(world.mixerStep(), 2 * kMixerStartStep);
    world.viewResized({800, 600}, {800, 600});
    EXPECT_FLOAT_EQ(world.mixerStep(), kMixerStartStep);
}

TEST(TankHeatPendantLayout, HitsAndGaps)
{
    struct Case {
        int x, y;
        std::optional<PendantControl> control;
        int index;
    };
    const Case cases[] = {
        {147, 220, PendantControl::Start, 0},  {175, 244, PendantControl::Start, 0},
        {160, 248, std::nullopt, 0},           {160, 276, PendantControl::Stop, 0},
        {147, 89, PendantControl::Enter, 0},   {146, 134, PendantControl::Mode, 0},
        {214, 179, PendantControl::Mode, 1},   {180, 199, PendantControl::Mode, 2},
        {180, 200, std::nullopt, 0},           {32, 70, PendantControl::DigitUp, 0},
        {48, 88, PendantControl::DigitUp, 0},  {49, 80, std::nullopt, 0},
        {92, 131, PendantControl::DigitDown, 3}, {92, 100, std::nullopt, 0},
        {100, 115, PendantControl::DigitDown, 3}, {0, 0, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        const std::optional<PendantHit> hit = pendantHit(c.x, c.y);
        ASSERT_EQ(hit.has_value(), c.control.has_value()) << c.x << "," << c.y;
        if (hit) {
            EXPECT_EQ(hit->control, *c.control) << c.x << "," << c.y;
            EXPECT_EQ(hit->index, c.index) << c.x << "," << c.y;
        }
    }
}

} // namespace
} // namespace worlds::tankheat
