// The batch tank's arithmetic without words: heat, temperature and its
// digits, the batch step's level and volumes, and the display digits.

#include "worlds/tankheat/model/batchlog.h"
#include "worlds/tankheat/model/batchtank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace worlds::tankheat {
namespace {

constexpr std::uint32_t bit(int n) { return std::uint32_t{1} << n; }

TankOutputs flows(std::uint32_t o2, float blue, float yellow, float drain, float power = 0)
{
    return {o2, power, blue, yellow, drain};
}

TEST(BatchTankHeat, WithoutHeatingTheHeatSettlesAtOrBelow30)
{
    struct Case {
        float start, after;
    };
    for (const Case c : {Case{100, 10}, Case{31, 1}, Case{30, 30}, Case{0, 0}, Case{-5, -5}}) {
        BatchTank t;
        t.BatchHeat = c.start;
        for (int poll = 0; poll < 10; ++poll)
            t.heatAndTemperature({});
        EXPECT_EQ(t.BatchHeat, c.after) << "from " << c.start;
    }
}

TEST(BatchTankHeat, TemperatureFromHeatAndVolumes)
{
    struct Case {
        const char *name;
        float yellow, blue, heat, power;
        bool heater;
        float temperature;
        std::array<std::int32_t, 3> digits;
    };
    const Case cases[] = {
        // The start volumes are tiny: any heating reads as far too hot.
        {"heated before a batch", 0.000001f, 0.000001f, 0, 0.1f, true, 999, {9, 9, 9}},
        {"after an emptying", 0, 0, 0, 5, true, 20, {0, 2, 0}},
        {"85.7", 50, 50, 6600, 0, false, 85.7f, {0, 8, 5}},
        {"a cooling heater", 50, 50, 0, -300, true, -10, {0, -1, 0}},
        {"a power that is not a number counts as none", 50, 50, 0,
         std::numeric_limits<float>::quiet_NaN(), true, 20, {0, 2, 0}},
    };
    for (const Case &c : cases) {
        BatchTank t;
        t.BatchYellowVolume = c.yellow;
        t.BatchBlueVolume = c.blue;
        t.BatchHeat = c.heat;
        // The world's shadows hand over a non-finite float as 0.
        const float power = std::isfinite(c.power) ? c.power : 0.0f;
        t.heatAndTemperature({c.heater ? bit(kHeaterBit) : 0u, power, 0, 0, 0});
        EXPECT_NEAR(t.BatchTemperature, c.temperature, 0.001f) << c.name;
        EXPECT_EQ(t.TemperatureDigits, c.digits) << c.name;
        EXPECT_TRUE(std::isfinite(t.BatchHeat)) << c.name;
    }
}

TEST(BatchTankHeat, AnOverflowingHeaterLeavesFiniteNumbers)
{
    BatchTank t;
    const float huge = std::numeric_limits<float>::max();
    for (int poll = 0; poll < 3; ++poll)
        t.heatAndTemperature({bit(kHeaterBit), huge, 0, 0, 0});
    EXPECT_TRUE(std::isfinite(t.BatchHeat));
    EXPECT_EQ(t.BatchTemperature, 999.0f);
    for (int poll = 0; poll < 3; ++poll)
        t.heatAndTemperature({bit(kHeaterBit), -huge, 0, 0, 0});
    EXPECT_TRUE(std::isfinite(t.BatchHeat));
    EXPECT_TRUE(std::isfinite(t.BatchTemperature));
    EXPECT_EQ(t.TemperatureDigits[2], -1); // nothing shown at any place that cannot be a digit
}

TEST(BatchTankHeat, TheHotSwitchIsWrittenOnlyWhenItChanges)
{
    BatchTank t;
    t.BatchTemperature = 80;
    EXPECT_EQ(t.hotSwitchChange(), std::optional<bool>(true));
    EXPECT_EQ(t.hotSwitchChange(), std::nullopt);
    t.BatchTemperature = 79.99f;
    EXPECT_EQ(t.hotSwitchChange(), std::optional<bool>(false));
    EXPECT_EQ(t.hotSwitchChange(), std::nullopt);
}

TEST(BatchTankStep, LevelVolumesAndHeat)
{
    struct Case {
        const char *name;
        float level, yellow, blue;
        TankOutputs out;
        float wantLevel, wantYellow, wantBlue, wantHeat;
        StepResult want;
    };
    const std::uint32_t blue = bit(kBlueValveBit), yellow = bit(kYellowValveBit), drain = bit(kDrainValveBit);
    // The heat of 500 that the drained share takes with it.
    const auto heatKept = [](float before, float after) { return 500 * after / before; };
    // A full tank of 600 yellow and 500 blue drained by 50: 20 of the 1100 leave.
    const float fullBlue = 500 - 20 * 500 / 1100.0f, fullYellow = 600 - 20 * 600 / 1100.0f;
    const Case cases[] = {
        {"blue fills", 10, 20, 20, flows(blue, 10, 0, 0), 11, 20, 24, 500, {false, false, true, false}},
        {"both fill", 10, 20, 20, flows(blue | yellow, 10, 20, 0), 13, 28, 24, 500, {false, false, true, false}},
        {"the drain shares out by volume and takes its heat", 100, 30, 10, flows(drain, 0, 0, 10), 99, 27, 9,
         heatKept(40, 36), {false, false, true, false}},
        // One drain of 4 from the 50 there once the 8 have come in.
        {"filling while draining", 10, 20, 20, flows(blue | yellow | drain, 10, 10, 10), 11, 22, 22,
         heatKept(48, 44), {false, false, true, false}},
        // The level stops at full; the volumes take the whole inflow.
        {"cut at full", 277, 554, 554, flows(blue, 10, 0, 0), 277.5f, 554, 558, 500, {false, false, true, true}},
        {"a full tank takes no more in", 277.5f, 600, 500, flows(blue | yellow, 10, 10, 0), 277.5f, 600, 500, 500,
         {false, false, true, true}},
        {"a full tank with the drain open drains", 277.5f, 600, 500, flows(drain, 0, 0, 50), 272.5f,
         fullYellow, fullBlue, heatKept(1100, fullYellow + fullBlue),
         {false, false, true, false}},
        {"a full tank with inflow and drain only drains", 277.5f, 600, 500, flows(blue | drain, 10, 0, 50), 272.5f,
         fullYellow, fullBlue, heatKept(1100, fullYellow + fullBlue),
         {false, false, true, false}},
        {"no valve flows: the batch goes on, liquid stays", 50, 10, 10, flows(0, 0, 0, 0), 50, 10, 10, 500,
         {false, false, true, false}},
        {"an empty tank without flow is an emptying", 0, 0.000001f, 0.000001f, flows(0, 0, 0, 0), 0, 0, 0, 0,
         {true, true, false, false}},
        {"drained dry", 0.5f, 1, 1, flows(drain, 0, 0, 10), 0, 0, 0, 0, {true, true, false, false}},
        // Right after an emptying both volumes are 0: the drain's share of
        // nothing is nothing, and yellow keeps what its inflow left.
        {"0/0 after an emptying", 0, 0, 0, flows(yellow | drain, 0, 20, 10), 1, 4, 0, 250, {false, false, true, false}},
    };
    for (const Case &c : cases) {
        BatchTank t;
        t.BatchLevel = c.level;
        t.BatchYellowVolume = c.yellow;
        t.BatchBlueVolume = c.blue;
        t.BatchHeat = 500;
        t.decideFlowing(c.out);
        const StepResult r = t.step(c.out);
        EXPECT_FLOAT_EQ(t.BatchLevel, c.wantLevel) << c.name;
        EXPECT_FLOAT_EQ(t.BatchYellowVolume, c.wantYellow) << c.name;
        EXPECT_FLOAT_EQ(t.BatchBlueVolume, c.wantBlue) << c.name;
        EXPECT_NEAR(t.BatchHeat, c.wantHeat, 0.01f) << c.name;
        // Only an emptying ends a batch.
        EXPECT_EQ(r.stopStepping, c.want.stopStepping) << c.name;
        EXPECT_EQ(r.emptied, c.want.emptied) << c.name;
        EXPECT_EQ(r.liquid, c.want.liquid) << c.name;
        EXPECT_EQ(r.full, c.want.full) << c.name;
        EXPECT_EQ(t.BatchStarted, !r.emptied) << c.name;
        if (r.emptied) {
            EXPECT_EQ(t.BatchHeat, 0.0f) << c.name;
            EXPECT_EQ(t.BatchTemperature, 20.0f) << c.name;
        }
    }
}

// Filling and draining at once, from the start of a batch: the drain takes
// one flow from the mixture, each liquid its share, so the liquid the
// ladder reads rises with the level; the level switches and the volume
// agree at every step, and FULL comes on with a full tank.
TEST(BatchTankStep, DrainWhileFillingRisesWithTheLevelAndFillsTheWholeTank)
{
    const std::uint32_t inlets = bit(kBlueValveBit) | bit(kYellowValveBit), drain = bit(kDrainValveBit);
    struct Phase {
        const char *name;
        TankOutputs out;
        int steps;
    };
    // 20 s with both inlets and the drain open, then the drain shut.
    const Phase phases[] = {{"inlets and drain", flows(inlets | drain, 10, 10, 10), 200},
                            {"inlets only", flows(inlets, 10, 10, 0), 60}};
    BatchTank t;
    int fullAt = -1, step = 0;
    for (const Phase &phase : phases) {
        t.decideFlowing(phase.out);
        for (int k = 0; k < phase.steps; ++k, ++step) {
            const StepResult r = t.step(phase.out);
            // What the ladder reads (the last inflow cut at full may leave
            // the volumes a step's inflow above it).
            const float volume = t.volumeReading();
            ASSERT_NEAR(volume, 4 * t.BatchLevel, 0.01f) << phase.name << ", step " << step;
            ASSERT_NEAR(t.BatchBlueVolume, t.BatchYellowVolume, 0.01f) << "equal inflows stay equal";
            ASSERT_EQ(r.liquid, volume > 0.01f) << phase.name << ", step " << step;
            ASSERT_EQ(r.full, t.volumeReading() >= kMaxVolume - 0.01f) << phase.name << ", step " << step;
            ASSERT_FALSE(r.emptied);
            if (r.full && fullAt < 0)
                fullAt = step;
        }
        if (phase.out.drainFlow > 0) {
            EXPECT_NEAR(t.BatchLevel, 200, 0.01f) << "a net inflow of 10 a second for 20 s";
            EXPECT_NEAR(t.volumeReading(), 800, 0.05f);
        }
    }
    EXPECT_EQ(fullAt, 200 + 38) << "the last 77.5 of level at 20 a second";
    EXPECT_EQ(t.BatchLevel, kFullLevel);
    EXPECT_EQ(t.volumeReading(), kMaxVolume);
}

// A drain shares one flow out by volume: the liquids leave in the
// proportion the tank holds them, and the drain takes no more than the
// drain flow from the whole.
TEST(BatchTankStep, TheDrainTakesOneFlowSharedByTheLiquids)
{
    struct Case {
        const char *name;
        float yellow, blue, drainFlow;
    };
    const Case cases[] = {{"three to one", 300, 100, 25}, {"one colour only", 0, 400, 25},
                          {"nearly empty of yellow", 0.5f, 399.5f, 50}};
    for (const Case &c : cases) {
        BatchTank t;
        t.BatchLevel = (c.yellow + c.blue) / 4;
        t.BatchYellowVolume = c.yellow;
        t.BatchBlueVolume = c.blue;
        const TankOutputs out = flows(bit(kDrainValveBit), 0, 0, c.drainFlow);
        t.decideFlowing(out);
        (void)t.step(out);
        const float taken = c.yellow + c.blue - t.BatchYellowVolume - t.BatchBlueVolume;
        EXPECT_NEAR(taken, 0.4f * c.drainFlow, 0.001f) << c.name;
        EXPECT_NEAR(t.BatchYellowVolume * c.blue, t.BatchBlueVolume * c.yellow, 0.01f) << c.name << ": in proportion";
        EXPECT_NEAR(t.BatchYellowVolume + t.BatchBlueVolume, 4 * t.BatchLevel, 0.001f) << c.name;
    }
}

TEST(BatchTankStep, DrainingKeepsTheTemperatureOfTheLiquidThatStays)
{
    BatchTank t;
    t.BatchLevel = 200;
    t.BatchYellowVolume = 400;
    t.BatchBlueVolume = 400;
    t.BatchHeat = 48000; // 60 degrees over the ambient 20
    t.heatAndTemperature({});
    const float hot = t.BatchTemperature;
    ASSERT_NEAR(hot, 79.96f, 0.01f);
    const TankOutputs draining = flows(bit(kDrainValveBit), 0, 0, 20);
    t.decideFlowing(draining);
    float highest = hot;
    int steps = 0;
    while (t.BatchLevel > 0 && steps < 1000) {
        t.step(draining);
        t.heatAndTemperature(draining); // the poll between two steps
        if (t.BatchLevel > 0)
            highest = std::max(highest, t.BatchTemperature);
        ++steps;
    }
    EXPECT_EQ(t.BatchLevel, 0.0f) << "the drain emptied the tank";
    // Only the heat lost to the air (30 a poll) cools it; draining never warms it.
    EXPECT_LE(highest, hot);
    EXPECT_LT(highest, kHotThreshold);
}

TEST(BatchTankStep, TheReadingStopsAt1110WhileTheVolumesGoOn)
{
    BatchTank t;
    t.BatchYellowVolume = 554;
    t.BatchBlueVolume = 558;
    EXPECT_EQ(t.volumeReading(), 1110.0f);
    EXPECT_EQ(batchLogLine(7, t), QStringLiteral("Time=7 Temp=20 Heat=0 Depth=1112 Yellow=554 Blue=558"));
}

TEST(BatchLog, ValuesAreTruncatedTowardZeroAndWrittenWhole)
{
    struct Case {
        float heat;
        const char *text;
    };
    for (const Case c : {Case{-12.7f, "Heat=-12 "}, Case{-0.5f, "Heat=0 "}, Case{31.99f, "Heat=31 "},
                         Case{1e20f, "Heat=100000002004087734272 "}}) {
        BatchTank t;
        t.BatchHeat = c.heat;
        EXPECT_TRUE(batchLogLine(0, t).contains(QLatin1String(c.text))) << qPrintable(batchLogLine(0, t));
    }
}

TEST(OutputDisplay, FourDigitsOfTheWordAndBlanksAbove9)
{
    struct Case {
        std::int32_t o6;
        std::array<std::int32_t, 4> digits;
    };
    for (const Case c : {Case{0x1234, {1, 2, 3, 4}}, Case{0x12AF, {1, 2, 10, 15}}, Case{-1, {15, 15, 15, 15}},
                         Case{-0x10000 + 0x0987, {0, 9, 8, 7}}, Case{0x12345, {18, 3, 4, 5}}})
        EXPECT_EQ(outputDisplayDigits(c.o6), c.digits) << c.o6;
}

} // namespace
} // namespace worlds::tankheat
