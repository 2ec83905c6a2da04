#include "simulator/tags/valuetext/rangetests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varnholt;

namespace {

TEST(ValueRangeTests, Table)
{
    const struct {
        const char *text;
        bool isBool, isSint, isInt, isDint, isReal;
    } cases[] = {
        {"0", true, true, true, true, true},
        {"1", true, true, true, true, true},
        {"1.0", false, true, true, true, true},
        {" 1", false, true, true, true, true},
        {"true", false, false, false, false, false},
        {"", false, false, false, false, false},
        {"abc", false, false, false, false, false},
        {"12abc", false, false, false, false, false},
        {"127", false, true, true, true, true},
        {"128", false, false, true, true, true},
        {"-128", false, true, true, true, true},
        {"-129", false, false, true, true, true},
        {"12.5", false, true, true, true, true},
        {"32767", false, false, true, true, true},
        {"32768", false, false, true, true, true},
        {"65536", false, false, true, true, true},
        {"65537", false, false, false, true, true},
        {"-32768", false, false, true, true, true},
        {"-32769", false, false, false, true, true},
        {"2147483647", false, false, false, true, true},
        {"4294967296", false, false, false, true, true},
        {"4294967296.5", false, false, false, false, true},
        {"-2147483648", false, false, false, true, true},
        {"-2147483648.5", false, false, false, false, true},
        {"1E-46", false, true, true, true, false},
        {"-0", false, true, true, true, true},
        {"1.401298e-45", false, true, true, true, true},
        {"3.402823466E+38", false, false, false, false, true},
        {"3.5E+38", false, false, false, false, false},
        {"-3.402823E+38", false, false, false, false, true},
        {"-3.4028234E+38", false, false, false, false, true},
        {"3.4028235E+38", false, false, false, false, true},
        {"-3.4028235E+38", false, false, false, false, true},
        {"3.4028236E+38", false, false, false, false, false},
        {"1E-45", false, true, true, true, true},
        {"1,5", false, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(IsItBool(t), c.isBool);
        EXPECT_EQ(IsItSint(t), c.isSint);
        EXPECT_EQ(IsItInt(t), c.isInt);
        EXPECT_EQ(IsItDint(t), c.isDint);
        EXPECT_EQ(IsItReal(t), c.isReal);
    }
}

TEST(CheckSize, Table)
{
    const struct {
        const char *name;
        float value;
        const char *type;
        bool fits;
    } cases[] = {
        {"SINT max", 127, "SINT", true},
        {"SINT above", 128, "SINT", false},
        {"SINT min", -128, "SINT", true},
        {"SINT fraction", 3.5f, "SINT", true},
        {"INT max", 32767, "INT", true},
        {"INT above", 32768, "INT", false},
        {"INT min", -32768, "INT", true},
        {"DINT nearest single to 2^31", 2147483648.0f, "DINT", false},
        {"DINT single below", 2147483520.0f, "DINT", true},
        {"DINT min", -2147483648.0f, "DINT", true},
        {"BOOL one", 1, "BOOL", true},
        {"BOOL minus one", -1, "BOOL", true},
        {"BOOL zero", 0, "BOOL", true},
        {"BOOL half", 0.5f, "BOOL", false},
        {"BOOL two", 2, "BOOL", false},
        {"largest single", 3.4028235e38f, "REAL", false},
        {"single limit", 3.402823e38f, "REAL", true},
        {"negative single limit", -3.402823e38f, "REAL", true},
        {"below single limit", 3.4e38f, "REAL", true},
        {"denormal", 1e-45f, "REAL", true},
        {"lower case type", 1000, "sint", true},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), "REAL", false},
        {"infinity", std::numeric_limits<float>::infinity(), "REAL", false},
        {"negative infinity", -std::numeric_limits<float>::infinity(), "DINT", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckSize(c.value, QString::fromUtf8(c.type)), c.fits);
    }
}

} // namespace
