// The bottle flow by step count: feeding, the index cycle and its dwell,
// the eyes' pulses, the pusher's routes, fillers, capper, sorter and the
// return to the queue.

#include "linefixture.h"

#include <map>

namespace worlds::bottle {
namespace {

using shared::WordId;

TEST(IndexCycleRule, ACycleAlwaysMovesTwentyFiveUnits)
{
    struct Case {
        double step;
        std::uint32_t steps;
        float remainder;
    };
    for (const Case c : {Case{0.25, 100, 0}, Case{0.375, 66, 0.125f}, Case{0.5, 50, 0}, Case{0.3, 83, 0.2f}}) {
        const IndexCycle got = indexCycle(c.step);
        EXPECT_EQ(got.steps, c.steps) << c.step;
        EXPECT_NEAR(got.remainder, c.remainder, 1e-5) << c.step;
        // steps - 1 plain steps, then the pulse step of s plus s - remainder.
        if (got.remainder > 0) {
            EXPECT_NEAR(double(got.steps - 1) * c.step + 2 * c.step - got.remainder, 25.0, 1e-4) << c.step;
        }
    }
}

class BottleFlow : public LineFixture {};

// Positions are 32-bit floats moved by exact quarter steps; the stations
// are doubles.
constexpr double kExact = 1e-3;

TEST_F(BottleFlow, TheFirstBottleIsFedThenTheLineIndexesWithADwellOnceItReachedThePresenceEye)
{
    outputs(bit(kConveyorBit));
    ASSERT_GT(stepUntil([this] { return state(1) == 2; }), 0) << "bottle 1 was never released";
    EXPECT_NEAR(x(1), kLineStartX, kExact);
    EXPECT_FLOAT_EQ(bottle(1).m[3][2], kLineZ);
    EXPECT_EQ(state(2), 1u) << "the next bottle starts feeding at once";

    // Before the first bottle reaches the eye the line never stops.
    for (int cycle = 1; cycle <= 9; ++cycle) {
        step(100);
        EXPECT_NEAR(x(1), kLineStartX + 25.0 * cycle, kExact) << "cycle " << cycle;
        EXPECT_TRUE(line.LineRunning) << "cycle " << cycle;
    }
    // The tenth cycle reaches the eye: pulse, then a stop at the boundary
    // with the bottle exactly at the eye.
    ASSERT_GT(stepUntil([this] { return line.IndexPulse; }, 100), 0);
    EXPECT_TRUE(line.FirstBottleSeen);
    EXPECT_NEAR(x(1), kPresenceEyeX, kExact);
    EXPECT_FALSE(line.LineRunning);
    const int dwell = stepUntil([this] { return line.LineRunning; }, 400);
    EXPECT_NEAR(dwell * kStepMs, BottleLine::kIndexResumeMs, kStepMs);
    // It stood through the dwell and moved one step in the step that resumed.
    EXPECT_NEAR(x(1), kPresenceEyeX + 0.25, kExact);
    // The cycle's other 99 steps, then the next dwell: 25 units further.
    step(99);
    EXPECT_NEAR(x(1), kPresenceEyeX + 25, kExact);
    EXPECT_FALSE(line.LineRunning);
}

TEST_F(BottleFlow, ALargerWindowLengthensTheStepsFromTheNextIndexBoundary)
{
    outputs(bit(kConveyorBit));
    ASSERT_GT(stepUntil([this] { return state(1) == 2; }), 0) << "bottle 1 was never released";
    step(10);
    const double before = x(1);

    // One and a half times as wide and high: steps 1.5 times as long, but
    // only once the cycle under way has moved its 25 units.
    line.ScaleStepSizes(600, 400, 900, 600);
    EXPECT_DOUBLE_EQ(line.ScaleFactor, 1.5);
    EXPECT_DOUBLE_EQ(line.PendingStepSize, 0.375);
    EXPECT_FLOAT_EQ(line.PendingTransferStep, float(double(BottleLine::kBaseTransferStep) * 1.5));
    EXPECT_FLOAT_EQ(line.PendingLiftStep, float(double(BottleLine::kBaseLiftStep) * 1.5));
    EXPECT_FLOAT_EQ(line.PendingAngleStep, float(double(BottleLine::kBaseAngleStep) * 1.5));
    step(1);
    EXPECT_EQ(line.StepSize, 0.25);
    EXPECT_NEAR(x(1), before + 0.25, kExact);

    ASSERT_GT(stepUntil([this] { return line.IndexPulse; }, 100), 0);
    const double boundary = x(1);
    EXPECT_NEAR(boundary, kLineStartX + 25, kExact) << "the cycle under way kept its 0.25 steps";
    // The next cycle: 66 steps with a remainder of 0.125, 65 of 0.375 and a
    // pulse step of 0.375 + 0.25, 25 units again.
    step(1);
    EXPECT_EQ(line.StepSize, 0.375);
    EXPECT_FLOAT_EQ(line.TransferStep, line.PendingTransferStep);
    EXPECT_EQ(line.IndexSteps, 66u);
    EXPECT_FLOAT_EQ(line.IndexRemainder, 0.125f);
    step(64);
    EXPECT_NEAR(x(1), boundary + 65 * 0.375, kExact);
    EXPECT_FALSE(line.IndexPulse);
    step(1);
    EXPECT_TRUE(line.IndexPulse);
    EXPECT_NEAR(x(1), boundary + 25, kExact);

    // Back to the start size: the base steps again from the next boundary.
    line.ScaleStepSizes(600, 400, 600, 400);
    EXPECT_DOUBLE_EQ(line.PendingStepSize, BottleLine::kBaseStepSize);
    step(1);
    EXPECT_EQ(line.StepSize, 0.25);
    EXPECT_EQ(line.IndexSteps, 100u);
}

TEST_F(BottleFlow, EyePulsesFollowSizeAndDefects)
{
    outputs(bit(kConveyorBit));
    // For each bottle, which of the large and defect eyes pulse as it passes.
    struct Seen {
        bool presence = false, large = false, defect = false;
    };
    std::map<int, Seen> seen;
    const std::map<int, Seen> expected{{1, {true, false, false}},
                                       {3, {true, true, false}},
                                       {13, {true, false, true}},
                                       {25, {true, true, true}}};
    std::array<std::uint32_t, kBottles + 1> before{};
    const int limit = 20000;
    for (int i = 0; i < limit && state(25) < 8; ++i) {
        for (int n = 1; n <= kBottles; ++n)
            before[std::size_t(n)] = state(n);
        step();
        for (const auto &[n, _] : expected) {
            if (before[std::size_t(n)] == 2 && state(n) == 3)
                seen[n].presence = wrote(WordId::I1, kPresenceBit, true);
            if (before[std::size_t(n)] == 4 && state(n) == 5)
                seen[n].large = wrote(WordId::I1, kLargeBit, true);
            if (before[std::size_t(n)] == 6 && state(n) == 7)
                seen[n].defect = wrote(WordId::I1, kDefectBit, true);
        }
    }
    for (const auto &[n, want] : expected) {
        EXPECT_EQ(seen[n].presence, want.presence) << "bottle " << n;
        EXPECT_EQ(seen[n].large, want.large) << "bottle " << n;
        EXPECT_EQ(seen[n].defect, want.defect) << "bottle " << n;
    }
}

TEST_F(BottleFlow, APresencePulseLastsSevenTenthsOfASecond)
{
    outputs(bit(kConveyorBit));
    ASSERT_GT(stepUntil([this] { return bitI1(kPresenceBit); }), 0);
    const int held = stepUntil([this] { return !bitI1(kPresenceBit); }, 400);
    EXPECT_NEAR(held * kStepMs, 700, kStepMs);
}

TEST_F(BottleFlow, OneSmallBottleWalksEveryStateAndIsFilledCappedSortedAndQueued)
{
    outputs(bit(kConveyorBit) | bit(kFill1SmallBit) | bit(kCapperBit) | bit(kLanePlusBit));
    std::vector<std::uint32_t> walk{state(1)};
    auto note = [&] {
        if (state(1) != walk.back())
            walk.push_back(state(1));
    };
    bool redSeen = false;
    float capZ = 0, bottleZ = 0;
    for (int i = 0; i < 20000; ++i) {
        // The fill's last tick runs between steps.
        clock.advance(kStepMs);
        note();
        line.StepBottleLine();
        note();
        if (line.bottleGlow(1) == Glow{1, 0, 0})
            redSeen = true;
        if (state(1) == 16 && bottleZ == 0) {
            bottleZ = bottle(1).m[3][2];
            capZ = line.frame(capPart(1)).m[3][2];
        }
        if (walk.size() > 1 && walk.back() == 0)
            break;
    }
    EXPECT_EQ(walk, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0}));
    EXPECT_TRUE(redSeen);
    EXPECT_GT(bottleZ, kLineZ) << "lane +1 moves towards +z";
    EXPECT_NEAR(capZ - 1208.0f, bottleZ - kLineZ, 0.01) << "the cap rides with its bottle";
    // Back in the queue: plain again, on the middle lane, at the lift.
    EXPECT_EQ(line.bottleGlow(1), Glow{});
    EXPECT_EQ(line.BottleLane[1], 0);
    EXPECT_NEAR(x(1), kLineStartX, kExact);
    EXPECT_FLOAT_EQ(bottle(1).m[3][2], kQueueZ);
}

TEST_F(BottleFlow, FillerWindowsFillOnlyTheSizeTheirBitAsksFor)
{
    // Bottle 1 is small: filler 1's large bit leaves it unfilled, filler
    // 2's small bit fills it there, in blue.
    outputs(bit(kConveyorBit) | bit(kFill1LargeBit) | bit(kFill2SmallBit));
    ASSERT_GT(stepUntil([this] { return state(1) == 10; }), 0);
    EXPECT_NEAR(x(1), kFiller2X, 1.0) << "inside the filler's window";
    EXPECT_EQ(line.FillerBottle2, 1);
    EXPECT_EQ(line.FillerBottle1, 0);
    ASSERT_GT(stepUntil([this] { return state(1) == 12; }, 400), 0);
    EXPECT_EQ(line.bottleGlow(1), (Glow{0, 0, 1}));
}

TEST_F(BottleFlow, ASmallFillTakesTwentyOneTicksAndTheBottleTurnsRed)
{
    outputs(bit(kConveyorBit) | bit(kFill1SmallBit));
    ASSERT_GT(stepUntil([this] { return state(1) == 10; }), 0);
    EXPECT_NEAR(x(1), kFiller1X, 1.0) << "inside the filler's window";
    EXPECT_TRUE(line.FillHead1Down);
    // The last tick sets 11, which the same step's filler window turns to
    // 12 with the colour.
    const int fill = stepUntil([this] { return state(1) != 10; }, 400);
    EXPECT_NEAR(fill * kStepMs, 21 * BottleLine::kFillTickMs, kStepMs);
    EXPECT_EQ(line.Fill1Ticks, 21u);
    EXPECT_FALSE(line.FillHead1Down);
    EXPECT_EQ(state(1), 12u);
    EXPECT_EQ(line.bottleGlow(1), (Glow{1, 0, 0}));
}

TEST_F(BottleFlow, AnUncappedBottleReachesTheSorterInStateFourteenAndLeavesOnTheMiddleLane)
{
    outputs(bit(kConveyorBit));
    ASSERT_GT(stepUntil([this] { return x(1) > kSorterX - 5; }), 0);
    EXPECT_EQ(state(1), 14u);
    EXPECT_FALSE(line.CapPlaced[1]);
    ASSERT_GT(stepUntil([this] { return state(1) == 16; }), 0);
    EXPECT_EQ(line.BottleLane[1], 0);
    EXPECT_FLOAT_EQ(bottle(1).m[3][2], kLineZ);
}

TEST_F(BottleFlow, ASortedBottleDriftsHalfAStepPerRunningStepWithItsCap)
{
    outputs(bit(kConveyorBit) | bit(kCapperBit) | bit(kLanePlusBit));
    ASSERT_GT(stepUntil([this] { return x(1) > kSorterX && line.LineRunning; }), 0);
    ASSERT_EQ(line.BottleLane[1], 1);
    const float z0 = bottle(1).m[3][2];
    const float c0 = line.frame(capPart(1)).m[3][2];
    step(10);
    ASSERT_TRUE(line.LineRunning);
    EXPECT_NEAR(bottle(1).m[3][2] - z0, 10 * 0.125f, 1e-3);
    EXPECT_NEAR(line.frame(capPart(1)).m[3][2] - c0, 10 * 0.125f, 1e-3);
    ASSERT_GT(stepUntil([this] { return state(1) == 16; }), 0);
    EXPECT_TRUE(line.Flap1Trigger);
    EXPECT_FALSE(line.Flap2Trigger);
}

TEST_F(BottleFlow, ThePusherTakesTheBottleAndStrokesForThreeTenthsOfASecond)
{
    outputs(bit(kConveyorBit), bit(kPusherBit));
    ASSERT_GT(stepUntil([this] { return line.BottlePushed[1]; }), 0);
    EXPECT_EQ(state(1), 9u);
    EXPECT_NEAR(x(1), kPusherX, 1.0);
    EXPECT_TRUE(line.PusherOut);
    const int stroke = stepUntil([this] { return !line.PusherOut; }, 200);
    EXPECT_NEAR(stroke * kStepMs, BottleLine::kPusherMs, kStepMs);
    // Without the pusher bit the next bottles pass.
    outputs(bit(kConveyorBit), 0);
    ASSERT_GT(stepUntil([this] { return state(2) == 9; }), 0);
    EXPECT_FALSE(line.BottlePushed[2]);
}

TEST_F(BottleFlow, APushedBottleOnTheScrapRoutePulsesTheScrapEyeOnceAndReturns)
{
    outputs(bit(kConveyorBit), bit(kPusherBit) | bit(kBoxConveyorBit));
    ASSERT_GT(stepUntil([this] { return line.BottlePushed[1]; }), 0);
    outputs(bit(kConveyorBit), bit(kBoxConveyorBit));
    int rises = 0, falls = 0;
    bool wasOn = false, markerStarted = false;
    for (int i = 0; i < 6000 && line.BottlePushed[1]; ++i) {
        step();
        rises += !wasOn && bitI3(kScrapEyeBit);
        wasOn = bitI3(kScrapEyeBit);
        markerStarted = markerStarted || line.ScrapDrop;
    }
    EXPECT_FALSE(line.BottlePushed[1]);
    EXPECT_EQ(state(1), 0u);
    EXPECT_TRUE(markerStarted);
    EXPECT_EQ(rises, 1) << "one scrap pulse, not a flicker";
    for (int i = 0; i < 1000; ++i) {
        step();
        falls += wasOn && !bitI3(kScrapEyeBit);
        wasOn = bitI3(kScrapEyeBit);
    }
    EXPECT_EQ(falls, 1);
    EXPECT_FALSE(bitI3(kScrapEyeBit));
}

TEST_F(BottleFlow, APushedBottleOnTheBoxOutRouteHoldsTheBoxOutEyeUntilThreeSecondsAfterItsLastTrigger)
{
    outputs(bit(kConveyorBit), bit(kPusherBit) | bit(kBoxConveyorBit) | bit(kGateBit));
    ASSERT_GT(stepUntil([this] { return line.BottlePushed[1]; }), 0);
    outputs(bit(kConveyorBit), bit(kBoxConveyorBit) | bit(kGateBit));
    int rises = 0, falls = 0, lastTrigger = 0, fall = 0;
    bool wasOn = false;
    for (int i = 1; i < 8000; ++i) {
        step();
        if (wrote(WordId::I3, kBoxOutEyeBit, true))
            lastTrigger = i;
        if (!wasOn && bitI3(kBoxOutEyeBit))
            ++rises;
        if (wasOn && !bitI3(kBoxOutEyeBit)) {
            ++falls;
            fall = i;
        }
        wasOn = bitI3(kBoxOutEyeBit);
    }
    EXPECT_EQ(state(1), 0u) << "back in the queue";
    EXPECT_EQ(rises, 1);
    EXPECT_EQ(falls, 1);
    EXPECT_NEAR((fall - lastTrigger) * kStepMs, BottleLine::kBoxOutPulseMs, kStepMs);
}

TEST_F(BottleFlow, ConveyorBitOffStopsTheLineWhichWaitsForStartAfterItComesBack)
{
    outputs(bit(kConveyorBit));
    ASSERT_GT(stepUntil([this] { return state(1) == 2; }), 0);
    step(10);
    ASSERT_TRUE(line.LineRunning);
    outputs(0);
    step();
    EXPECT_FALSE(line.LineRunning);
    const double stoppedAt = x(1);
    outputs(bit(kConveyorBit));
    step(500);
    EXPECT_FALSE(line.LineRunning) << "the bit alone does not restart the line";
    EXPECT_EQ(x(1), stoppedAt);
    line.startLine();
    step();
    EXPECT_TRUE(line.LineRunning);
    EXPECT_GT(x(1), stoppedAt);
}

TEST_F(BottleFlow, StartLightsTheWholeBeamsAndStopPutsThemOutLeavingCutBeams)
{
    line.OverlayOn[2] = true;
    line.startLine();
    for (int k : {1, 11, 13, 15, 17})
        EXPECT_TRUE(line.OverlayOn[std::size_t(k)]) << k;
    line.stopLine();
    for (int k : {1, 11, 13, 15, 17})
        EXPECT_FALSE(line.OverlayOn[std::size_t(k)]) << k;
    EXPECT_TRUE(line.OverlayOn[2]);
    EXPECT_FALSE(line.LineRunning);
}

} // namespace
} // namespace worlds::bottle
