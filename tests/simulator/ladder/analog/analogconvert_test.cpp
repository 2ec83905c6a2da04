// The analog conversion core as tables of cases: what a meter shows for an
// output value, what a slider position writes, what a world's input word
// writes, each under the machine's locale and once more under a locale
// whose decimal separator is a comma.

#include "simulator/ladder/analog/analogconvert.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace varnholt {
namespace {

using namespace analog;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// LoSig, HiSig, LoEng, HiEng, SOffset; volts, range 0.
AnalogChannel channel(float loSig, float hiSig, float loEng, float hiEng, float offset = 0)
{
    // The signal bounds come before the engineering bounds; swapping the pairs still compiles but
    // turns the scaling round.
    return AnalogChannel{0, loSig, hiSig, loEng, hiEng, offset, kVolts};
}

// Signal and engineering ranges are equal here, so a value passes through unscaled and only the
// conversion to tenths and the rounding show. It has to stand above the tables, which copy it
// while they are being initialised.
const AnalogChannel kPlain = channel(0, 10, 0, 10);

// A meter case runs from engineering value to signal. With 4 to 20 over 0 to 100, the value 50
// gives 4 + 50 * 16 / 100 = 12.0, which is 120 tenths and shows as "0120".
struct MeterCase {
    const char *name;
    AnalogChannel ch;
    // This is the tag's text, not a number, so the table can also cover blanks, empty text and
    // words. Text without a number counts as 0, which on a 4 to 20 channel still shows the low
    // end, "0040".
    const char *value;
    const char *shown;
};

const MeterCase kMeterCases[] = {
    {"five", kPlain, "5", "0050"},
    {"twelve and a half", kPlain, "12.5", "0125"},
    {"minus twelve and a half", kPlain, "-12.5", "-125"},
    {"a half tenth goes to even below", kPlain, "0.25", "0002"},
    {"a half tenth goes to even above", kPlain, "0.75", "0008"},
    {"minus a half tenth", kPlain, "-0.25", "-002"},
    {"half of one tenth", kPlain, "0.05", "0000"},
    {"minus half of one tenth", kPlain, "-0.05", "0000"},
    {"minus 0.06", kPlain, "-0.06", "-001"},
    {"minus 0.04 shows no minus", kPlain, "-0.04", "0000"},
    {"99.99 rounds up to four digits", kPlain, "99.99", "1000"},
    {"123.45", kPlain, "123.45", "1234"},
    {"outside the range, not clamped", kPlain, "20", "0200"},
    {"blanks in the text", kPlain, " 1 2.5", "0125"},
    {"4 to 20 mA over 0 to 100", channel(4, 20, 0, 100), "50", "0120"},
    {"4 to 20 mA, empty text", channel(4, 20, 0, 100), "", "0040"},
    {"text without a number", channel(4, 20, 0, 100), "abc", "0040"},
    {"offset on the signal side", channel(0, 10, 0, 10, 0.5f), "5", "0055"},
    {"reversed engineering range", channel(0, 10, 10, 0), "2", "0080"},
    {"both sides signed", channel(-10, 10, -100, 100), "-50", "-050"},
    {"empty engineering range", channel(0, 10, 3, 3), "7", "0000"},
    {"never set (all zero)", AnalogChannel{}, "7", "0000"},
    // What four places cannot show is marked over range, never shown wrong.
    {"10000 tenths", kPlain, "1000", "----"},
    {"minus 1000 tenths", kPlain, "-100", "----"},
    {"9999 tenths still fits", kPlain, "999.9", "9999"},
    {"minus 999 tenths still fits", kPlain, "-99.9", "-999"},
    {"beyond single precision", kPlain, "1E+39", "----"},
    {"beyond 32 bits", kPlain, "3E+9", "----"},
    {"nearly empty engineering range", channel(0, 3E+38f, 0, 1E-30f), "1", "----"},
};

// A slider case runs the other way, from a position in tenths of the signal to the engineering
// value. Position 10 on a 0 to 3 signal over 0 to 1 is 1.0 / 3, written as 0.333.
struct SliderCase {
    const char *name;
    AnalogChannel ch;
    std::int32_t position;
    const char *places;
    // An empty optional means that no write takes place, which differs from writing "0", the
    // result for an empty signal range.
    std::optional<QString> written;
};

// The places shown and the text written are independent of each other: position 10000 no longer
// fits the display and gives dashes, yet 1000 is still written. The offset is added before
// scaling, so 50 with offset 1 becomes (5 + 1) * 10 = 60.
const SliderCase kSliderCases[] = {
    {"zero", kPlain, 0, "0000", QStringLiteral("0")},
    {"57", kPlain, 57, "0057", QStringLiteral("5.7")},
    {"100", kPlain, 100, "0100", QStringLiteral("10")},
    {"minus five", channel(-10, 10, -10, 10), -5, "-005", QStringLiteral("-0.5")},
    {"minus hundred", channel(-10, 10, -10, 10), -100, "-100", QStringLiteral("-10")},
    {"thousandths", channel(0, 3, 0, 1), 10, "0010", QStringLiteral("0.333")},
    {"offset before scaling", channel(0, 10, 0, 100, 1), 50, "0050", QStringLiteral("60")},
    {"reversed engineering range", channel(0, 10, 10, 0), 20, "0020", QStringLiteral("8")},
    {"empty signal range", channel(0, 0, 0, 10), 37, "0037", QStringLiteral("0")},
    {"position over four places", channel(0, 1000, 0, 1000), 10000, "----", QStringLiteral("1000")},
    {"position under minus 999", channel(-1000, 1000, -1000, 1000), -1000, "----", QStringLiteral("-100")},
    // A thousandfold beyond 32 bits is written unrounded, never overflowed.
    {"huge engineering range", channel(0, 10, 0, 1E+10f), 100, "0100", QStringLiteral("10000000000")},
    {"not finite: nothing written", channel(0, 1E-38f, 0, 1E+38f), 5, "0005", std::nullopt},
};

// The table checks are plain functions so that the default locale and the comma locale run the
// very same cases. They use only EXPECT, so one failing case does not stop the rest.
void checkMeterTable()
{
    for (const auto &c : kMeterCases) {
        // The trace adds the case name to a failure message, which would otherwise point at the
        // same line for every case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(meterPlaces(c.ch, QString::fromLatin1(c.value)), QLatin1String(c.shown));
    }
}

void checkSliderTable()
{
    for (const auto &c : kSliderCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fourPlaces(c.position), QLatin1String(c.places));
        EXPECT_EQ(sliderValueText(c.ch, c.position), c.written);
    }
}

// World words count hundredths of the signal, not tenths as slider positions do: 1234 is 12.34.
// The result is not rounded to thousandths either, so 100 on a 0 to 3 signal gives 0.3333333 where
// the slider gives 0.333.
void checkWorldInputs()
{
    const struct {
        const char *name;
        AnalogChannel ch;
        float word;
        std::optional<QString> written;
    } cases[] = {
        {"500 hundredths", kPlain, 500, QStringLiteral("5")},
        {"1234 hundredths", kPlain, 1234, QStringLiteral("12.34")},
        {"unrounded, seven digits", channel(0, 3, 0, 1), 100, QStringLiteral("0.3333333")},
        {"scaled up", channel(0, 10, 0, 100), 500, QStringLiteral("50")},
        {"no signal span", channel(5, 5, 0, 1), 300, QStringLiteral("0")},
        {"small value, no exponent", channel(0, 10, 0, 0.0001f), 15, QStringLiteral("0.0000015")},
        {"large value, no exponent", channel(0, 1, 0, 1), 1E+12f, QStringLiteral("10000000000")},
        {"NaN word", kPlain, kNaN, std::nullopt},
        {"infinite word", kPlain, kInf, std::nullopt},
        {"minus infinite word", kPlain, -kInf, std::nullopt},
        {"scaled past single precision", channel(0, 1E-38f, 0, 1E+38f), 500, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(worldInputText(c.ch, c.word), c.written);
    }
}

TEST(AnalogConvert, MetersShowTheScaledSignalInFourPlaces)
{
    checkMeterTable();
    // Values that are not finite must end in the same dashes as a missing number, the third case
    // here.
    EXPECT_EQ(fourPlaces(tenthsOf(kNaN)), QStringLiteral("----"));
    EXPECT_EQ(fourPlaces(tenthsOf(kInf)), QStringLiteral("----"));
    EXPECT_EQ(fourPlaces(std::nullopt), QStringLiteral("----"));
}

TEST(AnalogConvert, SlidersShowTheirPositionAndWriteThousandths)
{
    checkSliderTable();
}

TEST(AnalogConvert, WorldInputWordsAreHundredthsScaledUnrounded)
{
    checkWorldInputs();
}

TEST(AnalogConvert, ValueTextsNeverTakeAnExponentOrTheLocalesSeparator)
{
    // Texts carry at most seven significant digits, so 12345678 comes out as 12345680, with zeros
    // filling the places in front of the point. Negative zero loses its sign.
    const struct {
        float value;
        const char *text;
    } cases[] = {{0, "0"},         {-0.0f, "0"},          {5.7f, "5.7"},          {-0.5f, "-0.5"},
                 {10, "10"},       {0.333f, "0.333"},     {1234567, "1234567"},   {12345678, "12345680"},
                 {1E+10f, "10000000000"}, {1.5E-6f, "0.0000015"}, {-2.25f, "-2.25"}, {0.1f, "0.1"}};
    for (const auto &c : cases)
        EXPECT_EQ(valueText(c.value), QLatin1String(c.text)) << c.text;
}

TEST(AnalogConvert, SliderLimitsAndThousandthsRoundHalfToEven)
{
    // Limits are turned into tenths with the meters' rounding, so 0.25 gives 2 and not 3. A limit
    // whose tenths do not fit 32 bits, such as 3E+9, gives no value instead of a wrapped one.
    EXPECT_EQ(sliderLimit(0.25f), 2);
    EXPECT_EQ(sliderLimit(0.75f), 8);
    EXPECT_EQ(sliderLimit(-0.25f), -2);
    EXPECT_EQ(sliderLimit(999.9f), 9999);
    EXPECT_EQ(sliderLimit(3E+9f), std::nullopt);
    EXPECT_EQ(sliderLimit(kNaN), std::nullopt);
    EXPECT_FLOAT_EQ(toThousandths(0.33333334f), 0.333f);
    EXPECT_FLOAT_EQ(toThousandths(-2.71828f), -2.718f);
    // A thousand times this value is beyond 32 bits, so it has to come back unchanged.
    EXPECT_FLOAT_EQ(toThousandths(1E+10f), 1E+10f);
}

// A locale with a comma as its decimal separator must change no text:
// "5,7" in a tag reads as 5.
class CommaLocale : public ::testing::Test {
protected:
    // The initialiser copies the current default before the body replaces it; read any later, the
    // saved locale would already be the German one.
    CommaLocale() : m_previous(QLocale()) { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // The default locale belongs to the whole process, so without this step later tests in the
    // same program would run with the comma.
    ~CommaLocale() override { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

TEST_F(CommaLocale, TheTablesReadTheSame)
{
    // This guards the test itself: if the default had not changed, the three tables would pass
    // without proving anything about the comma.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    checkMeterTable();
    checkSliderTable();
    checkWorldInputs();
}

} // namespace
} // namespace varnholt
