#include "simulator/tags/valuetext/l5xformat.h"
#include "simulator/tags/valuetext/rsltimebase.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using namespace varnholt;

namespace {

TEST(RslTimeBase, FactorIsMillisecondsPerTick)
{
    const struct {
        const char *timeBase;
        int factor;
    } cases[] = {
        {"1", 1000}, {"1.0", 1000}, {"0.1", 100}, {".1", 100}, {"0.10", 100}, {"0.01", 10},
        {"0.001", 1}, {"0.5", 100}, {"", 100}, {"abc", 100}, {" 1 ", 1000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.timeBase);
        EXPECT_EQ(rslTimeBaseFactor(QString::fromUtf8(c.timeBase)), c.factor);
    }
}

TEST(RslTimeBase, PresetInMillisecondsStaysInRange)
{
    const struct {
        const char *name;
        const char *preset;
        int factor;
        std::optional<std::int32_t> ms;
    } cases[] = {
        {"hundredths, the old -15536", "5000", 10, 50000},
        {"tenths", "100", 100, 10000},
        {"thousandths", "100", 1, 100},
        {"seconds", "5", 1000, 5000},
        {"fraction scaled, not padded", "1.5", 100, 150},
        {"half tick to even", "2.5", 1, 2},
        {"empty is zero", "", 100, 0},
        {"clamped high", "99999999", 1000, 2147483647},
        {"clamped low", "-99999999", 1000, -2147483647 - 1},
        {"address", "N7:0", 10, std::nullopt},
        {"not entered", "?", 10, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rslTimerPresetMs(QString::fromUtf8(c.preset), c.factor), c.ms);
    }
}

TEST(RslTimeBase, PresetOfATimerInstructionByOperandCount)
{
    const struct {
        const char *token;
        std::optional<std::int32_t> ms;
    } cases[] = {
        {"TON,T4:0,0.01,100,0", 1000},
        {"TON,T4:1,0.1,100,0", 10000},
        {"TON,T4:2,0.001,100,0", 100},
        {"TON,T4:3,1,5,0", 5000},
        {"TON,T4:4,1.0,5,0", 5000},
        {"TON,T4:5,30,0", 3000},
        {"TON,T4:6", 0},
        {"TON,T4:0,0.01,5000,0", 50000},
        {"TON,T4:0,0.1,1.5,0", 150},
        {"TON,T4:0,0.01,N7:0,0", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.token);
        const QStringList parts = QString::fromUtf8(c.token).split(u',');
        const qsizetype commas = parts.size() - 2;
        EXPECT_EQ(rslTimerPresetMs(parts.value(2), parts.value(3), commas), c.ms);
    }
}

TEST(RslAddress, FileAddressesBecomeTagTexts)
{
    const struct {
        const char *operand;
        const char *tag;
    } cases[] = {
        {"T4:3", "T4[3]"},       {"#C5:07", "C5[7]"},     {"R6:1", "R6[1]"},
        {"T4:3.ACC", "T4[3].ACC"}, {"T4:3/DN", "T4[3].DN"}, {"B3:2/05", "B3[2].5"},
        {"N7", "N7"},            {"1000", "1000"},        {"Local:1:I.Data", "Local:1:I.Data"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.operand);
        const auto r = rslAddressToTagText(QString::fromUtf8(c.operand));
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.text, QString::fromUtf8(c.tag));
    }
    EXPECT_EQ(rslAddressToTagText(QStringLiteral("C5:#2")).error, L5XFormatError::HashAfterColon);
}

} // namespace
