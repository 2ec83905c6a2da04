// Labs 13-1, 14-2 and 14-3 against the real compressor worlds: START runs
// the station, and once the receiver has come up to pressure its control
// holds it in its band while the consumer draws air: on and off compare
// limits with a lead and a lag compressor, a proportional controller, or a
// PID that takes the offset away when the consumer draws more.

#include "tests/process/labprocess.h"

#include <QProcessEnvironment>

#include <cmath>

namespace {

using shared::WordId;

constexpr int kStartButton = 1;   // Local:1:I.Data
constexpr int kRunLamp = 2;       // Local:2:O.Data

struct Band {
    float low, high;
};

class CompressorLab : public testsupport::LabProcess {
protected:
    // The pressure comes up to the band and then stays in it for holdMs;
    // each look of the probe is checked.
    void expectHeldInBand(Band band, int holdMs)
    {
        const auto pressure = [&] { return real(WordId::I7); };
        ASSERT_TRUE(waitFor([&] { return pressure() >= band.low + 5; }))
            << "the receiver never came up to its band; it stands at " << pressure();
        float lowest = pressure(), highest = pressure();
        watchFor(holdMs, [&] {
            lowest = std::min(lowest, pressure());
            highest = std::max(highest, pressure());
        });
        EXPECT_GE(lowest, band.low) << "the pressure fell out of its band";
        EXPECT_LE(highest, band.high) << "the pressure rose out of its band";
    }
};

TEST_F(CompressorLab, TheLeadAndLagCompressorsHoldTheReceiverBetween90And110Psi)
{
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab13_1"), QStringLiteral("compressorpair")));
    ASSERT_TRUE(press(WordId::I1, kStartButton, [&] { return bit(WordId::O2, kRunLamp); }))
        << "START did not start the station. The simulator said:\n" << said();
    // From 0 psi both compressors run; in the band the lead alone cycles.
    EXPECT_TRUE(waitFor([&] { return bit(WordId::O2, 0) && bit(WordId::O2, 1); })) << "the lag did not help at 0 psi";
    ASSERT_NO_FATAL_FAILURE(expectHeldInBand({88, 112}, 12000));
    // The LCD shows the pressure in BCD.
    const std::uint32_t shown = word(WordId::O6).load32();
    const int psi = int((shown >> 12) & 0xF) * 1000 + int((shown >> 8) & 0xF) * 100 + int((shown >> 4) & 0xF) * 10 + int(shown & 0xF);
    EXPECT_NEAR(psi, real(WordId::I7), 3.0f) << std::hex << shown;
}

TEST_F(CompressorLab, TheProportionalControllerHoldsTheReceiverNear100Psi)
{
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab14_2"), QStringLiteral("pressureloop")));
    ASSERT_TRUE(press(WordId::I1, kStartButton, [&] { return bit(WordId::O2, kRunLamp); }))
        << "START did not start the compressor. The simulator said:\n" << said();
    ASSERT_NO_FATAL_FAILURE(expectHeldInBand({95, 105}, 12000));
}

// Lab 14-3 on the pressure loop's own pendant: the pressure settles at
// 100 psi at the consumer's first flow (50 %), then the % FLOW arrow is
// clicked ten times (60 %); what the pressure does after that says whether
// the control leaves an offset.
class PressureLoopLab : public CompressorLab {
protected:
    static constexpr int kFlowUpX = 55, kFlowUpFromBottom = 144; // the % FLOW up arrow, from the window's bottom-left
    static constexpr int kFlowClicks = 10;

    struct Seen {
        Band settled;    // over 4 s before the flow rises
        float dip = 0;   // the lowest pressure in the 6 s after it rose
        Band afterwards; // over 5 s, once it has settled again
    };

    // Runs the lab, raises the flow once the pressure has settled near
    // 100 psi, and watches the pressure settle again: until settledAgain
    // holds, then for 5 s.
    Seen runAndRaiseTheFlow(bool starter, const std::function<bool(float)> &settledAgain)
    {
        Seen seen{};
        EXPECT_FALSE(QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY")).isEmpty())
            << "the % FLOW arrow is a button on the world's window: run this test on an X display (./test.sh uses xvfb-run)";
        startLab(QStringLiteral("Lab14_3"), QStringLiteral("pressureloop"), true, starter);
        if (HasFatalFailure())
            return seen;
        EXPECT_TRUE(press(WordId::I1, kStartButton, [&] { return bit(WordId::O2, kRunLamp); }))
            << "START did not start the compressor. The simulator said:\n" << said();
        const auto pressure = [&] { return real(WordId::I7); };
        EXPECT_TRUE(waitFor([&] { return pressure() >= 99.5f; }))
            << "the receiver never came up to 100 psi; it stands at " << pressure();
        // Past the climb's overshoot, back near the set point.
        watchFor(3000, [] {});
        EXPECT_TRUE(waitFor([&] { return std::fabs(pressure() - 100.0f) <= 0.2f; }))
            << "the receiver never settled at 100 psi; it stands at " << pressure();
        seen.settled = watch(4000, pressure);
        for (int n = 0; n < kFlowClicks; ++n)
            EXPECT_TRUE(clickInWorld(QStringLiteral("AirComp2"), kFlowUpX, kFlowUpFromBottom)) << "click " << n;
        seen.dip = watch(6000, pressure).low;
        EXPECT_TRUE(waitFor([&] { return settledAgain(pressure()); }))
            << "the pressure did not settle again; it stands at " << pressure();
        seen.afterwards = watch(5000, pressure);
        return seen;
    }

    // The lowest and highest pressure over ms.
    Band watch(int ms, const std::function<float()> &pressure)
    {
        Band band{pressure(), pressure()};
        watchFor(ms, [&] {
            band.low = std::min(band.low, pressure());
            band.high = std::max(band.high, pressure());
        });
        return band;
    }
};

TEST_F(PressureLoopLab, ThePIDComesBackToTheSetPointWithNoOffsetWhenTheFlowRises)
{
    const Seen seen = runAndRaiseTheFlow(false, [](float p) { return std::fabs(p - 100.0f) <= 0.05f; });
    ASSERT_FALSE(HasFailure()) << said();
    EXPECT_GE(seen.settled.low, 99.7f);
    EXPECT_LE(seen.settled.high, 100.3f);
    EXPECT_LT(seen.dip, 99.8f) << "the pressure never sagged: did the flow rise?";
    EXPECT_GE(seen.afterwards.low, 99.9f) << "an offset is left";
    EXPECT_LE(seen.afterwards.high, 100.1f);
}

// The starter's given proportional-only loop, which the lab replaces: it
// holds 100 psi at the flow its bias was set for, and settles below it at
// the higher flow.
TEST_F(PressureLoopLab, TheStartersProportionalLoopSettlesBelowTheSetPointWhenTheFlowRises)
{
    const Seen seen = runAndRaiseTheFlow(true, [](float p) { return p <= 99.5f; });
    ASSERT_FALSE(HasFailure()) << said();
    EXPECT_GE(seen.settled.low, 99.8f);
    EXPECT_LE(seen.settled.high, 100.2f);
    EXPECT_LE(seen.afterwards.high, 99.5f) << "no offset: did the flow rise?";
    EXPECT_GE(seen.afterwards.low, 98.5f);
}

} // namespace
