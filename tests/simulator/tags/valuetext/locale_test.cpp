#include "simulator/tags/valuetext/l5xformat.h"
#include "simulator/tags/valuetext/rangetests.h"
#include "simulator/tags/valuetext/showvalue.h"
#include "simulator/tags/valuetext/showvalue2.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

namespace {

class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(ValueTextUnderCommaLocale, TextsAreUnchanged)
{
    const std::locale previousStd = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const QLocale previousQt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8");

    QString style = QStringLiteral("Float");
    QString type = QStringLiteral("REAL");
    EXPECT_EQ(varnholt::ShowValue2(QStringLiteral("1234.5"), style, type), QStringLiteral("1234.5"));
    style = QStringLiteral("Decimal");
    EXPECT_EQ(varnholt::ShowValue2(QStringLiteral("1,5"), style, type), QStringLiteral("0"));
    EXPECT_EQ(varnholt::ShowValue(QStringLiteral("0.000123"), QStringLiteral("Exponential"), type).text,
              QStringLiteral("1.23000000e-004"));
    EXPECT_EQ(varnholt::ShowValue(QStringLiteral("1,5"), QStringLiteral("Decimal"), type).text, QStringLiteral("?"));
    EXPECT_EQ(varnholt::L5XFormat(QStringLiteral("TON,T4:0,0.1,1.5,0")).text, QStringLiteral("TON,T4[0],150"));
    EXPECT_TRUE(varnholt::IsItReal(QStringLiteral("2.5")));

    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previousQt);
    std::locale::global(previousStd);
}

} // namespace
