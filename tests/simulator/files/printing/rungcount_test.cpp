// The stored rung count of a routine: found under its own program or
// instruction only, and only when it is a whole number.

#include "printfixture.h"

#include "simulator/files/printing/rungcount.h"

using namespace printtest;

// Sets up two programs that share a routine name, plus routines named after instructions, and asks
// RungCount4Rout for each pair of owner and routine.
TEST_F(PrintFixture, RungCountOfARoutineByItsExactOwner)
{
    program(QStringLiteral("Fill"), QStringLiteral("Main"));
    // Each ";" is one rung, so the length of the list is the count expected below.
    routine(QStringLiteral("Main"), {QStringLiteral(";"), QStringLiteral(";")});
    routine(QStringLiteral("MyAOI_Init"), {QStringLiteral(";")});
    program(QStringLiteral("Drain"), QStringLiteral("Main"));
    routine(QStringLiteral("Main"), {QStringLiteral(";"), QStringLiteral(";"), QStringLiteral(";")});
    routine(QStringLiteral("AOI_Valve_Logic"), {QStringLiteral(";"), QStringLiteral(";"), QStringLiteral(";"), QStringLiteral(";")});
    routine(QStringLiteral("AOI_Valve_B_Logic"), {QStringLiteral(";")});
    routine(QStringLiteral("Broken"), {QStringLiteral(";")});
    // The count is stored as text, and "12a" must give no value rather than 12.
    for (ProgRow &row : sim.ProgData)
        if (row[progfield::RoutName] == u"Broken")
            row[progfield::RungCount] = QStringLiteral("12a");

    // "AOI_Valve_B_Logic" belongs to Valve_B and must not answer for Valve, which has four rungs.
    // "MyAOI_Init" has the letters AOI inside its name only and stays a routine of Fill.
    const struct {
        const char *owner;
        const char *routine;
        std::optional<int> count;
    } cases[] = {
        {"Fill", "Main", 2},
        {"Drain", "Main", 3},
        {"Fill", "MyAOI_Init", 1},
        {"Drain", "MyAOI_Init", std::nullopt},
        {"Valve", "Logic", 4},
        {"Valve_B", "Logic", 1},
        {"Drain", "Broken", std::nullopt},
        {"Fill", "Missing", std::nullopt},
        {"", "Main", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RungCount4Rout(sim.ProgData, QString::fromLatin1(c.owner), QString::fromLatin1(c.routine)), c.count)
            << c.owner << '/' << c.routine;
}
