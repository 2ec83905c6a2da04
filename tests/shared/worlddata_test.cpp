#include "shared/worlddata.h"

#include <gtest/gtest.h>

namespace {

TEST(WorldDataFile, TheProjectPathWithTheWorldsDigits)
{
    struct Case {
        const char *project;
        const char *digits;
        const char *expected;
    };
    const Case cases[] = {
        {"/home/s/Labs/Lab1.V5X", "014", "/home/s/Labs/Lab1.014"},
        {"/home/s/Labs/Lab1.RSL", "002", "/home/s/Labs/Lab1.002"},
        // Only the last dot counts, and letters or signs outside a plain
        // name stay: the log stands beside the project whatever its folder.
        {"/home/s/Labs/Lab.3.V5X", "013", "/home/s/Labs/Lab.3.013"},
        {"/home/s/my.labs/Pump_2.V5X", "003", "/home/s/my.labs/Pump_2.003"},
        {"/home/s/Kurse/Übung (2).V5X", "013", "/home/s/Kurse/Übung (2).013"},
        // No three-letter extension: no data file to look for.
        {"/home/s/Labs/Lab1", "014", ""},
        {"/home/s/Lab.s/Lab1", "014", ""},
        {"/home/s/Labs/Lab1.V5", "014", ""},
        {"", "013", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shared::worldDataFile(QString::fromUtf8(c.project), QString::fromLatin1(c.digits)),
                  QString::fromUtf8(c.expected))
            << c.project;
}

} // namespace
