// Lab 12-1's solution against the simulator's own valve world: On starts
// the pump, the thumbwheel's BCD setting opens the valve, the flow follows
// the valve up, a new setting moves the valve, and Off stops the pump.

#include "tests/process/labprocess.h"

namespace {

using shared::WordId;

constexpr int kOffButton = 0, kOnButton = 1; // Local:1:I.Data
constexpr int kPump = 0;                     // Local:2:O.Data

class ValveLab : public testsupport::LabProcess {};

TEST_F(ValveLab, TheThumbwheelSettingOpensTheValveAndTheFlowFollows)
{
    // The valve is the simulator's own panel: no world program starts.
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab12_1"), QString()));
    // The panel holds its Off button closed once it is up.
    ASSERT_TRUE(waitFor([&] { return bit(WordId::I1, kOffButton); })) << "the valve panel did not come up";
    // The student sets the thumbwheel to 0550 (its word: four BCD digits).
    word(WordId::I5).store32(0x0550);
    ASSERT_TRUE(press(WordId::I1, kOnButton, [&] { return bit(WordId::O2, kPump); }))
        << "On did not start the pump. The simulator said:\n" << said();
    ASSERT_TRUE(waitFor([&] { return real(WordId::O8) == 5.5f; })) << "the valve opens to " << real(WordId::O8);

    // The flow (fed back times 100) rises towards the opening, never past it.
    const auto flow = [&] { return real(WordId::I7) / 100; };
    float last = flow();
    const bool risen = waitFor([&] {
        const float now = flow();
        EXPECT_GE(now, last - 0.001f) << "the flow fell while the valve stood";
        last = now;
        return now > 2.0f;
    });
    EXPECT_TRUE(risen) << "the flow rose only to " << flow();
    EXPECT_LT(flow(), 5.5f);

    // A new setting moves the valve.
    word(WordId::I5).store32(0x0120);
    EXPECT_TRUE(waitFor([&] { return real(WordId::O8) == 1.2f; })) << "the valve stands at " << real(WordId::O8);

    // Off, a normally closed button, opens for a moment: the pump stops.
    platform::ipc::SharedWord &i1 = word(WordId::I1);
    i1.store32(i1.load32() & ~(1u << kOffButton));
    EXPECT_TRUE(waitFor([&] { return !bit(WordId::O2, kPump); })) << "Off did not stop the pump";
    i1.store32(i1.load32() | (1u << kOffButton));
}

} // namespace
