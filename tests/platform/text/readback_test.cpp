// The numbers the value texts read back as, computed without the texts, must
// be exactly what Val of the written text gives: the scan keeps them in place
// of the texts, and a single differing bit would change a stored value.

#include "platform/text/readback.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace platform::text;

namespace {

// Same number and same sign (a negative zero must not come back).
void expectSameBits(double expected, double got, const char *what)
{
    EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(got))
        << what << ": expected " << expected << ", got " << got;
}

TEST(TextReadBack, AwkwardValuesReadAsTheirTexts)
{
    const float singles[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 1.0f / 3.0f, 9999999.0f, 10000000.0f,
                             16777216.0f, 16777217.0f, 123456789.0f, 1234567.5f, 9999999.5f, 0.00001f,
                             0.0001f, 1.5e-7f, std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::denorm_min(), 2147483648.0f, -2147483648.0f,
                             0.9999999f, 3.141593f, 99999995.0f,
                             // Halfway between two 7-digit texts: the even one is written.
                             10000005.0f, 10000015.0f, 1234567.5f, 1234568.5f, 9999999.5f, 0.5f, 2.5e-7f,
                             1e28f, 9.999999e28f, 1e29f, 1e-16f, 1e-17f};
    for (const float f : singles)
        expectSameBits(Val(singleText(f)), singleTextValue(f), qPrintable(singleText(f)));

    const double doubles[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.1 + 0.2, 1.0 / 3.0, 1e15 - 1, 1e15, 1e15 + 1,
                              -1e16 - 3, 1234567890123456.0, 999999999999999.9, 99999999999999.99, 1e-5,
                              -1.5e-7, 1e100, 4294967295.0, 2147483647.5,
                              std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                              double(std::numeric_limits<float>::max()), 0.47942553860420301,
                              // Halfway between two 15-digit texts, and the ends of the exact reading.
                              100000000000000.5, 1000000000000000.5 - 0.5, 0.5, 1e-8, 9.99999999999999e-9,
                              1e22, 1e36, 9.99999999999999e36, 1e37, 123456789.012345678};
    for (const double d : doubles)
        expectSameBits(Val(doubleText(d)), doubleTextValue(d), qPrintable(doubleText(d)));
}

// Every exponent range, both signs, and the mantissas whose rounding to 7 or
// 15 digits sits on a carry or a tie.
TEST(TextReadBack, RandomBitPatternsReadAsTheirTexts)
{
    std::mt19937_64 bits(20261219);
    int singlesTried = 0, doublesTried = 0;
    for (int i = 0; i < 20000; ++i) {
        const auto f = std::bit_cast<float>(std::uint32_t(bits()));
        if (std::isfinite(f)) {
            ++singlesTried;
            const double expected = Val(singleText(f));
            const double got = singleTextValue(f);
            if (std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(got)) {
                ADD_FAILURE() << "single " << singleText(f).toStdString() << ": " << expected << " against " << got;
                break;
            }
        }
        const auto d = std::bit_cast<double>(bits());
        if (std::isfinite(d)) {
            ++doublesTried;
            const double expected = Val(doubleText(d));
            const double got = doubleTextValue(d);
            if (std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(got)) {
                ADD_FAILURE() << "double " << doubleText(d).toStdString() << ": " << expected << " against " << got;
                break;
            }
        }
    }
    EXPECT_GT(singlesTried, 19000);
    EXPECT_GT(doublesTried, 19000);
}

// The magnitudes the scan meets most (1E-08 to 1E+28), every mantissa bit at
// random, and whole numbers and halves near the length of the texts.
TEST(TextReadBack, CommonMagnitudesReadAsTheirTexts)
{
    std::mt19937_64 bits(59);
    std::uniform_real_distribution<double> exponent(-8.0, 28.0);
    std::uniform_int_distribution<std::uint64_t> mantissa(0, (std::uint64_t(1) << 52) - 1);
    for (int i = 0; i < 10000; ++i) {
        const double scale = std::pow(10.0, exponent(bits));
        const double d = std::bit_cast<double>((std::bit_cast<std::uint64_t>(scale) & ~((std::uint64_t(1) << 52) - 1))
                                               | mantissa(bits));
        const auto f = float(d);
        const double wholeOrHalf = std::round(d * 2) / 2;
        for (const double v : {d, wholeOrHalf, -d}) {
            const double expected = Val(doubleText(v));
            if (std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(doubleTextValue(v))) {
                ADD_FAILURE() << "double " << doubleText(v).toStdString() << " from " << v;
                return;
            }
        }
        for (const float v : {f, float(wholeOrHalf), -f}) {
            const double expected = Val(singleText(v));
            if (std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(singleTextValue(v))) {
                ADD_FAILURE() << "single " << singleText(v).toStdString() << " from " << v;
                return;
            }
        }
    }
}

} // namespace
