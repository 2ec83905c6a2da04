/*
 * Checks the two trend tables in sim.COTree: ListofTrends, whose rows pair a trend name with a pen
 * tag, and TrendData, whose records hold a trend's pens in numbered slots. Tests change them
 * through TrendTables and then read the raw rows back. Listing a pen and storing it in the record
 * are separate calls, so a complete pen needs appendRecord, AddToList and AddPenToTrendData.
 * LoadProps then turns a record into view settings, and the remaining tests cover the text rules
 * for colours, names, log paths and periods.
 */
#include "simulator/process/trends/trendtables.h"

#include "simulator/state/simulator.h"
#include "simulator/process/trends/viewsettings.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
namespace pf = trendfield::pen;

namespace {

class Tables : public ::testing::Test {
protected:
    // Must stay declared before tables, which is constructed from it; members are initialised in
    // declaration order.
    Simulator sim;
    TrendTables tables{sim};
    testsupport::ScriptedDialogs dialogs;

    QStringList list() const
    {
        QStringList rows;
        // Starts at 1 because row 0 is no trend; the tests also empty a table by resizing it to
        // one row, not to zero.
        for (std::size_t i = 1; i < sim.COTree.ListofTrends.size(); ++i)
            rows << sim.COTree.ListofTrends[i][1] + u':' + sim.COTree.ListofTrends[i][2];
        return rows;
    }
    QString field(const QString &trend, int slot, std::size_t k) const
    {
        // penTag(slot) is where a slot starts in the record and k is the offset inside it. A
        // missing record gives "(none)", so it can't be mistaken for a field that exists but is
        // empty.
        const TrendRow *rec = tables.record(trend);
        return rec ? (*rec)[trendfield::penTag(slot) + k] : QStringLiteral("(none)");
    }
    void addPens(const QString &trend, int n)
    {
        // Tags run from P\t0 to P\t(n-1). The trend needs its record first, or AddPenToTrendData
        // returns false and the helper itself reports the failure.
        for (int i = 0; i < n; ++i) {
            const QString tag = QStringLiteral("P\\t%1").arg(i);
            EXPECT_NE(tables.AddToList(tag, trend), PenListing::Full);
            EXPECT_TRUE(tables.AddPenToTrendData(tag, trend));
        }
    }
};

TEST_F(Tables, AddToListPlaceholderIsMadeOnceThenFilled)
{
    // An empty tag lists the trend with no pen. The first real tag is written into that same row,
    // which is why three calls leave the single row "T1:P\a".
    EXPECT_EQ(tables.AddToList(QString(), QStringLiteral("T1")), PenListing::Added);
    EXPECT_EQ(tables.AddToList(QString(), QStringLiteral("T1")), PenListing::AlreadyListed);
    EXPECT_EQ(tables.AddToList(QStringLiteral("P\\a"), QStringLiteral("T1")), PenListing::FilledPlaceholder);
    EXPECT_EQ(list(), QStringList({"T1:P\\a"}));
    EXPECT_EQ(tables.AddToList(QStringLiteral("P\\a"), QStringLiteral("  ")), PenListing::BlankTrend);
}

TEST_F(Tables, AddToListTagsIgnoreCaseTrendNamesAreExact)
{
    EXPECT_EQ(tables.AddToList(QStringLiteral("P\\Tank"), QStringLiteral("a")), PenListing::Added);
    EXPECT_EQ(tables.AddToList(QStringLiteral("p\\TANK"), QStringLiteral("a")), PenListing::AlreadyListed);
    // "A" is another trend: the same tag is its own pen there.
    EXPECT_EQ(tables.AddToList(QStringLiteral("P\\Tank"), QStringLiteral("A")), PenListing::Added);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(Tables, NinthPenIsRefusedPerTrendNotPerSpelling)
{
    sim.COTree.TrendData.push_back(TrendRow{});
    sim.COTree.TrendData.back()[trendfield::Name] = QStringLiteral("a");
    sim.COTree.TrendData.push_back(TrendRow{});
    sim.COTree.TrendData.back()[trendfield::Name] = QStringLiteral("A");
    addPens(QStringLiteral("a"), 8);
    // Eight pens of "a" leave "A" free to have its own.
    addPens(QStringLiteral("A"), 1);
    // The expected box is scripted before the ninth AddToList, the call that raises it.
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Only 8 tags can be trended at a time."), MsgButtons::OK,
                      MsgIcon::Exclamation, MsgAnswer::OK);
    // A copy of the whole table, so the comparison below proves that a refused pen neither adds a
    // row nor alters one.
    const auto before = sim.COTree.ListofTrends;
    EXPECT_EQ(tables.AddToList(QStringLiteral("P\\ninth"), QStringLiteral("a")), PenListing::Full);
    EXPECT_EQ(sim.COTree.ListofTrends, before);
}

TEST_F(Tables, SortKeepsAddingOrderOfNamesEqualInUpperCase)
{
    (void)tables.AddToList(QStringLiteral("x"), QStringLiteral("b"));
    (void)tables.AddToList(QStringLiteral("x"), QStringLiteral("A"));
    (void)tables.AddToList(QStringLiteral("x"), QStringLiteral("a"));
    // "A" and "a" compare as equal, so only their adding order decides between them; a sort that
    // isn't stable could swap the two rows.
    EXPECT_EQ(list(), QStringList({"A:x", "a:x", "b:x"}));
}

TEST_F(Tables, NewPensTakeTheirSlotColourAndDefaults)
{
    tables.appendRecord(QStringLiteral("T"));
    addPens(QStringLiteral("T"), 8);
    // The slot picks the colour, which is kept as decimal text like the other fields.
    EXPECT_EQ(field("T", 4, pf::Color), "16777215");
    EXPECT_EQ(field("T", 7, pf::Color), "3307620");
    EXPECT_EQ(field("T", 0, pf::Max), "100.0");
    EXPECT_EQ(field("T", 0, pf::Type), ""); // left for the pens grid's default
    // A tag already a pen, a full trend, a trend without record: nothing.
    EXPECT_FALSE(tables.AddPenToTrendData(QStringLiteral("P\\t0"), QStringLiteral("T")));
    EXPECT_FALSE(tables.AddPenToTrendData(QStringLiteral("P\\new"), QStringLiteral("T")));
    EXPECT_FALSE(tables.AddPenToTrendData(QStringLiteral("P\\new"), QStringLiteral("none")));
    // Row 0 and "T" only: the failed call for "none" must not create a record on the way.
    EXPECT_EQ(sim.COTree.TrendData.size(), 2u);
}

TEST_F(Tables, DeletePenKeepsSlotsGaplessAndTheTrendListed)
{
    struct Case {
        const char *name;
        int pens;
        const char *deleted;
        QStringList slotsAfter;
        QStringList listAfter;
    };
    // Deleting the only pen leaves the row "T:" with an empty tag, so the trend stays listed with
    // no pens.
    const Case cases[] = {
        {"first", 3, "P\\t0", {"P\\t1", "P\\t2", ""}, {"T:P\\t1", "T:P\\t2"}},
        {"middle", 3, "P\\t1", {"P\\t0", "P\\t2", ""}, {"T:P\\t0", "T:P\\t2"}},
        {"last", 3, "P\\t2", {"P\\t0", "P\\t1", ""}, {"T:P\\t0", "T:P\\t1"}},
        {"only", 1, "P\\t0", {"", "", ""}, {"T:"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty tables; without the two resizes the pens of the case before
        // would still be there.
        sim.COTree.TrendData.resize(1);
        sim.COTree.ListofTrends.resize(1);
        tables.appendRecord(QStringLiteral("T"));
        addPens(QStringLiteral("T"), c.pens);
        // Read before the deletion, because afterwards this pen may sit one slot lower and its old
        // slot is cleared.
        const QString colourOfLast = field("T", c.pens - 1, pf::Color);
        tables.DeletePen(QString::fromLatin1(c.deleted), QStringLiteral("T"));
        QStringList penSlots;
        for (int s = 0; s < 3; ++s)
            penSlots << field("T", s, pf::Name);
        EXPECT_EQ(penSlots, c.slotsAfter);
        EXPECT_EQ(list(), c.listAfter);
        // With three pens, deleting the first or the middle one moves the last from slot 2 to slot
        // 1, and its colour must come along. Deleting the last moves nothing, so that case is left
        // out.
        if (c.pens == 3 && QLatin1String(c.deleted) != QLatin1String("P\\t2")) {
            EXPECT_EQ(field("T", 1, pf::Color), colourOfLast) << "the pen moved up with its fields";
        }
        EXPECT_EQ(field("T", c.pens - 1, pf::Color), "") << "the last used slot is cleared";
    }
}

TEST_F(Tables, PenDescriptionAndRename)
{
    tables.appendRecord(QStringLiteral("Old"));
    (void)tables.AddToList(QStringLiteral("P\\a"), QStringLiteral("Old"));
    (void)tables.AddPenToTrendData(QStringLiteral("P\\a"), QStringLiteral("Old"));
    (*tables.record(QStringLiteral("Old")))[trendfield::penTag(0) + pf::Description] = QStringLiteral("Level");
    EXPECT_EQ(tables.PenDescription(QStringLiteral("Old"), QStringLiteral("P\\a")), "Level");
    EXPECT_EQ(tables.PenDescription(QStringLiteral("Old"), QStringLiteral("p\\A")), "") << "pen names are exact";
    EXPECT_EQ(tables.PenDescription(QStringLiteral("Nope"), QStringLiteral("P\\a")), "");
    tables.rename(QStringLiteral("Old"), QStringLiteral("New"));
    // find reports a missing trend by returning the table's size, so a caller must compare with it
    // before using the result as an index.
    EXPECT_EQ(tables.find(QStringLiteral("Old")), sim.COTree.TrendData.size());
    EXPECT_EQ(tables.PenDescription(QStringLiteral("New"), QStringLiteral("P\\a")), "Level");
    EXPECT_EQ(list(), QStringList({"New:P\\a"}));
}

TEST_F(Tables, ColourTextsInEitherNotation)
{
    EXPECT_EQ(readColorNumber(QStringLiteral("255")), readColorNumber(QStringLiteral("16#0000_00FF")));
    EXPECT_EQ(readColorNumber(QStringLiteral("16#0000_00FF")), std::optional<ColorNumber>(255));
    // 16777216 is one more than 0xFFFFFF, the largest 24-bit colour, and "2#102" has a digit that
    // base 2 lacks. Empty text is refused too, not read as 0.
    for (const char *bad : {"", "abc", "-1", "16777216", "2#102"})
        EXPECT_EQ(readColorNumber(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST(TrendNameRule, AcceptsBlanksRefusesPathsAndQuickTrendMarks)
{
    // Dots are fine inside a name, as in "x..y"; only the whole names "." and ".." are refused.
    for (const char *good : {"Tank Level", "T1", "a.b", "x..y"})
        EXPECT_EQ(trendNameProblem(QString::fromLatin1(good)), std::nullopt) << good;
    for (const char *bad : {"", "   ", "a/b", "a\\b", ".", "..", "<Tank>", "tab\there"})
        EXPECT_NE(trendNameProblem(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST(TrendLog, PathIsAChildOfTheProjectFolder)
{
    EXPECT_EQ(trendLogPath(QStringLiteral("/p"), QStringLiteral("Tank Level")),
              std::optional<QString>(QStringLiteral("/p/Tank Level_1.txt")));
    // A name in angle brackets gets a fixed log name, so its brackets never reach the path. Other
    // names become the file name plus "_1.txt".
    EXPECT_EQ(trendLogPath(QStringLiteral("/p"), QStringLiteral("<Tank>")),
              std::optional<QString>(QStringLiteral("/p/Trend001.txt")));
    EXPECT_EQ(trendLogPath(QStringLiteral("/p"), QStringLiteral("../x")), std::nullopt);
    EXPECT_EQ(trendLogPath(QStringLiteral("/p"), QStringLiteral("..")), std::nullopt);
}

TEST_F(Tables, LoadPropsFillsPensWritesDefaultsAndKeepsDisplaySettings)
{
    tables.appendRecord(QStringLiteral("Tank Level"));
    (void)tables.AddToList(QStringLiteral("L\\Level"), QStringLiteral("Tank Level"));
    (void)tables.AddPenToTrendData(QStringLiteral("L\\Level"), QStringLiteral("Tank Level"));
    // A reference into the table: what LoadProps writes back can be read through it without
    // another lookup. No record is appended while it is held.
    TrendRow &rec = *tables.record(QStringLiteral("Tank Level"));
    rec[trendfield::penTag(0) + pf::Marker] = QStringLiteral("35"); // "E"
    TrendViewSettings s;
    // Set beforehand to a value the record doesn't supply, to show that loading a trend leaves
    // this display setting alone.
    s.background = 0x123456;
    LoadProps(sim, s, QStringLiteral("Tank Level"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    ASSERT_EQ(s.pens.size(), 1u);
    EXPECT_EQ(s.pens[0].type, "Analog");
    EXPECT_EQ(s.pens[0].marker, "E");
    EXPECT_EQ(rec[trendfield::penTag(0) + pf::Type], "Analog") << "defaults are written back";
    EXPECT_EQ(rec[trendfield::SamplePeriod], "100");
    EXPECT_EQ(s.samplePeriod, "100");
    EXPECT_EQ(s.chartTitle, "Tank Level");
    EXPECT_EQ(s.background, 0x123456u);

    // A marker position outside the list shows as "None".
    rec[trendfield::penTag(0) + pf::Marker] = QStringLiteral("99");
    LoadProps(sim, s, QStringLiteral("Tank Level"), QDateTime::currentDateTime());
    EXPECT_EQ(s.pens[0].marker, "None");
    // Without a record: no pens, the name box set.
    LoadProps(sim, s, QStringLiteral("Gone"), QDateTime::currentDateTime());
    EXPECT_TRUE(s.pens.empty());
    EXPECT_EQ(s.nameBox, "Gone");
}

TEST(PeriodText, UnitFollowsTheMilliseconds)
{
    struct Case {
        const char *ms, *value, *unit;
    };
    // From one minute up only whole minutes change the unit: 120000 becomes 2 minutes, but 90000
    // stays in milliseconds and doesn't become 90 seconds. Below a minute, whole seconds do the
    // same: 5000 becomes 5, while 1500 stays.
    for (const Case c : {Case{"90000", "90000", "Millisecond(s)"}, Case{"120000", "2", "Minute(s)"},
                         Case{"5000", "5", "Second(s)"}, Case{"1500", "1500", "Millisecond(s)"},
                         Case{"500", "500", "Millisecond(s)"}, Case{"60000", "1", "Minute(s)"}}) {
        const PeriodText t = periodText(QString::fromLatin1(c.ms));
        EXPECT_EQ(t.value, c.value) << c.ms;
        EXPECT_EQ(t.unit, c.unit) << c.ms;
    }
}

} // namespace
