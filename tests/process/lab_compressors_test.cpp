// Labs 13-1 and 14-2 against the real compressor worlds: START runs the
// station, and once the receiver has come up to pressure its control holds
// it in its band while the consumer draws air: on and off compare limits
// with a lead and a lag compressor, or a proportional controller.

#include "tests/process/labprocess.h"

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
        ASSERT_TRUE(waitFor(40000, [&] { return pressure() >= band.low + 5; }))
            << "the receiver never came up to its band; it stands at " << pressure();
        float lowest = pressure(), highest = pressure();
        (void)waitFor(holdMs, [&] {
            lowest = std::min(lowest, pressure());
            highest = std::max(highest, pressure());
            return false;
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
    EXPECT_TRUE(waitFor(5000, [&] { return bit(WordId::O2, 0) && bit(WordId::O2, 1); })) << "the lag did not help at 0 psi";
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

} // namespace
