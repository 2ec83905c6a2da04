// The machines beside the line by step count: the box cycle, the loop
// carrier, the gate, the lane flaps, the heads, the pusher and the lamps.

#include "linefixture.h"

namespace worlds::bottle {
namespace {

using shared::WordId;

// The boxes' and the carrier's path lie at z 1484 until they turn.
constexpr float kBoxZ = 1484;

class Machines : public LineFixture {
protected:
    const Mat4 &part(PartId id) const { return line.frame(int(id)); }
    float px(PartId id) const { return part(id).m[3][0]; }
    float py(PartId id) const { return part(id).m[3][1]; }
    float pz(PartId id) const { return part(id).m[3][2]; }
    // Brings an infeed box to the pusher and waits until it is ready.
    void readyBox()
    {
        // The infeed bit goes off on arrival, or the next box would follow.
        outputs(m_o2, m_o4 | bit(kInfeedBit));
        ASSERT_GT(stepUntil([this] { return bitI3(kBoxAtPusherBit); }, 5000), 0);
        outputs(m_o2, m_o4 & ~bit(kInfeedBit));
        ASSERT_GT(stepUntil([this] { return line.BoxReady; }, 1000), 0);
    }
};

TEST_F(Machines, TheInfeedBoxTravelsOnWithoutItsBitAndIsReadyThreeSecondsAfterArriving)
{
    outputs(0, bit(kInfeedBit));
    step(300);
    ASSERT_TRUE(line.InfeedMoving);
    outputs(0, 0); // switched off half-way
    const int arrived = stepUntil([this] { return bitI3(kBoxAtPusherBit); });
    ASSERT_GT(arrived, 0);
    EXPECT_GE(px(PartId::InfeedBox), -116.949f);
    EXPECT_GE(py(PartId::InfeedBox), 86.234787f) << "it climbed the incline";
    EXPECT_TRUE(line.OverlayOn[12]) << "the box cuts the beam at the pusher";
    const int ready = stepUntil([this] { return line.BoxReady; }, 1000);
    EXPECT_NEAR(ready * kStepMs, BottleLine::kBoxReadyMs, kStepMs);
    step();
    EXPECT_FLOAT_EQ(px(PartId::BoxAtPusher), -116.949f);
    EXPECT_FLOAT_EQ(py(PartId::BoxAtPusher), 86.234787f);
    EXPECT_FLOAT_EQ(px(PartId::InfeedBox), -686.5f) << "the infeed box is back at its start";
    EXPECT_FLOAT_EQ(py(PartId::InfeedBox), 27.0f);
}

TEST_F(Machines, WithoutTheBoxConveyorAReadyBoxStaysAndCatchesEveryPushedBottle)
{
    readyBox();
    outputs(bit(kConveyorBit), bit(kPusherBit));
    // A bottle that fell into the box is back in the queue at once.
    int caught = 0, dropPulses = 0;
    bool dropWas = false;
    std::array<bool, kBottles + 1> pushed{};
    for (int i = 0; i < 12000 && caught < 2; ++i) {
        step();
        for (int n = 1; n <= kBottles; ++n) {
            if (pushed[std::size_t(n)] && !line.BottlePushed[std::size_t(n)])
                ++caught;
            pushed[std::size_t(n)] = line.BottlePushed[std::size_t(n)];
        }
        dropPulses += !dropWas && bitI3(kDropEyeBit);
        dropWas = bitI3(kDropEyeBit);
        EXPECT_TRUE(line.BoxReady);
    }
    EXPECT_EQ(caught, 2);
    EXPECT_EQ(dropPulses, 2);
    EXPECT_TRUE(bitI3(kBoxAtPusherBit));
    EXPECT_EQ(state(1), 0u) << "back in the queue";
}

TEST_F(Machines, APushedBottleFallingIntoTheBoxPulsesTheDropEyeForOneSecondAndLightsLamp570)
{
    readyBox();
    outputs(bit(kConveyorBit), bit(kPusherBit));
    ASSERT_GT(stepUntil([this] { return bitI3(kDropEyeBit); }), 0);
    EXPECT_TRUE(line.DropSeen);
    EXPECT_EQ(line.lampGlow(int(PartId::Lamp2)), (Glow{0, 1, 0}));
    ASSERT_GT(stepUntil([this] { return !line.DropSeen; }, 200), 0);
    EXPECT_EQ(line.lampGlow(int(PartId::Lamp2)), Glow{});
    const int held = stepUntil([this] { return !bitI3(kDropEyeBit); }, 400);
    EXPECT_GT(held, 0);
}

TEST_F(Machines, TheBoxConveyorCarriesTheBoxOutPastOneBoxOutPulse)
{
    readyBox();
    outputs(0, bit(kBoxConveyorBit));
    int rises = 0, cutSteps = 0, departed = -1;
    bool was = false, turnedAt24 = false;
    float cutFrom = 0, cutTo = 0;
    for (int i = 1; i <= 3000; ++i) {
        const float before = pz(PartId::BoxAtPusher);
        step();
        if (departed < 0 && !bitI3(kBoxAtPusherBit)) {
            departed = i;
            EXPECT_FALSE(line.BoxReady);
        }
        if (before == kBoxZ && pz(PartId::BoxAtPusher) > kBoxZ)
            turnedAt24 = px(PartId::BoxAtPusher) >= 24 && px(PartId::BoxAtPusher) < 25;
        rises += !was && bitI3(kBoxOutEyeBit);
        was = bitI3(kBoxOutEyeBit);
        if (line.OverlayOn[14]) {
            if (cutSteps++ == 0)
                cutFrom = pz(PartId::BoxAtPusher);
            cutTo = pz(PartId::BoxAtPusher);
        }
    }
    EXPECT_NEAR(departed * kStepMs, BottleLine::kBoxDepartMs, 2 * kStepMs);
    EXPECT_TRUE(turnedAt24);
    EXPECT_EQ(rises, 1);
    EXPECT_NEAR(cutFrom, 1700, 1);
    EXPECT_NEAR(cutTo, 1790, 1);
    EXPECT_NEAR(pz(PartId::BoxAtPusher), 2000, 1) << "it waits at the end";
}

TEST_F(Machines, TheCarrierReturnsHomeThenRunsBothLegsOnDispatch)
{
    outputs(0, bit(kDispatchBit) | bit(kCarrierDriveBit));
    // Before the first arrival home only the return leg runs.
    const Mat4 outboundAtStart = part(PartId::CarrierOutbound);
    const int home = stepUntil([this] { return bitI3(kCarrierHomeBit); }, 4000);
    EXPECT_NEAR(home, 1570, 60);
    EXPECT_TRUE(line.OverlayOn[18]);
    EXPECT_EQ(part(PartId::CarrierOutbound), outboundAtStart);
    outputs(0, bit(kCarrierDriveBit));
    ASSERT_GT(stepUntil([this] { return line.CarrierHome; }, 1000), 0);
    step();
    EXPECT_FLOAT_EQ(px(PartId::CarrierOutbound), 314.38367f);
    EXPECT_FLOAT_EQ(px(PartId::CarrierReturn), 650.0f);

    // Dispatch: the home eye clears and both legs leave.
    outputs(0, bit(kDispatchBit) | bit(kCarrierDriveBit));
    step();
    EXPECT_FALSE(bitI3(kCarrierHomeBit));
    EXPECT_TRUE(line.CarrierOut);
    EXPECT_TRUE(line.CarrierBack);
    outputs(0, bit(kCarrierDriveBit));
    step(200);
    EXPECT_GT(pz(PartId::CarrierOutbound), kBoxZ);
    EXPECT_LT(pz(PartId::CarrierReturn), kBoxZ);
}

TEST_F(Machines, WithoutTheDriveOnlyTheLastBitOfTheReturnLegFinishes)
{
    outputs(0, bit(kDispatchBit) | bit(kCarrierDriveBit));
    ASSERT_GT(stepUntil([this] { return px(PartId::CarrierReturn) < 344 && pz(PartId::CarrierReturn) < 1450; }, 4000), 0);
    outputs(0, bit(kDispatchBit));
    EXPECT_GT(stepUntil([this] { return line.CarrierHome; }, 800), 0);

    // Stopped anywhere else, it stays.
    outputs(0, bit(kDispatchBit) | bit(kCarrierDriveBit));
    step(300);
    outputs(0, 0);
    const Mat4 at = part(PartId::CarrierReturn);
    step(300);
    EXPECT_EQ(part(PartId::CarrierReturn), at);
}

TEST_F(Machines, TheGateSwingsBetweenItsLimits)
{
    outputs(0, bit(kGateBit));
    step(400);
    EXPECT_GE(part(PartId::Gate).m[0][0], 0.98f);
    EXPECT_LT(part(PartId::Gate).m[0][0], 0.99f);
    outputs(0, 0);
    step(400);
    EXPECT_LE(part(PartId::Gate).m[0][0], 0.258819f);
    EXPECT_GT(part(PartId::Gate).m[0][0], 0.24f);
}

TEST_F(Machines, AFlapSwingsOutToItsLimitAfterASortedBottleAndBackAndIsTriggeredAgain)
{
    const float rest = part(PartId::Flap1).m[0][2];
    for (int round = 0; round < 2; ++round) {
        line.Flap1Trigger = true;
        float widest = -1;
        for (int i = 0; i < 300; ++i) {
            step();
            widest = std::max(widest, part(PartId::Flap1).m[0][2]);
        }
        EXPECT_GE(widest, 0.3f) << round;
        EXPECT_LT(widest, 0.33f) << round;
        EXPECT_FALSE(line.Flap1Trigger) << round;
        EXPECT_NEAR(part(PartId::Flap1).m[0][2], rest, 0.02) << round;
    }
}

TEST_F(Machines, TheCapperHeadStrokesDeeperForASmallBottleAndTheCapGoesOnWhenItIsUp)
{
    struct Case {
        int bottle;
        float depth;
    };
    for (const Case c : {Case{1, -16}, Case{3, -10}}) {
        line.CapperBottle = c.bottle;
        line.StartCapper();
        float lowest = 0;
        const int down = stepUntil([&] {
            lowest = std::min(lowest, line.frame(int(PartId::CapperHead)).m[3][1]);
            return !line.CapperDown;
        }, 200);
        EXPECT_NEAR(down * kStepMs, BottleLine::kCapperMs, kStepMs) << c.bottle;
        EXPECT_NEAR(lowest, c.depth, 0.4) << c.bottle;
        step(200);
        EXPECT_NEAR(line.frame(int(PartId::CapperHead)).m[3][1], -6.278381f, 0.26) << c.bottle;
    }
}

TEST_F(Machines, NozzlesGoDownOnlyForSmallFillsAndThePusherStrokesForThreeTenths)
{
    line.StartFillLarge1();
    step(10);
    EXPECT_FLOAT_EQ(pz(PartId::Nozzle1), -2.0f);
    step(100);
    line.StartFillSmall1();
    step(30);
    EXPECT_LE(pz(PartId::Nozzle1), -7.9f);
    EXPECT_FLOAT_EQ(pz(PartId::Nozzle2), -2.0f);
    step(100);
    EXPECT_FLOAT_EQ(pz(PartId::Nozzle1), -2.0f);

    line.StartPusher();
    const int out = stepUntil([this] { return !line.PusherOut; }, 200);
    EXPECT_NEAR(out * kStepMs, BottleLine::kPusherMs, kStepMs);
    // Out for 0.3 s at 0.8 s per step.
    EXPECT_NEAR(pz(PartId::Pusher), -20.121216f - 0.2f * float(out), 0.5);
    step(400);
    EXPECT_NEAR(pz(PartId::Pusher), -20.121216f, 0.21);
}

TEST_F(Machines, Lamp375FollowsItsOutputBit)
{
    EXPECT_EQ(line.lampGlow(int(PartId::Lamp1)), Glow{});
    outputs(0, bit(kLampBit));
    EXPECT_EQ(line.lampGlow(int(PartId::Lamp1)), (Glow{0, 1, 0}));
    outputs(0, 0);
    EXPECT_EQ(line.lampGlow(int(PartId::Lamp1)), Glow{});
}

} // namespace
} // namespace worlds::bottle
