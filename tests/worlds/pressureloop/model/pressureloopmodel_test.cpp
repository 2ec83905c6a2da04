/*
 * Drives the pressure model poll by poll with chosen motor bits and deliveries, and checks
 * pressure, contact word, settings and compressor frames. A step adds the gain, caps the pressure,
 * works out the draw at that raised pressure and takes it off, so the order shows in the expected
 * numbers. The contact bit lives in the caller's word, which is passed in again at each poll. The
 * frame tests use the model's running flag and spin step, while the tremble's direction is kept in
 * a separate animation object.
 */
#include "worlds/pressureloop/model/pressureloopmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace worlds::pressureloop {
namespace {

constexpr std::uint32_t kMotor = 1u << kMotorBit;
constexpr std::uint32_t kPe1 = 1u << kPe1Bit;

TEST(PressureLoopModel, FirstPollFromRestWithFullDelivery)
{
    PressureLoopModel m;
    std::uint32_t i1 = 1;
    const PollResult r = m.step(kMotor, 20.0f, i1);
    // The gain is a tenth of the delivery while the motor runs: 20 gives 2.
    EXPECT_EQ(r.gain, 2.0f);
    // Stored as 32-bit floats: the draw at 2 psi, then the pressure left.
    EXPECT_EQ(r.draw, float(50.0 * (2.0 - 1.0 / 199.0) / 100.0));
    // The draw is rounded to a float first and then subtracted in double, so the expected value
    // has to round at the same two places to compare equal.
    EXPECT_EQ(m.Pressure, float(2.0 - double(r.draw)));
    // The checked cases lie on (1 - gain) / 2: gain 2 gives -0.5, gain 0 gives 0.5. The speed is
    // 600 times that, here -300.
    EXPECT_EQ(m.SpinStep, -0.5f);
    EXPECT_EQ(r.speed, -300.0f);
    EXPECT_TRUE(m.CompressorRunning);
    EXPECT_EQ(i1, 1u);
}

TEST(PressureLoopModel, DeliveryTenBalancesTheDrawAtZeroAndStandsStill)
{
    PressureLoopModel m;
    std::uint32_t i1 = 1;
    for (int poll = 0; poll < 50; ++poll) {
        const PollResult r = m.step(kMotor, 10.0f, i1);
        // Gain 1 lifts the pressure to 1 psi, where a flow setting of 50 draws exactly 1, so each
        // poll ends at zero again.
        ASSERT_EQ(m.Pressure, 0.0f) << poll;
        EXPECT_EQ(r.gain, 1.0f);
        EXPECT_EQ(r.draw, 1.0f);
        EXPECT_EQ(r.speed, 0.0f);
    }
}

TEST(PressureLoopModel, TheBalanceOfAConstantDeliveryIsUnstable)
{
    // With U = 7 the gain 0.7 meets the draw near 120 psi.
    struct Case {
        float start;
        float end;
    };
    // The draw falls as the pressure rises, so a start below the balance sinks to 0 and one above
    // it climbs. At 200 psi the draw is 0.5, which leaves 199.5 and explains the tolerance of 0.6.
    for (const Case &c : {Case{110.0f, 0.0f}, Case{130.0f, 200.0f}}) {
        PressureLoopModel m;
        m.Pressure = c.start;
        std::uint32_t i1 = 1;
        for (int poll = 0; poll < 5000; ++poll)
            m.step(kMotor, 7.0f, i1);
        // The ceiling is applied before the draw, so "200" ends a poll just below it.
        EXPECT_NEAR(m.Pressure, c.end, 0.6f) << c.start;
    }
}

TEST(PressureLoopModel, Pe1ClosesAt125AndOpensBelow115)
{
    PressureLoopModel m;
    m.Pressure = 124.0f;
    std::uint32_t i1 = 1;
    // Gain 1.0 takes it to 125: closed, although the draw takes it back below.
    m.step(kMotor, 10.0f, i1);
    EXPECT_EQ(i1, 1u | kPe1);
    EXPECT_LT(m.Pressure, 125.0f);
    // Motor off: the pressure sinks; the contact holds until a poll ends below 115.
    int polls = 0;
    while (m.Pressure >= 115.0f) {
        // The loop has just seen 115 or more, so the contact must still be closed here; on leaving
        // the loop the last poll has opened it.
        ASSERT_EQ(i1 & kPe1, kPe1) << m.Pressure;
        m.step(0, 0.0f, i1);
        ASSERT_LT(++polls, 1000);
    }
    EXPECT_EQ(i1, 1u);
    // Between the two points it stays open.
    m.Pressure = 120.0f;
    // Without flow or motor the pressure stays at exactly 120, between the opening and closing
    // points.
    m.FlowSetting = 0.0f;
    m.step(0, 0.0f, i1);
    EXPECT_EQ(i1, 1u);
}

TEST(PressureLoopModel, TheContactKeepsTheOtherBitsOfTheWord)
{
    PressureLoopModel m;
    m.Pressure = 150.0f;
    // The top bit is set to show that the word is handled as plain bits; only the bit worth 4 may
    // change.
    std::uint32_t i1 = 0x80000003u;
    m.step(0, 0.0f, i1);
    EXPECT_EQ(i1, 0x80000007u);
    m.Pressure = 0.0f;
    m.step(0, 0.0f, i1);
    EXPECT_EQ(i1, 0x80000003u);
}

TEST(PressureLoopModel, MotorOffAndNoFlowHoldsThePressure)
{
    PressureLoopModel m;
    m.Pressure = 87.25f;
    m.FlowSetting = 0.0f;
    std::uint32_t i1 = 1;
    for (int poll = 0; poll < 100; ++poll) {
        const PollResult r = m.step(0, 20.0f, i1);
        EXPECT_EQ(r.gain, 0.0f);
        EXPECT_EQ(r.draw, 0.0f);
        EXPECT_EQ(r.speed, 0.0f);
    }
    EXPECT_EQ(m.Pressure, 87.25f);
    EXPECT_FALSE(m.CompressorRunning);
}

TEST(PressureLoopModel, ADeliveryThatIsNotANumberCountsAsZero)
{
    for (float u : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
        PressureLoopModel m;
        m.Pressure = 50.0f;
        std::uint32_t i1 = 1;
        const PollResult r = m.step(kMotor, u, i1);
        EXPECT_EQ(r.gain, 0.0f);
        EXPECT_TRUE(std::isfinite(m.Pressure));
        EXPECT_LT(m.Pressure, 50.0f);
        EXPECT_EQ(m.SpinStep, 0.5f);
        EXPECT_EQ(r.speed, 300.0f);
    }
}

TEST(PressureLoopModel, SettingsStayWithinTheirBounds)
{
    PressureLoopModel m;
    m.changeFlow(60);
    EXPECT_EQ(m.FlowSetting, 100.0f);
    m.changeFlow(-200);
    EXPECT_EQ(m.FlowSetting, 0.0f);
    m.changePe1Min(-5);
    // The setting starts at 115, so five less is 110; the two large steps then meet the limits 200
    // and 0.
    EXPECT_EQ(m.PE1Min, 110.0f);
    m.changePe1Min(500);
    EXPECT_EQ(m.PE1Min, 200.0f);
    m.changePe1Min(-500);
    EXPECT_EQ(m.PE1Min, 0.0f);
    // Lowering the switching point leaves the span; the next raise caps it.
    m.PE1Min = 8.0f;
    EXPECT_EQ(m.PE1Span, 10.0f);
    // 10 + 1 would be 11, but the span may not exceed the switching point of 8.
    m.changePe1Span(1);
    EXPECT_EQ(m.PE1Span, 8.0f);
    m.changePe1Span(-20);
    EXPECT_EQ(m.PE1Span, 0.0f);
}

// The translation is not zero, so a rotation multiplied on the wrong side would move the frame and
// fail the comparison.
Mat4 frameWith(float diag) { Mat4 m; m.m[2][2] = diag; m.m[3] = {1, 2, 3, 1}; return m; }

TEST(UpdateCompressorFrames, RunningTurnsItsFramesAndTremblesFrame167)
{
    PressureLoopModel m;
    m.CompressorRunning = true;
    m.SpinStep = 0.25f;
    CompressorAnimation anim;
    WalkFrames frames(200, frameWith(1.0f));
    const WalkFrames before = frames;

    UpdateCompressorFrames(m, anim, frames);
    EXPECT_EQ(frames[107], rotationY(0.25f) * before[107]);
    // Frame 108 turns twice as far per step as frame 107.
    EXPECT_EQ(frames[108], rotationY(0.5f) * before[108]);
    EXPECT_FLOAT_EQ(frames[167].m[2][2], 1.004f);
    // The step is added first and its sign turned afterwards, so the next call takes the same
    // 0.004 off again.
    EXPECT_EQ(anim.VibrationStep, -0.004f);
    for (std::size_t n = 0; n < frames.size(); ++n)
        if (n != 107 && n != 108 && n != 167) {
            EXPECT_EQ(frames[n], before[n]) << n;
        }

    UpdateCompressorFrames(m, anim, frames);
    EXPECT_FLOAT_EQ(frames[167].m[2][2], 1.0f);
    EXPECT_EQ(anim.VibrationStep, 0.004f);
    EXPECT_EQ(frames[107], rotationY(0.25f) * (rotationY(0.25f) * before[107]));
}

TEST(UpdateCompressorFrames, AStoppedCompressorKeepsItsAngleAndItsTremble)
{
    PressureLoopModel m;
    m.CompressorRunning = true;
    CompressorAnimation anim;
    WalkFrames frames(200, frameWith(1.0f));
    UpdateCompressorFrames(m, anim, frames);
    m.CompressorRunning = false;
    const WalkFrames reached = frames;
    for (int i = 0; i < 10; ++i)
        UpdateCompressorFrames(m, anim, frames);
    EXPECT_EQ(frames, reached);
    EXPECT_EQ(anim.VibrationStep, -0.004f);
}

TEST(UpdateCompressorFrames, ASceneWithFewerFramesIsLeftAlone)
{
    PressureLoopModel m;
    m.CompressorRunning = true;
    CompressorAnimation anim;
    // Index 107 is the last one here: that frame still turns, while 108 and 167 do not exist and
    // the tremble keeps its first direction.
    WalkFrames frames(108, frameWith(1.0f));
    UpdateCompressorFrames(m, anim, frames);
    EXPECT_NE(frames[107], frameWith(1.0f));
    EXPECT_EQ(anim.VibrationStep, 0.004f);
}

TEST(UpdateCompressorFrames, ABackwardSpinTurnsTheOtherWay)
{
    PressureLoopModel m;
    m.CompressorRunning = true;
    m.SpinStep = -0.5f;
    CompressorAnimation anim;
    WalkFrames frames(200);
    UpdateCompressorFrames(m, anim, frames);
    // In this rotation [0][2] is minus the sine of the angle, so -0.5 gives +sin(0.5).
    EXPECT_FLOAT_EQ(frames[107].m[0][2], std::sin(0.5f));
}

} // namespace
} // namespace worlds::pressureloop
