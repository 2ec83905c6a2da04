/*
 * Checks that number texts are written and read with a decimal point whatever locale the process
 * runs under. The fixture switches the C++, Qt and C locales to comma decimals before the test and
 * puts them back afterwards, since all three are shared by the whole process.
 */
#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

using namespace platform::text;

namespace {

// Under this facet a C++ stream writes 1234.5 as 1.234,5, because "\3" asks for groups of three
// digits.
class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Every global locale the process has is switched to comma decimals; the
// texts must not change.
class CommaDecimalLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The new locale owns the facet and deletes it, so there is no delete here.
        m_previousStd = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
        m_previousQt = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // setlocale returns null and changes nothing when the system lacks the name, hence the
        // second spelling.
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
            std::setlocale(LC_ALL, "de_DE.utf8");
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(m_previousQt);
        std::locale::global(m_previousStd);
    }

private:
    std::locale m_previousStd;
    QLocale m_previousQt;
};

TEST_F(CommaDecimalLocale, NumberTextsKeepThePoint)
{
    // Proves that the switch took hold; without it the checks below could pass under a point
    // locale.
    ASSERT_EQ(QLocale().toString(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(doubleText(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(singleText(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(formatNumber(1234.5, u"#######0.0#######"), QStringLiteral("1234.5"));
    EXPECT_EQ(formatNumber(-0.000123, u"0.00000000e+000"), QStringLiteral("-1.23000000e-004"));
    EXPECT_EQ(readPlainNumber(u"1.5"), 1.5);
    EXPECT_FALSE(readPlainNumber(u"1,5").has_value());
    EXPECT_EQ(Val(u"2.5"), 2.5);
    // The comma ends the number, so 1.000 is read as one, not as a thousand.
    EXPECT_EQ(Val(u"1.000,5"), 1.0);
    EXPECT_EQ(CInt(QStringView(u"2.5")), std::int16_t(2));
}

} // namespace
