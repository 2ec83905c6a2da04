// AVE, STD and SRT over the array walk, and the sort they share.

#include "executorsfixture.h"

#include "simulator/ladder/executors/statistics.h"

#include <cmath>

namespace varnholt::testing {
namespace {

class StatisticsTest : public ExecutorsFixture {
protected:
    void SetUp() override
    {
        array("Temps", "DINT", 4, {"1", "2", "3", "4"});
        array("Eight", "DINT", 8, {"2", "4", "4", "4", "5", "5", "7", "9"});
        array("Big", "DINT", 2, {"16777217", "16777217"});
        array("Small", "SINT", 4, {"1", "2", "3", "4"});
        array("Flags", "BOOL", 2);
        AddToListOfDTs(sim.Tags, "Levels", "INT[4,3]");
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j)
                ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Levels[%1,%2]").arg(i).arg(j),
                                        QString::number(10 * i + j)));
        AddToListOfDTs(sim.Tags, "Lattice", "REAL[2,2,4]");
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                for (int k = 0; k < 4; ++k)
                    ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Lattice[%1,%2,%3]").arg(i).arg(j).arg(k),
                                            QString::number(100 * i + 10 * j + k)));
        tag("D", "DINT", "-9");
        tag("R", "REAL", "-9");
    }
};

// The sum is held as a 32-bit float and divided by Length itself, and the
// average goes to Dest as its 7-digit text.
TEST_F(StatisticsTest, Average)
{
    array("Near", "DINT", 2, {"123456789", "123456791"});
    array("Thirds", "REAL", 3, {"1.5", "2.5", "3.0"});
    array("Codes", "DINT", 3, {"7", "8", "9"});
    // Listed with a leading zero: the fixed subscript is matched as text.
    AddToListOfDTs(sim.Tags, "Odd", "DINT[2,2]");
    for (const char *e : {"Odd[0,1]", "Odd[1,01]"})
        ASSERT_TRUE(AddArrayTag(sim.Tags, e, "6"));
    const struct {
        const char *array, *dim, *length, *dest, *expected;
    } cases[] = {
        {"Temps[0]", "0", "4", "D", "2"},
        {"Temps[0]", "0", "4", "R", "2.5"},
        {"Temps[0]", "0", "6", "R", "1.666667"}, // four found, divided by 6
        {"Temps[0]", "0", "6", "D", "2"},
        {"Temps[2]", "0", "2", "R", "3.5"},
        {"Temps[3]", "0", "3", "R", "1.333333"},
        {"Big[0]", "0", "2", "D", "16777220"}, // 2^24 in 32 bits, written with 7 digits
        {"Near[0]", "0", "2", "D", "123456800"},
        {"Thirds[0]", "0", "3", "R", "2.333333"},
        {"Levels[1,0]", "1", "3", "R", "11"},
        {"Levels[1,0]", "0", "3", "R", "20"},
        {"Lattice[0,1,2]", "2", "2", "R", "12.5"},
        {"Lattice[0, 1, 2]", "2", "2", "R", "12.5"},
        {"Lattice[0 1 2]", "2", "2", "R", "12.5"},
        {"Small[1]", "0", "2", "R", "2.5"},
        {"Odd[0,1]", "0", "2", "R", "3"}, // Odd[1,01] is not in the row of 1
        // Nothing to average: the average of no element is 0.
        {"Temps", "0", "2", "R", "0"},
        {"Tmeps[0]", "0", "2", "R", "0"},
        {"Flags[0]", "0", "2", "R", "0"},
        {"D[0]", "0", "2", "R", "0"},
        {"Temps[9]", "0", "2", "R", "0"},
    };
    for (const auto &c : cases) {
        writeTag(sim, c.dest, "-9");
        EXPECT_TRUE(ExecAVE(sim, c.array, c.dim, c.dest, c.length)) << c.array;
        EXPECT_EQ(read(c.dest), c.expected) << c.array << " " << c.dim << " " << c.length;
    }
    // A Length of 0 or below divides by nothing: Dest keeps its value.
    writeTag(sim, "R", "-9");
    EXPECT_TRUE(ExecAVE(sim, "Temps[0]", "0", "R", "0"));
    EXPECT_TRUE(ExecAVE(sim, "Temps[0]", "0", "R", "-1"));
    EXPECT_EQ(read("R"), "-9");
}

// The sample deviation of the elements reaches Dest as the number it is:
// into a REAL as its nearest 32-bit value.
TEST_F(StatisticsTest, StandardDeviationKeepsEveryDigitOfItsType)
{
    const double a = 123456789, b = 123456791;
    const double mean = (a + b) / 2;
    array("Near", "DINT", 2, {"123456789", "123456791"});
    const auto real = [this] { return sim.Tags.RealValues[resolveEntry(sim.Tags, sim.Tags.RealValues, "R")].Value; };
    EXPECT_TRUE(ExecSTD(sim, "Near[0]", "0", "R", "2"));
    EXPECT_EQ(real(), float(std::sqrt(((a - mean) * (a - mean) + (b - mean) * (b - mean)) / (2 - 1))));
}

TEST_F(StatisticsTest, WalksThatFailLeaveDest)
{
    const struct {
        const char *array, *dim, *length;
    } cases[] = {
        {"Temps[0]", "1", "2"},      {"Levels[1,0]", "2", "2"}, {"Small[250]", "0", "10"},
        {"Small[0]", "0", "-1"},     {"Temps[Pick]", "0", "2"}, {"Temps[0]", "00", "2"},
        {"Temps[0]", "0", "2.5e10"},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(ExecAVE(sim, c.array, c.dim, "D", c.length)) << c.array << " " << c.dim;
        EXPECT_FALSE(ExecSTD(sim, c.array, c.dim, "D", c.length)) << c.array << " " << c.dim;
    }
    // STD needs elements to take its deviation of.
    for (const char *array : {"Temps", "Tmeps[0]", "Flags[0]", "D[0]", "Temps[9]"})
        EXPECT_FALSE(ExecSTD(sim, array, "0", "D", "2")) << array;
    EXPECT_EQ(read("D"), "-9");
}

TEST_F(StatisticsTest, StandardDeviation)
{
    array("Three", "DINT", 3, {"10", "20", "30"});
    array("Two", "DINT", 2, {"1", "2"});
    array("Same", "DINT", 3, {"4", "4", "4"});
    const struct {
        const char *array, *length, *dest, *expected;
    } cases[] = {
        {"Eight[0]", "8", "D", "2"},
        {"Two[0]", "2", "D", "1"},
        {"Three[0]", "3", "R", "10"},
        {"Three[0]", "4", "R", "10"}, // the three elements walked
        {"Same[0]", "3", "R", "0"},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(ExecSTD(sim, c.array, "0", c.dest, c.length)) << c.array;
        EXPECT_EQ(read(c.dest), c.expected) << c.array << " " << c.length;
    }
    EXPECT_FALSE(ExecSTD(sim, "Two[0]", "0", "D", "1"));
    EXPECT_EQ(read("D"), "1");
}

TEST_F(StatisticsTest, StandardDeviationTexts)
{
    // The text handed to the write, as a text tag would keep it.
    array("Two", "DINT", 2, {"1", "2"});
    alias("RD", "R");
    EXPECT_TRUE(ExecSTD(sim, "Eight[0]", "0", "RD", "8"));
    EXPECT_EQ(read("R"), "2.13809");
    EXPECT_TRUE(ExecSTD(sim, "Two[0]", "0", "R", "2"));
    EXPECT_EQ(sim.Tags.RealValues[resolveEntry(sim.Tags, sim.Tags.RealValues, "R")].Value, 0.707106781186548f);
}

TEST_F(StatisticsTest, SortKeepsEqualValuesInOrderAndOtherElements)
{
    array("S", "DINT", 5, {"5", "-3", "2", "9", "-7"});
    EXPECT_TRUE(ExecSRT(sim, "S[0]", "0", "3"));
    EXPECT_EQ(read("S[0]") + " " + read("S[1]") + " " + read("S[2]") + " " + read("S[3]") + " " + read("S[4]"),
              "-3 2 5 9 -7");
    EXPECT_TRUE(ExecSRT(sim, "S[3]", "0", "10")); // past the end: the two found
    EXPECT_EQ(read("S[3]") + " " + read("S[4]"), "-7 9");
    EXPECT_TRUE(ExecSRT(sim, "S[0]", "0", "0"));
    EXPECT_FALSE(ExecSRT(sim, "S[0]", "0", "-1"));
    EXPECT_FALSE(ExecSRT(sim, "S[0]", "1", "2"));
    EXPECT_EQ(read("S[0]"), "-3");

    EXPECT_TRUE(ExecSRT(sim, "Levels[2,0]", "1", "3"));
    EXPECT_TRUE(ExecSRT(sim, "Lattice[1,1,0]", "2", "4"));
    array("Reals", "REAL", 3, {"1.0000001", "1.0000002", "0.5"});
    EXPECT_TRUE(ExecSRT(sim, "Reals[0]", "0", "3"));
    EXPECT_EQ(read("Reals[0]"), "0.5");

    // REALs compare at 7 significant digits: two that agree there are equal
    // and keep their order (each keeps every digit it has); a difference in
    // the seventh digit orders them.
    const auto real = [this](const char *e) {
        return sim.Tags.RealValues[resolveEntry(sim.Tags, sim.Tags.RealValues, e)].Value;
    };
    array("Close", "REAL", 3, {"1.0000002", "1.0000001", "0.9999999"});
    EXPECT_TRUE(ExecSRT(sim, "Close[0]", "0", "3"));
    EXPECT_EQ(real("Close[0]"), 0.9999999f);
    EXPECT_EQ(real("Close[1]"), 1.0000002f);
    EXPECT_EQ(real("Close[2]"), 1.0000001f);
    array("Apart", "REAL", 2, {"1.000002", "1.000001"});
    EXPECT_TRUE(ExecSRT(sim, "Apart[0]", "0", "2"));
    EXPECT_EQ(real("Apart[0]"), 1.000001f);
    EXPECT_EQ(real("Apart[1]"), 1.000002f);

    QStringList list{"10", "9", "100", "9.0", "x"};
    BubbleSortByVal(list);
    EXPECT_EQ(list, QStringList({"x", "9", "9.0", "10", "100"}));
    std::vector<std::pair<double, int>> items{{1.0, 0}, {0.0, 1}, {1.0, 2}, {0.0, 3}};
    bubbleSortBy(items, [](const auto &p) { return p.first; });
    EXPECT_EQ(items, (std::vector<std::pair<double, int>>{{0.0, 1}, {0.0, 3}, {1.0, 0}, {1.0, 2}}));
}

// An operand that names no elements to sort completes and changes nothing;
// one that names elements the walk cannot take fails and changes nothing.
TEST_F(StatisticsTest, SortWithNothingToSortSucceedsAndAFailedWalkChangesNothing)
{
    AddToListOfDTs(sim.Tags, "Tmrs", "TIMER[2]");
    AddToListOfDTs(sim.Tags, "Empty", "DINT[3]"); // declared, no element listed
    const struct {
        const char *array, *dim, *length;
        bool result;
    } cases[] = {
        {"Temps", "0", "4", true},      // no subscript
        {"Temps", "5", "4", true},      // no subscript, whatever the dimension
        {"Flags[0]", "0", "2", true},   // BOOL
        {"Flags[0]", "1", "2", true},   // BOOL: no walk, so no dimension to fail
        {"Tmrs[0]", "0", "2", true},    // TIMER
        {"Nope[0]", "0", "2", true},    // no such tag
        {"D[0]", "0", "2", true},       // a DINT that is no array
        {"Empty[0]", "1", "2", true},   // an array without elements never fails
        {"Temps[9]", "0", "2", true},   // a start past the end: nothing taken
        {"Temps[0]", "1", "2", false},  // a dimension one subscript has not
        {"Temps[0]", "00", "2", false},
        {"Temps[Pick]", "0", "2", false},
        {"Small[250]", "0", "10", false}, // start plus Length past 255
        {"Temps[0]", "0", "-1", false},
        {"Nope[0]", "0", "-1", false},  // a negative Length before anything else
    };
    const auto state = [this] {
        QStringList v;
        for (const char *e : {"Temps[0]", "Temps[1]", "Temps[2]", "Temps[3]", "Small[0]", "Small[3]", "D"})
            v << read(e);
        return v.join(' ');
    };
    writeTag(sim, "Temps[0]", "4");
    writeTag(sim, "Temps[3]", "1");
    const QString before = state();
    for (const auto &c : cases) {
        EXPECT_EQ(ExecSRT(sim, c.array, c.dim, c.length), c.result) << c.array << " " << c.dim << " " << c.length;
        EXPECT_EQ(state(), before) << c.array << " " << c.dim << " " << c.length;
    }
}

// SRT puts the sorted values into the elements' own entries of the value
// list and touches nothing else: no store of a tag outside the run, so an
// SRT run with no tag database still sorts; an alias of an element reads
// the value its base now holds.
TEST_F(StatisticsTest, SortChangesOnlyTheSelectedEntries)
{
    array("S", "DINT", 3, {"5", "1", "3"});
    array("F", "REAL", 2, {"2.5", "-1.25"});
    alias("Mirror", "S[0]");
    sim.ScanningIsOn = false;
    const auto entry = [this](const auto &list, const char *name) { return list[resolveEntry(sim.Tags, list, name)].Value; };
    const auto dintsBefore = sim.Tags.DintValues.version();
    EXPECT_TRUE(ExecSRT(sim, "S[0]", "0", "3"));
    EXPECT_TRUE(ExecSRT(sim, "F[0]", "0", "2"));
    EXPECT_EQ(entry(sim.Tags.DintValues, "S[0]"), 1);
    EXPECT_EQ(entry(sim.Tags.DintValues, "S[1]"), 3);
    EXPECT_EQ(entry(sim.Tags.DintValues, "S[2]"), 5);
    EXPECT_EQ(entry(sim.Tags.RealValues, "F[0]"), -1.25f);
    EXPECT_EQ(entry(sim.Tags.RealValues, "F[1]"), 2.5f);
    EXPECT_EQ(sim.Tags.DintValues.version(), dintsBefore); // no entry added or moved
    sim.ScanningIsOn = true;
    EXPECT_EQ(read("Mirror"), "1");
}

} // namespace
} // namespace varnholt::testing
