/*
 * Counts the members of built-in structures, instructions and data types through small tables
 * filled in memory, then queried by type name. Names match by letter case, so "timer" and "valve"
 * count 0. A data type is a header row followed by its member rows, so its count ends at the next
 * header or at the end of the table.
 */
#include "simulator/tags/typetables/membercounts.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

AOIParRow par(const char *aoi, const char *name, const char *usage, const char *visible = "false")
{
    AOIParRow r{};
    r[parfield::Owner] = QString::fromLatin1(aoi);
    r[parfield::Name] = QString::fromLatin1(name);
    r[parfield::Usage] = QString::fromLatin1(usage);
    r[parfield::Visible] = QString::fromLatin1(visible);
    return r;
}

// A header fills Name and leaves MemberName empty, and member() does the reverse; the filled field
// tells the two kinds of row apart.
UDTRow header(const char *name)
{
    UDTRow r{};
    r[udtfield::Name] = QString::fromLatin1(name);
    return r;
}

UDTRow member(const char *name)
{
    UDTRow r{};
    r[udtfield::MemberName] = QString::fromLatin1(name);
    r[udtfield::DataType] = QStringLiteral("DINT");
    return r;
}

TEST(MemberCounts, BuiltInsInstructionsAndDataTypes)
{
    TypeTables t;
    AOIDefnRow valve{}, twin{};
    valve[defnfield::Name] = QStringLiteral("Valve");
    twin[defnfield::Name] = QStringLiteral("Twin");
    t.AOIDefns.appendRows({valve, twin});
    // Twin's row stands between Valve's rows: a count that stopped at the first other owner would
    // find 3 members of Valve, not 4.
    t.AOIPars.appendRows({par("Valve", "EnableIn", "Input"), par("Valve", "EnableOut", "Output"),
                          par("Valve", "Open", "Input", "true"), par("Twin", "EnableIn", "Input"),
                          par("Valve", "Close", "Input", "true"), par("Valve", "Ref", "InOut", "true")});
    t.UDTData.appendRows({header("Pos"), member("X"), member("Y"), member("Z"), header("Twin"), member("A"),
                          header("Bare"), header("Last"), member("L1"), member("L2")});
    const struct {
        const char *type;
        std::size_t count;
    } cases[] = {
        {"TIMER", 5},  {"COUNTER", 7}, {"CONTROL", 10}, {"timer", 0},
        {"Valve", 4}, // EnableIn, EnableOut and two Input parameters; the InOut is no member
        {"Twin", 1},  // the instruction wins over the data type of the same name
        {"Pos", 3},    {"Bare", 0},    {"Last", 2},     {"Unknown", 0}, {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MemberCount(t, QString::fromLatin1(c.type)), c.count) << c.type;
    // Open, Close and Ref are visible. The InOut parameter counts here although MemberCount leaves
    // it out.
    EXPECT_EQ(CountVisiblePars(t, QStringLiteral("Valve")), 3u);
    EXPECT_EQ(CountVisiblePars(t, QStringLiteral("valve")), 0u);

    // A type without members as the table's last row.
    t.UDTData.appendRows({header("Tail")});
    EXPECT_EQ(CountUDTMemberRows(t, QStringLiteral("Tail")), 0u);
}

} // namespace
