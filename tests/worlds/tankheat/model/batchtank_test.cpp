// The batch tank's arithmetic without words: heat, temperature and its
// digits, the batch step's level and volumes, and the display digits.

#include "worlds/tankheat/model/batchlog.h"
#include "worlds/tankheat/model/batchtank.h"

#include <gtest/gtest.h>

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

TEST(BatchTankStep, LevelAndVolumes)
{
    struct Case {
        const char *name;
        float level, yellow, blue;
        TankOutputs out;
        float wantLevel, wantYellow, wantBlue;
        StepResult want;
    };
    const std::uint32_t blue = bit(kBlueValveBit), yellow = bit(kYellowValveBit), drain = bit(kDrainValveBit);
    const Case cases[] = {
        {"blue fills", 10, 20, 20, flows(blue, 10, 0, 0), 11, 20, 24, {false, false, true, false}},
        {"both fill", 10, 20, 20, flows(blue | yellow, 10, 20, 0), 13, 28, 24, {false, false, true, false}},
        {"the drain shares out by volume", 100, 30, 10, flows(drain, 0, 0, 10), 99, 30 - 120.0f / 39, 9, {false, false, true, false}},
        // The level stops at full; the volumes take the whole inflow.
        {"cut at full", 277, 554, 554, flows(blue, 10, 0, 0), 277.5f, 554, 558, {true, false, true, true}},
        {"a full tank with the drain open stays full", 277.5f, 600, 500, flows(drain, 0, 0, 50), 277.5f, 600, 500,
         {true, false, true, true}},
        {"no valve flows: the step stops, liquid stays", 50, 10, 10, flows(0, 0, 0, 0), 50, 10, 10,
         {true, false, true, false}},
        {"an empty tank without flow is an emptying", 0, 0.000001f, 0.000001f, flows(0, 0, 0, 0), 0, 0, 0,
         {true, true, false, false}},
        {"drained dry", 0.5f, 1, 1, flows(drain, 0, 0, 10), 0, 0, 0, {true, true, false, false}},
        // Right after an emptying both volumes are 0: the drain's share of
        // nothing is nothing, and yellow keeps what its inflow left.
        {"0/0 after an emptying", 0, 0, 0, flows(yellow | drain, 0, 20, 10), 1, 4, 0, {false, false, true, false}},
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
