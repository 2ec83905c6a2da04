// Lab 14-1's solution against the real batch tank: Start on the tank's own
// pendant begins the tank's batch and the program's steps; the tank fills
// with blue and yellow, is heated to its set point and held there by on/off
// control, and drains empty, its temperature never climbing as it drains.
// The tank's Start is a button of the world's window, so this test runs the
// programs on its X display and clicks it.

#include "tests/process/labprocess.h"

#include <QProcessEnvironment>

namespace {

using shared::WordId;

constexpr int kHot = 2, kLiquid = 3;                                      // Local:1:I.Data
constexpr int kBlue = 1, kYellow = 2, kDrain = 3, kHeater = 4, kRun = 5, kIdle = 6; // Local:2:O.Data
// The pendant's Start button, from the world window's bottom-left corner.
constexpr int kStartX = 161, kStartFromBottom = 67;

class TankHeatLab : public testsupport::LabProcess {};

TEST_F(TankHeatLab, ABatchFillsHeatsHoldsAndDrains)
{
    ASSERT_FALSE(QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY")).isEmpty())
        << "the tank's Start is a button on its window: run this test on an X display (./test.sh uses xvfb-run)";
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab14_1"), QStringLiteral("tankheat"), true));
    ASSERT_TRUE(waitFor([&] { return bit(WordId::O2, kIdle); })) << "the IDLE lamp is off. It said:\n" << said();
    ASSERT_TRUE(clickInWorld(QStringLiteral("Batch2"), kStartX, kStartFromBottom)) << "the tank's Start could not be clicked";
    ASSERT_TRUE(waitFor([&] { return bit(WordId::O2, kRun) && bit(WordId::O2, kBlue); }))
        << "Start did not begin the batch";

    // The volume and the temperature the tank reports (its analog inputs).
    const auto volume = [&] { return real(WordId::I7Ch1); };
    const auto temperature = [&] { return real(WordId::I7); };
    ASSERT_TRUE(waitFor([&] { return bit(WordId::O2, kYellow); })) << "the blue fill never ended; volume " << volume();
    EXPECT_GE(volume(), 300.0f);
    ASSERT_TRUE(waitFor([&] { return bit(WordId::O2, kHeater); })) << "the yellow fill never ended; volume " << volume();
    EXPECT_GE(volume(), 600.0f);
    ASSERT_TRUE(waitFor([&] { return bit(WordId::O2, kDrain); }))
        << "heating and holding never ended; temperature " << temperature();
    const float held = temperature();
    EXPECT_GE(held, 58.0f);
    EXPECT_LT(held, 70.0f) << "the on/off control did not hold the set point";

    // Draining: the liquid leaving takes its heat, so what stays is no hotter.
    float hottest = held;
    ASSERT_TRUE(waitFor([&] {
        if (bit(WordId::I1, kLiquid))
            hottest = std::max(hottest, temperature());
        EXPECT_FALSE(bit(WordId::I1, kHot)) << "the hot switch tripped while draining at " << temperature();
        return !bit(WordId::I1, kLiquid);
    })) << "the tank did not drain; volume " << volume();
    EXPECT_LE(hottest, held + 1.0f);
    EXPECT_TRUE(waitFor([&] { return bit(WordId::O2, kIdle) && !bit(WordId::O2, kDrain); })) << "the batch did not end";
    EXPECT_EQ(volume(), 0.0f);
}

} // namespace
