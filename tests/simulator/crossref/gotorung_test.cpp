// The Go To dialog's readings: rung texts to rungs or a message, and the
// row a typed name selects, an exact name before a longer one.

#include "simulator/crossref/gotorung.h"

#include <gtest/gtest.h>

namespace varnholt::crossref {
namespace {

TEST(GoToRung, WholeNumbersUpToTheLastRungMinusOneOrEnd)
{
    const struct {
        const char *text;
        std::optional<int> rung;
    } cases[] = {{"12", 12}, {" End ", 40}, {"end", 40}, {"-1", 40}, {"0", 0}, {"40", 40}, {"abc", std::nullopt},
                 {"2.5", std::nullopt}, {"99999", std::nullopt}, {"41", std::nullopt}, {"", std::nullopt},
                 {"-2", std::nullopt}, {"99999999999", std::nullopt}};
    for (const auto &c : cases) {
        const RungEntry e = goToRung(QString::fromLatin1(c.text), 40);
        EXPECT_EQ(e.rung, c.rung) << '"' << c.text << '"';
        EXPECT_EQ(e.message.isEmpty(), c.rung.has_value()) << c.text;
    }
    EXPECT_EQ(goToRung(QStringLiteral("abc"), 40).message, "Enter a rung number from 0 to 40 or the word 'End'.");
}

TEST(GoToRung, AnExactNameComesBeforeAPrefix)
{
    const QStringList rows{" Pump1", "Pump ", "Tank"};
    EXPECT_EQ(prefixMatch(rows, QStringLiteral("pump")), 1);
    EXPECT_EQ(prefixMatch(rows, QStringLiteral("pu")), 0);
    EXPECT_EQ(prefixMatch(rows, QStringLiteral("ta")), 2);
    EXPECT_EQ(prefixMatch(rows, QStringLiteral("Valve")), -1);
    EXPECT_EQ(prefixMatch(rows, QString()), 0);
    EXPECT_EQ(prefixMatch({}, QString()), -1);
}

} // namespace
} // namespace varnholt::crossref
