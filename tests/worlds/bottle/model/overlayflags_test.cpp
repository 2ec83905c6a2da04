// Which indicators the line lights, by step count: the beams cut by what
// passes their eyes, the flashes, and the fills' streams and columns.

#include "linefixture.h"

namespace worlds::bottle {
namespace {

class OverlayFlags : public LineFixture {};

TEST_F(OverlayFlags, ABottleCutsThePresenceBeamByItsSize)
{
    // Bottle 1 is small (2.5 either side), bottle 3 large (4).
    outputs(bit(kConveyorBit));
    line.startLine();
    for (const auto &[n, w] : {std::pair{1, 2.5}, std::pair{3, 4.0}}) {
        ASSERT_GT(stepUntil([&] { return line.OverlayOn[2]; }), 0) << n;
        EXPECT_FALSE(line.OverlayOn[1]) << n;
        EXPECT_GT(x(n), kPresenceEyeX - w) << n;
        EXPECT_LE(x(n), kPresenceEyeX - w + 0.26) << n;
        ASSERT_GT(stepUntil([&] { return line.OverlayOn[1]; }), 0) << n;
        EXPECT_FALSE(line.OverlayOn[2]) << n;
        EXPECT_GT(x(n), kPresenceEyeX + w) << n;
        EXPECT_LE(x(n), kPresenceEyeX + w + 0.26) << n;
        // Bottle 2 passes between them.
        if (n == 1) {
            ASSERT_GT(stepUntil([&] { return line.OverlayOn[2]; }), 0);
            ASSERT_GT(stepUntil([&] { return line.OverlayOn[1]; }), 0);
        }
    }
}

TEST_F(OverlayFlags, FlashesOnlyForWhatTheirEyesDetect)
{
    outputs(bit(kConveyorBit));
    // Which bottles lit each flash.
    std::vector<int> large, defect;
    bool was3 = false, was4 = false;
    for (int i = 0; i < 40000 && state(28) < 6; ++i) {
        step();
        if (line.OverlayOn[3] && !was3)
            for (int n = 1; n <= kBottles; ++n)
                if (state(n) == 5)
                    large.push_back(n);
        if (line.OverlayOn[4] && !was4)
            for (int n = 1; n <= kBottles; ++n)
                if (state(n) == 7)
                    defect.push_back(n);
        was3 = line.OverlayOn[3];
        was4 = line.OverlayOn[4];
    }
    // Up to bottle 28 past the large-bottle eye; bottle 25, ahead of it,
    // is then past the defect eye.
    std::vector<int> largeExpected, defectExpected;
    for (int n = 1; n <= 28; ++n)
        if (isLargeBottle(n))
            largeExpected.push_back(n);
    for (int n = 1; n <= 25; ++n)
        if (isDefectiveBottle(n))
            defectExpected.push_back(n);
    EXPECT_EQ(large, largeExpected);
    EXPECT_EQ(defect, defectExpected);
    EXPECT_FALSE(line.OverlayOn[3]);
}

TEST_F(OverlayFlags, ASmallFillShowsNoStreamForTenTicksThenGrowsForEleven)
{
    line.FillerBottle1 = 1;
    line.StartFillSmall1();
    for (int tick = 1; tick <= 21; ++tick) {
        clock.advance(BottleLine::kFillTickMs);
        ASSERT_EQ(line.Fill1Ticks, std::uint32_t(tick));
        const bool growing = tick >= 11 && tick < 21;
        EXPECT_EQ(line.OverlayOn[5], growing) << tick;
        EXPECT_EQ(line.OverlayOn[6], growing) << tick;
        const int grown = std::max(0, tick - 10);
        EXPECT_NEAR(line.Fill1SmallLength, 1.4 * grown, 1e-4) << tick;
        EXPECT_NEAR(line.Fill1SmallOffset, -0.3 * grown, 1e-4) << tick;
    }
    EXPECT_NEAR(line.Fill1SmallLength, 15.4, 1e-4);
    EXPECT_EQ(state(1), 11u);
    clock.advance(200);
    EXPECT_EQ(line.Fill1Ticks, 21u) << "the fill's timer ended with it";
}

TEST_F(OverlayFlags, ALargeFillAtFillerTwoShowsAtOnceForNineteenTicks)
{
    line.FillerBottle2 = 3;
    line.StartFillLarge2();
    clock.advance(BottleLine::kFillTickMs);
    EXPECT_TRUE(line.OverlayOn[7]);
    EXPECT_TRUE(line.OverlayOn[8]);
    EXPECT_FALSE(line.FillHead2Down) << "the nozzle stays up for a large bottle";
    clock.advance(17 * BottleLine::kFillTickMs);
    EXPECT_TRUE(line.OverlayOn[8]);
    clock.advance(BottleLine::kFillTickMs);
    EXPECT_FALSE(line.OverlayOn[7]);
    EXPECT_FALSE(line.OverlayOn[8]);
    EXPECT_NEAR(line.Fill2LargeLength, 20.9, 1e-4);
    EXPECT_EQ(state(3), 11u);
}

TEST_F(OverlayFlags, AFillRunsToItsEndWhateverTheConveyorDoes)
{
    outputs(bit(kConveyorBit) | bit(kFill1SmallBit));
    ASSERT_GT(stepUntil([this] { return state(1) == 10; }), 0);
    outputs(0); // the conveyor stops at once
    step(100);
    EXPECT_FALSE(line.LineRunning);
    EXPECT_EQ(line.Fill1Ticks, 21u);
    EXPECT_EQ(state(1), 12u) << "filled and coloured in the window where it stands";
    EXPECT_EQ(line.bottleGlow(1), (Glow{1, 0, 0}));
}

TEST_F(OverlayFlags, MachinesCutTheirBeams)
{
    line.startLine();
    // The infeed box cuts 11/12 near the pusher; the box leaving restores it.
    outputs(0, bit(kInfeedBit));
    ASSERT_GT(stepUntil([this] { return line.OverlayOn[12]; }), 0);
    EXPECT_FALSE(line.OverlayOn[11]);
    EXPECT_GE(line.frame(int(PartId::InfeedBox)).m[3][0], -150.0f);
    outputs(0, 0);
    ASSERT_GT(stepUntil([this] { return line.BoxReady; }), 0);
    outputs(0, bit(kBoxConveyorBit));
    ASSERT_GT(stepUntil([this] { return line.OverlayOn[11]; }), 0);
    EXPECT_FALSE(line.OverlayOn[12]);
    // On its way out it cuts 13/14.
    ASSERT_GT(stepUntil([this] { return line.OverlayOn[14]; }), 0);
    EXPECT_FALSE(line.OverlayOn[13]);
    ASSERT_GT(stepUntil([this] { return line.OverlayOn[13]; }), 0);
    // The carrier arriving home cuts 18.
    outputs(0, bit(kDispatchBit) | bit(kCarrierDriveBit));
    ASSERT_GT(stepUntil([this] { return line.OverlayOn[18]; }), 0);
    EXPECT_TRUE(bitI3(kCarrierHomeBit));
}

} // namespace
} // namespace worlds::bottle
