// Lab 8-1's solution against the real door world: the door, open at the
// start, closes by itself after its delay, opens on OPEN to its open limit
// with the OPEN lamp lit, and closes by itself again.

#include "tests/process/labprocess.h"

namespace {

using shared::WordId;

constexpr int kNotOpen = 3, kClosed = 4;               // Local:1:I.Data
constexpr int kOpenMotor = 0, kOpenLamp = 3, kShutLamp = 4; // Local:2:O.Data
constexpr int kOpenButton = 0;

class DoorLab : public testsupport::LabProcess {};

TEST_F(DoorLab, TheDoorClosesAfterItsDelayOpensToItsLimitOnOpenAndClosesAgain)
{
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab08_1"), QStringLiteral("Door")));
    ASSERT_TRUE(waitFor([&] { return bit(WordId::I1, kClosed); }))
        << "the open door did not close by itself after its delay. The simulator said:\n" << said();
    EXPECT_TRUE(waitFor([&] { return bit(WordId::O2, kShutLamp); })) << "the SHUT lamp is off";

    ASSERT_TRUE(press(WordId::I1, kOpenButton, [&] { return bit(WordId::O2, kOpenMotor); }))
        << "OPEN did not start the door motor";
    ASSERT_TRUE(waitFor([&] { return !bit(WordId::I1, kClosed) && !bit(WordId::I1, kNotOpen); }))
        << "the door did not reach its open limit";
    EXPECT_TRUE(waitFor([&] { return bit(WordId::O2, kOpenLamp) && !bit(WordId::O2, kOpenMotor); }))
        << "at the open limit the motor runs on or the OPEN lamp is off";

    EXPECT_TRUE(waitFor([&] { return bit(WordId::I1, kClosed); })) << "the door did not close again";
}

} // namespace
