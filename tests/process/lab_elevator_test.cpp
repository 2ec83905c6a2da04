// Lab 11-1's solution against the real elevator: a call from the car's
// button panel takes the car through its sequencer's steps: the doors shut,
// the car travels, stops at the floor called and opens its doors there,
// and the call is answered; a hall call brings it back down.

#include "tests/process/labprocess.h"

namespace {

using shared::WordId;

constexpr int kCarButton3 = 3, kHallUp1 = 6;       // Local:1:I.Data
constexpr int kDoorsOpen = 3, kZone1 = 5, kZone3 = 7; // Local:3:I.Data
constexpr int kCarUp = 0, kCarDown = 1;           // Local:4:O.Data
constexpr int kCarLamp3 = 3, kFloor1Lamp = 12, kFloor3Lamp = 14; // Local:2:O.Data

class ElevatorLab : public testsupport::LabProcess {};

TEST_F(ElevatorLab, TheCarAnswersACallAndStopsAtTheFloor)
{
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab11_1"), QStringLiteral("Elevator")));
    ASSERT_TRUE(waitFor([&] { return bit(WordId::O2, kFloor1Lamp); }))
        << "the floor indicator does not show floor 1. The simulator said:\n" << said();

    ASSERT_TRUE(press(WordId::I1, kCarButton3, [&] { return bit(WordId::O2, kCarLamp3); })) << "the call did not light its lamp";
    ASSERT_TRUE(waitFor([&] { return bit(WordId::O4, kCarUp); })) << "the car did not set off up";
    ASSERT_TRUE(waitFor([&] { return bit(WordId::I3, kDoorsOpen); })) << "the doors never opened";
    // Open at floor 3, the car at rest there, the call answered.
    EXPECT_TRUE(bit(WordId::I3, kZone3)) << "the doors opened away from floor 3";
    EXPECT_FALSE(bit(WordId::O4, kCarUp) || bit(WordId::O4, kCarDown));
    EXPECT_TRUE(bit(WordId::O2, kFloor3Lamp));
    EXPECT_TRUE(waitFor([&] { return !bit(WordId::O2, kCarLamp3); })) << "the call stays lit at its floor";

    // A hall call at floor 1: the doors shut and the car comes down.
    ASSERT_TRUE(press(WordId::I1, kHallUp1, [&] { return bit(WordId::O2, 6); })) << "the hall call did not light its lamp";
    ASSERT_TRUE(waitFor([&] { return bit(WordId::O4, kCarDown); })) << "the car did not set off down";
    ASSERT_TRUE(waitFor([&] { return bit(WordId::I3, kDoorsOpen) && bit(WordId::I3, kZone1); }))
        << "the car did not open its doors at floor 1";
}

} // namespace
