/*
 * Checks the lookups that answer for one path, without building a grid. value() and style() select
 * a context in the simulator and then call GetValue or GetStyle with the shared session and a fake
 * value source, which serves texts from its live table and records each path asked for. The last
 * two tests need no simulator: they cover the search for an instruction by name and the tests that
 * tell an operand from a tag path.
 */
#include "monitorfixture.h"

#include "simulator/aoi/monitor/aoiindex.h"
#include "simulator/aoi/monitor/boundoperand.h"
#include "simulator/aoi/monitor/monitorsession.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using monitorfixture::Context;

namespace {

class LookupTest : public ::testing::Test {
protected:
    LookupTest() : values(sim)
    {
        monitorfixture::fillMixer(sim);
        session.NameComingIn = QStringLiteral("Mixer");
        // No grid fill runs here to set the index, so it is set by hand to Mixer's record.
        session.AOIIndex = 1;
        // Differs from the 2000 in Mix1's own record, so the result shows which source was read.
        values.live[QStringLiteral("Mix1.Speed")] = QStringLiteral("77");
        values.live[QStringLiteral("C5.ACC")] = QStringLiteral("12");
        values.live[QStringLiteral("C5")] = QStringLiteral("0");
    }
    QString value(Context c, const char *path)
    {
        monitorfixture::select(sim, c);
        return GetValue(sim, session, values, QString::fromLatin1(path));
    }
    QString style(Context c, const char *path)
    {
        monitorfixture::select(sim, c);
        return GetStyle(sim, session, values, QString::fromLatin1(path));
    }

    // Declared before values, whose constructor takes it.
    Simulator sim;
    monitorfixture::FakeValues values;
    MonitorSession session;
};

TEST_F(LookupTest, ValueByContext)
{
    struct Row {
        Context context;
        const char *path;
        const char *shown;
    };
    const Row rows[] = {
        {Context::Definition, "Speed", "16#0000_05DC"},
        {Context::Definition, " Speed ", "16#0000_05DC"},
        {Context::Definition, "speed", ""},
        {Context::Definition, "Cnt.ACC", "??"},
        {Context::Definition, "Tmr[1]", "0"},
        {Context::Definition, "Tmr[1].PRE", "200"},
        {Context::Definition, "Tmr[0].ACC", "7"}, // the local tag's radix and type, not ACC's Hex
        {Context::Definition, "Tmr[5].PRE", ""},
        {Context::Definition, "Rec.Level", "2.5"},
        {Context::Definition, "Rec.Alarm", "1"},
        {Context::Definition, "Nothing", ""},
        // Live values of the instance; the InOut through its argument.
        {Context::Mix1, "Speed", "16#0000_004D"},
        {Context::Mix1, "Cnt.ACC", "12"},
        {Context::Mix1, "Cnt", "0"},
        // A local tag, its elements and members: the definition's value in
        // every context, not the instance's own record (Acc 42, Rec.Level
        // 7.25 in Mix1; Acc -3 in Mixes[2]).
        {Context::Mix1, "Acc", "0"},
        {Context::Mix1, "Rec.Level", "2.5"},
        {Context::Mix1, "Tmr[1].PRE", "200"},
        {Context::Mixes2, "Acc", "0"},
        {Context::Mixes2, "Tmr[0].ACC", "7"},
        // Nothing bound: "??".
        {Context::Mixes2, "Cnt.ACC", "??"},
    };
    // All rows run on one fixture, so a lookup that changed the tables would disturb the rows
    // after it.
    for (const Row &r : rows)
        EXPECT_EQ(value(r.context, r.path), QString::fromLatin1(r.shown)) << int(r.context) << ' ' << r.path;
    // The instance's own records are left as the scan keeps them.
    EXPECT_EQ(sim.AOIInstanceTags[1][aoitagfield::Value], QStringLiteral("42"));
    EXPECT_EQ(sim.AOIInstanceTags[4][aoitagfield::Value], QStringLiteral("7.25"));
}

TEST_F(LookupTest, InOutPathsKeepElementsAndMembers)
{
    // Cnts, an InOut COUNTER[5], bound to the array tag Counts.
    sim.Types.AOIPars.insert(sim.Types.AOIPars.end() - 1,
                             monitorfixture::par(QStringLiteral("Cnts"), QStringLiteral("COUNTER"), QStringLiteral("InOut"),
                                                 QString(), QString(), QStringLiteral("5")));
    sim.AOIProps.push_back(monitorfixture::prop(QStringLiteral("Mix1"), QStringLiteral("Cnts"), QStringLiteral("COUNTER"),
                                                QStringLiteral("InOut"), QStringLiteral("Counts")));
    // Refers to the record inside the simulator, so the assignments below change the binding
    // itself. Do not add to AOIProps while it is in use, as growth may move the records.
    AOIParRow &prop = sim.AOIProps.back();
    values.live[QStringLiteral("Counts[3].ACC")] = QStringLiteral("9");
    // Only the parameter's name is replaced by the argument: Cnts[3].ACC is asked for as
    // Counts[3].ACC.
    EXPECT_EQ(value(Context::Mix1, "Cnts[3].ACC"), QStringLiteral("9"));
    ASSERT_FALSE(values.asked.empty());
    EXPECT_EQ(values.asked.back(), QStringLiteral("Counts[3].ACC"));
    // A literal argument is never looked up.
    prop[propfield::Value] = QStringLiteral("5");
    // Emptied so that the check below can show that no request was made at all.
    values.asked.clear();
    EXPECT_EQ(value(Context::Mix1, "Cnts[3].ACC"), QStringLiteral("??"));
    EXPECT_TRUE(values.asked.empty());
    // Any other argument goes to the value access as it stands: a radix
    // literal reads as its number.
    prop[propfield::Value] = QStringLiteral("16#FF");
    values.live[QStringLiteral("16#FF")] = QStringLiteral("255");
    EXPECT_EQ(value(Context::Mix1, "Cnts"), QStringLiteral("255"));
    ASSERT_FALSE(values.asked.empty());
    EXPECT_EQ(values.asked.back(), QStringLiteral("16#FF"));
}

TEST_F(LookupTest, StyleByContext)
{
    EXPECT_EQ(style(Context::Definition, "Speed"), QStringLiteral("Hex"));
    // Members of a local tag take the style of the tag, not one of their own, whereas Rec.Level
    // below does have its own.
    EXPECT_EQ(style(Context::Definition, "Tmr[0].ACC"), QString()) << "Tmr's own radix";
    EXPECT_EQ(style(Context::Definition, "Tmr[0]"), QString());
    EXPECT_EQ(style(Context::Definition, "Rec.Level"), QStringLiteral("Float"));
    EXPECT_EQ(style(Context::Definition, "Nothing"), QString());
    // Record 5 is Mix1's Cnt. The member ACC takes its style from this binding record.
    sim.AOIProps[5][propfield::Radix] = QStringLiteral("Octal");
    EXPECT_EQ(style(Context::Mix1, "Cnt.ACC"), QStringLiteral("Octal"));
    // No instance record of the InOut: no style.
    for (auto &p : sim.AOIProps)
        if (p[propfield::Instance] == u"Mixes[2]")
            p[propfield::Instance] = QStringLiteral("Gone");
    // Renaming the instance hides its records from the search and leaves the positions of the
    // others unchanged.
    EXPECT_EQ(style(Context::Mixes2, "Cnt.ACC"), QString());
}

TEST(AOIIndexOf, FindsTheFirstExactName)
{
    TypeTables t;
    EXPECT_EQ(AOIIndexOf(t, QStringLiteral("Mixer")), 0);
    AOIDefnRow empty{};
    AOIDefnRow mixer{};
    mixer[defnfield::Name] = QStringLiteral("Mixer");
    t.AOIDefns.push_back(empty);
    t.AOIDefns.push_back(mixer);
    t.AOIDefns.push_back(mixer);
    // Index 0 stands for not found, and an empty name gives it even though a record with an empty
    // name is in the table.
    EXPECT_EQ(AOIIndexOf(t, QString()), 0);
    EXPECT_EQ(AOIIndexOf(t, QStringLiteral("Mixer")), 2);
    // The name must match in case and in length; a trailing blank is not trimmed here, unlike the
    // blanks around a path in GetValue.
    EXPECT_EQ(AOIIndexOf(t, QStringLiteral("mixer")), 0);
    EXPECT_EQ(AOIIndexOf(t, QStringLiteral("Mixer ")), 0);
}

TEST(BoundOperand, OnlyTagPathsAreLookedUp)
{
    struct Row {
        const char *text;
        bool holds;
        bool path;
    };
    // Unentered marks and plain decimal numbers hold no operand. Other text does, but it is a path
    // only if it is formed like one: a blank is accepted after a subscript's comma but not inside
    // a name, four subscripts are too many, and a name cannot start with a digit. "<not
    // specified>" counts as an operand, so pass the record's own text and not what the grid's
    // binding cell shows.
    const Row rows[] = {
        {"C5", true, true},           {"Tank1.Level", true, true},   {"Arr[1,2]", true, true},
        {"Arr[1, 2].ACC.3", true, true}, {"Local:2:O.Data.0", true, true}, {"Cnt(C)", true, true},
        {"?", false, false},          {"??", false, false},          {"", false, false},
        {"12", false, false},         {"-1.5", false, false},        {"0)OTE(Local:2:O.Data.0", true, false},
        {"A B", true, false},         {"Arr[1,2,3,4]", true, false}, {"3Tank", true, false},
        {"<not specified>", true, false},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(holdsOperand(QString::fromLatin1(r.text)), r.holds) << r.text;
        EXPECT_EQ(isTagPathOperand(QString::fromLatin1(r.text)), r.path) << r.text;
    }
}

} // namespace
