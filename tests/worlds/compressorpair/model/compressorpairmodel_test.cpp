/*
 * Pins down, poll by poll, how the model moves its pressure and how its state drives the animated
 * frames. A step adds the gains of the compressors whose motor bit is set, takes two draws from
 * the pressure and updates the pressure switch bits in the word passed to it, so a test hands the
 * same word to successive steps. The frame tests set the running flags and SpinStep directly and
 * pass the model to updateCompressorFrame. Many results are compared exactly, so where a value is
 * rounded from double to float matters.
 */
#include "worlds/compressorpair/model/compressorpairmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace worlds::compressorpair {
namespace {

constexpr std::uint32_t kMotor1 = 1u << kMotor1Bit;
constexpr std::uint32_t kMotor2 = 1u << kMotor2Bit;
constexpr std::uint32_t kPe1 = 1u << kPe1Bit;
constexpr std::uint32_t kPe2 = 1u << kPe2Bit;

TEST(CompressorPairModel, FirstPollFromRestWithCompressorOne)
{
    CompressorPairModel m;
    std::uint32_t i1 = 0x11;
    const PollResult r = m.step(kMotor1, 0.0f, i1);
    // At pressure 0 the gain is a full 1. The first draw is then taken at 1 psi, where it is 40 /
    // 100 = 0.4, and leaves 0.6. A draw shrinks as the pressure rises, so the second is slightly
    // larger, about 0.4008, and the poll ends near 0.199 psi.
    EXPECT_EQ(r.gain1, 1.0f);
    EXPECT_EQ(r.gain2, 0.0f);
    EXPECT_EQ(r.draw1, 0.4f);
    // The second draw is taken at the pressure the first left (0.6 psi).
    EXPECT_EQ(r.draw2, float(40.0 * (1.0 - (double(0.6f) - 1.0) / 199.0) / 100.0));
    EXPECT_EQ(m.Pressure, float(double(0.6f) - double(r.draw2)));
    EXPECT_EQ(r.speed1, 300.0f);
    EXPECT_EQ(r.speed2, 0.0f);
    EXPECT_TRUE(m.Compressor1Running);
    EXPECT_FALSE(m.Compressor2Running);
    EXPECT_EQ(i1, 0x11u);
}

TEST(CompressorPairModel, OneCompressorCreepsTowardTwoHundred)
{
    struct Case {
        int polls;
        float near;
    };
    // At pressure P the gain is (200 - P) / 200 and the two draws together take about 0.8 * (200 -
    // P) / 199, so a poll closes roughly a thousandth of the gap to 200. After 1000 polls about
    // 0.37 of the gap is left, hence some 126 psi.
    for (const Case &c : {Case{200, 36.14f}, Case{1000, 126.16f}}) {
        CompressorPairModel m;
        std::uint32_t i1 = 0x11;
        for (int poll = 0; poll < c.polls; ++poll)
            m.step(kMotor1, 0.0f, i1);
        EXPECT_NEAR(m.Pressure, c.near, 0.01f) << c.polls;
    }
}

TEST(CompressorPairModel, Pe2ClosesInPoll163AndStandsCompressorTwoWhileItsGainCounts)
{
    CompressorPairModel m;
    std::uint32_t i1 = 0x11;
    int poll = 0;
    PollResult r;
    while ((i1 & kPe2) == 0) {
        r = m.step(kMotor1 | kMotor2, 0.0f, i1);
        // Counts the poll and also bounds the loop, which would run forever if the switch stayed
        // open.
        ASSERT_LT(++poll, 1000);
        if ((i1 & kPe2) == 0) {
            ASSERT_TRUE(m.Compressor2Running) << poll;
        }
    }
    EXPECT_EQ(poll, 163);
    // Closed in the middle of the poll: the draws take the pressure back under 125.
    EXPECT_LT(m.Pressure, 125.0f);
    EXPECT_GT(m.Pressure, 124.8f);
    EXPECT_FALSE(m.Compressor2Running);
    EXPECT_EQ(r.speed2, 0.0f);
    // Near 125 psi a gain is about 1 - 125 / 200 = 0.375, so compressor 2 still contributed fully
    // in the poll that stopped it.
    EXPECT_GT(r.gain2, 0.3f);
    EXPECT_EQ(r.speed1, 300.0f);
    EXPECT_TRUE(m.Compressor1Running);
    // PE 1 is tested after compressor 1's gain alone: still open here.
    EXPECT_EQ(i1 & kPe1, 0u);
    // Compressor 1 alone would get from here to only about 172 psi in 1000 polls. Passing 190
    // takes the second gain too, so that gain goes on counting while PE 2 is closed.
    for (int i = 0; i < 1000; ++i)
        m.step(kMotor1 | kMotor2, 0.0f, i1);
    EXPECT_GT(m.Pressure, 190.0f);
    EXPECT_EQ(i1 & (kPe1 | kPe2), kPe1 | kPe2);
}

TEST(CompressorPairModel, UnloadingSetsTheSpinAndTheGains)
{
    struct Case {
        float u;
        float spin;
        float gainAt100; // with the pressure at 100 psi
    };
    // The spin is 0.5 - u / 20 and the gain 1 - P / 200 - u / 20, so u = 20 at 100 psi gives -0.5
    // for both. A NaN or infinite u acts like 0; let into the sum, it would spoil the pressure for
    // the polls that follow.
    const Case cases[] = {
        {0.0f, 0.5f, 0.5f},
        {10.0f, 0.0f, 0.0f},
        {20.0f, -0.5f, -0.5f}, // the frames turn backwards, the log shows a negative speed and CFMin
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.5f},
        {std::numeric_limits<float>::infinity(), 0.5f, 0.5f},
    };
    for (const Case &c : cases) {
        CompressorPairModel m;
        m.Pressure = 100.0f;
        std::uint32_t i1 = 0x11;
        const PollResult r = m.step(kMotor1 | kMotor2, c.u, i1);
        EXPECT_EQ(m.SpinStep, c.spin) << c.u;
        EXPECT_EQ(r.speed1, float(double(c.spin) * 600.0)) << c.u;
        EXPECT_EQ(r.gain1, c.gainAt100) << c.u;
        EXPECT_TRUE(std::isfinite(m.Pressure)) << c.u;
    }
}

TEST(CompressorPairModel, ANegativeGainLowersThePressureWithTheMotorOn)
{
    CompressorPairModel m;
    m.Pressure = 190.0f;
    m.FlowSetting = 0.0f;
    std::uint32_t i1 = 0x11;
    const PollResult r = m.step(kMotor1, 20.0f, i1);
    EXPECT_EQ(r.gain1, float(1.0 - 190.0 / 200.0 - 1.0));
    EXPECT_LT(r.gain1, 0.0f);
    EXPECT_LT(m.Pressure, 190.0f);
}

TEST(CompressorPairModel, MotorsOffAndNoFlowHoldThePressure)
{
    CompressorPairModel m;
    m.Pressure = 87.25f;
    m.FlowSetting = 0.0f;
    std::uint32_t i1 = 0x11;
    for (int poll = 0; poll < 100; ++poll) {
        const PollResult r = m.step(0, 5.0f, i1);
        EXPECT_EQ(r.draw1 + r.draw2, 0.0f);
        EXPECT_EQ(r.gain1 + r.gain2, 0.0f);
    }
    EXPECT_EQ(m.Pressure, 87.25f);
}

TEST(CompressorPairModel, EachSwitchClosesAtMinPlusSpanAndOpensBelowMin)
{
    // Motors off and no flow: the pressure set is the pressure tested.
    struct Step {
        float pressure;
        bool closed;
    };
    // The order matters, because between 100 and 120 the switch keeps its last state: 105 reads
    // closed after 120, while 110 reads open after 99.5. At exactly 100 it is still closed.
    const Step steps[] = {{119.9f, false}, {120.0f, true}, {105.0f, true}, {100.0f, true}, {99.5f, false},
                          {110.0f, false}};
    for (const int bit : {kPe1Bit, kPe2Bit}) {
        CompressorPairModel m;
        m.FlowSetting = 0.0f;
        (bit == kPe1Bit ? m.PE1Min : m.PE2Min) = 100.0f;
        (bit == kPe1Bit ? m.PE1Span : m.PE2Span) = 20.0f;
        std::uint32_t i1 = 0x80000011u;
        for (const Step &s : steps) {
            m.Pressure = s.pressure;
            m.step(0, 0.0f, i1);
            EXPECT_EQ((i1 & (1u << bit)) != 0, s.closed) << "bit " << bit << " at " << s.pressure;
            // The other bits must come through unchanged, among them the other switch's, which
            // stays open at these pressures.
            EXPECT_EQ(i1 & ~(1u << bit), 0x80000011u);
        }
    }
}

Mat4 frameWith(float diag)
{
    Mat4 m;
    m.m[2][2] = diag;
    // The translation in row 3 makes the order of multiplication visible: a rotation on the left
    // leaves (1, 2, 3) alone, while one on the right would turn it.
    m.m[3] = {1, 2, 3, 1};
    return m;
}

// One frame step over frames indexed by walk number.
void stepFrames(const CompressorPairModel &model, CompressorPairAnimation &animation, WalkFrames &frames)
{
    for (std::size_t n = 1; n < frames.size(); ++n)
        updateCompressorFrame(model, animation, int(n), frames[n]);
}

TEST(CompressorPairFrames, EachRunningCompressorTurnsItsFramesAndTremblesItsCasing)
{
    struct Case {
        bool run1, run2;
        std::vector<int> moved;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {4, 5, 183}},
        {false, true, {6, 8, 157}},
        {true, true, {4, 5, 6, 8, 157, 183}},
    };
    for (const Case &c : cases) {
        CompressorPairModel m;
        m.Compressor1Running = c.run1;
        m.Compressor2Running = c.run2;
        m.SpinStep = 0.25f;
        CompressorPairAnimation anim;
        WalkFrames frames(200, frameWith(1.0f));
        const WalkFrames before = frames;
        stepFrames(m, anim, frames);
        for (std::size_t n = 1; n < frames.size(); ++n) {
            const bool moves = std::find(c.moved.begin(), c.moved.end(), int(n)) != c.moved.end();
            EXPECT_EQ(frames[n] != before[n], moves) << n << ' ' << c.run1 << c.run2;
        }
        if (c.run1) {
            EXPECT_EQ(frames[5], rotationY(0.25f) * before[5]);
            EXPECT_EQ(frames[4], rotationZ(0.5f) * before[4]);
        }
        if (c.run2) {
            EXPECT_EQ(frames[8], rotationY(0.25f) * before[8]);
            EXPECT_EQ(frames[6], rotationZ(0.5f) * before[6]);
        }
    }
}

TEST(CompressorPairFrames, TheCasingsAlternateOutOfStepAndKeepTheirValueWhenStopped)
{
    CompressorPairModel m;
    m.Compressor1Running = m.Compressor2Running = true;
    CompressorPairAnimation anim;
    WalkFrames frames(200, frameWith(1.0f));
    const float expected183[] = {1.004f, 1.0f, 1.004f};
    const float expected157[] = {0.996f, 1.0f, 0.996f};
    // An odd number of steps leaves the casings away from 1.0, so the comparison after the stop
    // would notice a casing being put back to rest.
    for (int i = 0; i < 3; ++i) {
        stepFrames(m, anim, frames);
        EXPECT_FLOAT_EQ(frames[183].m[2][2], expected183[i]) << i;
        EXPECT_FLOAT_EQ(frames[157].m[2][2], expected157[i]) << i;
    }
    m.Compressor1Running = m.Compressor2Running = false;
    const WalkFrames reached = frames;
    for (int i = 0; i < 5; ++i)
        stepFrames(m, anim, frames);
    EXPECT_EQ(frames, reached);
}

TEST(CompressorPairFrames, ANegativeSpinStepTurnsBackwards)
{
    CompressorPairModel m;
    m.Compressor1Running = true;
    m.SpinStep = -0.5f;
    CompressorPairAnimation anim;
    // These frames start as identity, so after one step each turned frame holds just its rotation.
    // Frame 4 turns about z by twice the spin step, 2 * -0.5 = -1, which puts -sin 1 in row 0.
    WalkFrames frames(200);
    stepFrames(m, anim, frames);
    // Row 0 of a turn about y by -0.5 is (cos, 0, sin 0.5): the other way from +0.5.
    EXPECT_FLOAT_EQ(frames[5].m[0][2], std::sin(0.5f));
    EXPECT_FLOAT_EQ(frames[4].m[0][1], -std::sin(1.0f));
}

} // namespace
} // namespace worlds::compressorpair
