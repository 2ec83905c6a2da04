/*
 * Checks the two ways a number is shown: displayDigits cuts a float to whole digits with x
 * offsets, and readoutText rounds it to two decimals or gives dashes.
 */
#include "worlds/common/core/digits.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace worlds {
namespace {

TEST(DisplayDigits, ShowTheIntegerPartRightAligned)
{
    using Shown = std::vector<std::pair<int, int>>; // digit, x offset
    struct Case {
        float value;
        Shown shown;
    };
    // Digits stand 15 apart, and the first one's offset depends on their count: 0 for three, 8 for
    // two, 15 for one. A negative value yields no digits.
    const Case cases[] = {
        {124.9f, {{1, 0}, {2, 15}, {4, 30}}},
        {9.99f, {{9, 15}}},
        {0.0f, {{0, 15}}},
        {10.0f, {{1, 8}, {0, 23}}},
        {99.9f, {{9, 8}, {9, 23}}},
        {115.0f, {{1, 0}, {1, 15}, {5, 30}}}, // not 114
        {125.0f, {{1, 0}, {2, 15}, {5, 30}}},
        {200.0f, {{2, 0}, {0, 15}, {0, 30}}},
        {1000.0f, {{0, 15}, {0, 30}}}, // a hundreds place of 10 is not drawn
        {-3.0f, {}},
    };
    for (const Case &c : cases) {
        const DisplayDigits d = displayDigits(c.value);
        Shown shown;
        for (int i = 0; i < d.count; ++i)
            shown.emplace_back(d.digits[std::size_t(i)].digit, d.digits[std::size_t(i)].x);
        EXPECT_EQ(shown, c.shown) << c.value;
    }
}

TEST(PressureReadout, ShowsTwoDecimals)
{
    // 99.995f rounds up to 100.00; negative values, NaN, infinity and 1000 give dashes.
    const std::pair<float, const char *> cases[] = {
        {99.99f, "99.99"},   {100.0f, "100.00"}, {7.5f, "7.50"},    {0.0f, "0.00"},  {99.995f, "100.00"},
        {12.344f, "12.34"},  {999.99f, "999.99"}, {1000.0f, "---"}, {-0.5f, "---"},
        {std::numeric_limits<float>::quiet_NaN(), "---"}, {std::numeric_limits<float>::infinity(), "---"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(readoutText(value), text) << value;
}

} // namespace
} // namespace worlds
