// Lab 9-1's solution against the real bottling line: START runs the line,
// filler 1 fills and the capper caps, cascaded counters count the bottles
// at the presence eye into cases of 4 and stop the line after 2 cases, and
// the pendant shows the cases and the large bottles counted.

#include "tests/process/labprocess.h"

namespace {

using shared::WordId;

constexpr int kStartButton = 1, kPresenceEye = 6, kLargeEye = 7; // Local:1:I.Data
constexpr int kConveyor = 0, kFillLarge = 5, kFillSmall = 6;    // Local:2:O.Data
constexpr int kRowLarge = 12, kRowBoxes = 14;
constexpr int kCases = 2, kBottlesPerCase = 4;

// The four BCD digits of a display word as a number; -1 when a digit is no digit.
int bcd(std::uint32_t word)
{
    int n = 0;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int digit = int((word >> shift) & 0xF);
        if (digit > 9)
            return -1;
        n = n * 10 + digit;
    }
    return n;
}

class BottleLab : public testsupport::LabProcess {};

TEST_F(BottleLab, BottlesAreFilledAndCountedIntoCasesAndTheLineStopsAfterTheBatch)
{
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab09_1"), QStringLiteral("Bottle")));
    ASSERT_TRUE(press(WordId::I1, kStartButton, [&] { return bit(WordId::O2, kConveyor); }))
        << "START did not start the conveyor. The simulator said:\n" << said();
    EXPECT_TRUE(waitFor([&] { return bit(WordId::O2, kFillLarge) && bit(WordId::O2, kFillSmall); }))
        << "filler 1 is not working";

    // The bottles and large bottles the eyes see, and what the pendant's
    // BOXES and LARGE rows show.
    int bottles = 0, large = 0, shownBoxes = -1, shownLarge = -1;
    bool presence = false, tall = false;
    const auto watch = [&] {
        const std::uint32_t i1 = word(WordId::I1).load32();
        const bool p = (i1 >> kPresenceEye) & 1u, t = (i1 >> kLargeEye) & 1u;
        bottles += p && !presence;
        large += t && !tall;
        presence = p;
        tall = t;
        // A row and the word it shows, read while the row stays.
        const std::uint32_t o2 = word(WordId::O2).load32(), shown = word(WordId::O6).load32();
        if (word(WordId::O2).load32() == o2) {
            if ((o2 >> kRowBoxes) & 1u)
                shownBoxes = bcd(shown);
            else if ((o2 >> kRowLarge) & 1u)
                shownLarge = bcd(shown);
        }
        return !((o2 >> kConveyor) & 1u);
    };
    ASSERT_TRUE(waitFor(watch)) << "the line did not stop after its batch; the eye saw " << bottles << " bottles";
    EXPECT_GE(bottles, kCases * kBottlesPerCase) << "the line stopped before its batch";
    EXPECT_TRUE(waitFor([&] { return !bit(WordId::O2, kFillLarge) && !bit(WordId::O2, kFillSmall); }))
        << "filler 1 works on with the line stopped";
    // The line coasts to its next poll; then both rows stand with the last
    // counts: each row as it is shown from now on.
    shownBoxes = shownLarge = -1;
    EXPECT_TRUE(waitFor([&] {
        (void)watch();
        return shownBoxes >= 0 && shownLarge >= 0;
    })) << "the pendant no longer shows its BOXES and LARGE rows (boxes " << shownBoxes << ", large " << shownLarge << ")";
    EXPECT_EQ(shownBoxes, kCases);
    EXPECT_EQ(shownLarge, large) << "the large bottles the eye saw are not the ones the pendant shows";
}

} // namespace
