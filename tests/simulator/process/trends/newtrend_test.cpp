/*
 * Follows a new trend from typed text to table rows: the period is clamped and converted, the name
 * checked, the pens collected in a list, and the result written to the simulator's trend tables.
 * The fixture tests share the setup of one project that already has trend A. Results are read from
 * the trend's record and from its list rows, because creating, renaming and applying pens must
 * keep the two in step. A message box is announced to the scripted dialogs before the call that
 * raises it.
 */
#include "simulator/process/trends/newtrend.h"

#include "simulator/process/trends/trendclip.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/trendtables.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;
using platform::MsgAnswer;
namespace pf = trendfield::pen;

namespace {

// sim must stay declared before tables: members are initialized in declaration order, and tables
// is built from sim.
class NewTrend : public ::testing::Test {
protected:
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    TrendTables tables{sim};

    // Trend A gets both a record and a list row with an empty tag, so it serves as the name
    // already taken. The setup must leave FileChgd false, since the refusal test checks that flag
    // without clearing it first.
    NewTrend()
    {
        sim.ProjectName = QStringLiteral("Line1");
        tables.appendRecord(QStringLiteral("A"));
        (void)tables.AddToList(QString(), QStringLiteral("A"));
    }
    // Collects the tags listed under one trend, in row order. Trends start at row 1, so row 0 is
    // skipped; column 1 holds the trend's name and column 2 the tag. The comparison heeds case,
    // which keeps Mix and mix apart.
    QStringList rowsOf(const QString &trend)
    {
        QStringList tags;
        for (std::size_t i = 1; i < tables.rows().size(); ++i)
            if (tables.rows()[i][1] == trend)
                tags << tables.rows()[i][2];
        return tags;
    }
};

TEST(NewTrendPeriod, BoxClampsStepsAndConvertsByUnit)
{
    // Values are held to 1 - 32767, and a blank box counts as 1. The last text is too large even
    // for 64 bits and must still give the upper bound, not the 1 that a failed number conversion
    // might lead to.
    struct Case {
        const char *text;
        int value;
    } cases[] = {{"100", 100}, {"40000", 32767}, {"0", 1}, {"", 1}, {"007", 7}, {"99999999999999999999", 32767}};
    for (const Case &c : cases)
        EXPECT_EQ(periodBoxValue(QString::fromLatin1(c.text)), c.value) << c.text;
    // The note compares numbers, not texts: 0250 is 250 and in range, so there is nothing to tell.
    EXPECT_EQ(periodBoxNote(QStringLiteral("0250")), std::nullopt) << "leading zeros are no change to tell";
    EXPECT_EQ(periodBoxNote(QStringLiteral("32767")), std::nullopt);
    EXPECT_EQ(periodBoxNote(QStringLiteral("0")), "Sample Period should be in the range of (1 - 32767). It is set to 1.");
    EXPECT_EQ(periodBoxNote(QStringLiteral("99999999999999999999")),
              "Sample Period should be in the range of (1 - 32767). It is set to 32767.");
    // A step never leads out of the range, nor further out of it: 40000 stays on a step up and 0
    // on a step down. A step towards the range is taken by one without clamping, so 40000 becomes
    // 39999 and not 32767.
    EXPECT_EQ(periodBoxStep(QStringLiteral("32767"), 1), "32767");
    EXPECT_EQ(periodBoxStep(QStringLiteral("1"), -1), "1");
    EXPECT_EQ(periodBoxStep(QStringLiteral("9"), 1), "10");
    EXPECT_EQ(periodBoxStep(QStringLiteral("40000"), 1), "40000");
    EXPECT_EQ(periodBoxStep(QStringLiteral("0"), -1), "0");
    EXPECT_EQ(periodBoxStep(QStringLiteral("40000"), -1), "39999");
    EXPECT_TRUE(periodBoxAccepts(u'7'));
    EXPECT_FALSE(periodBoxAccepts(u'a'));
    EXPECT_FALSE(periodBoxAccepts(u'.'));
    // The box value is clamped first and then multiplied, so 0 ms becomes 1. The largest result,
    // 32767 * 60000 = 1966020000, still fits a signed 32-bit number.
    EXPECT_EQ(wizardPeriodMs(QStringLiteral("5"), QStringLiteral("Second(s)")), "5000");
    EXPECT_EQ(wizardPeriodMs(QStringLiteral("2"), QStringLiteral("Minute(s)")), "120000");
    EXPECT_EQ(wizardPeriodMs(QStringLiteral("32767"), QStringLiteral("Minute(s)")), "1966020000");
    EXPECT_EQ(wizardPeriodMs(QStringLiteral("250"), QStringLiteral("Millisecond(s)")), "250");
    EXPECT_EQ(wizardPeriodMs(QStringLiteral("0"), QStringLiteral("Millisecond(s)")), "1") << "never 0 ms";
}

TEST_F(NewTrend, NamesBlankTakenAndOtherCase)
{
    // The name is trimmed before it is checked: three blanks count as no name, and " A " collides
    // with A.
    EXPECT_EQ(newTrendProblem(sim, QStringLiteral("   ")), "Name is invalid.");
    EXPECT_EQ(newTrendProblem(sim, QStringLiteral(" A ")), "It already exists.");
    EXPECT_EQ(newTrendProblem(sim, QStringLiteral("a")), std::nullopt) << "another case is another trend";
    EXPECT_TRUE(newTrendProblem(sim, QStringLiteral("../x")).has_value()) << "the name names the sample log";
    EXPECT_EQ(newTrendFailure(QString(), QStringLiteral("Name is invalid.")),
              "Failed to create trend ''.\r\nName is invalid.");
}

TEST_F(NewTrend, CreateTrendWritesNamePeriodDescriptionAndMarksTheProject)
{
    // The name is trimmed, while the description keeps its outer blanks and its line break. 5
    // seconds are stored as 5000.
    CreateTrend(sim, NewTrendGeneral{QStringLiteral(" Flow "), QStringLiteral(" Inflow\nrate "), QStringLiteral("5"),
                                     QStringLiteral("Second(s)")});
    // tables was built before the trend was created and still finds the new record, so it works on
    // the simulator's own data and not on a copy.
    const TrendRow *rec = tables.record(QStringLiteral("Flow"));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ((*rec)[trendfield::SamplePeriod], "5000");
    EXPECT_EQ((*rec)[trendfield::Description], " Inflow\nrate ") << "as typed";
    EXPECT_TRUE((*rec)[trendfield::penTag(0)].isEmpty());
    // A trend without pens has an empty first pen in its record and one list row with an empty
    // tag.
    EXPECT_EQ(rowsOf(QStringLiteral("Flow")), QStringList{QString()});
    EXPECT_EQ(tables.rows()[1][1], "A") << "the list stays sorted";
    EXPECT_TRUE(sim.FileChgd);
}

TEST_F(NewTrend, RenameTakesOnlyTheQuickTrendBeingClosed)
{
    // mid(1).chopped(1) takes off the angle brackets: the quick trend <Level> gets the tag
    // Line1\Level.
    for (const char *quick : {"<Level>", "<Flow>"}) {
        tables.appendRecord(QString::fromLatin1(quick));
        (void)tables.AddToList(QStringLiteral("Line1\\") + QString::fromLatin1(quick).mid(1).chopped(1),
                               QString::fromLatin1(quick));
    }
    // The new name is trimmed, and both the record and the list row take it; the tag in the row
    // stays as it was.
    renameQuickTrend(sim, QStringLiteral("<Level>"), QStringLiteral(" Tank Level "));
    EXPECT_TRUE(TrendExists(sim, QStringLiteral("Tank Level")));
    EXPECT_TRUE(TrendExists(sim, QStringLiteral("<Flow>"))) << "the other quick trend keeps its name";
    EXPECT_EQ(rowsOf(QStringLiteral("Tank Level")), QStringList{QStringLiteral("Line1\\Level")});
    EXPECT_EQ(rowsOf(QStringLiteral("<Flow>")), QStringList{QStringLiteral("Line1\\Flow")});
    EXPECT_TRUE(sim.FileChgd);
}

TEST_F(NewTrend, PenListAddsOnceRefusesANinthAndRemovesIgnoringCase)
{
    TrendPenList list;
    EXPECT_EQ(list.add(QStringLiteral("Line1\\T1"), QStringLiteral("REAL")), TrendPenList::Add::Added);
    // The trailing blank does not make another tag, so T1 is listed once.
    EXPECT_EQ(list.add(QStringLiteral("Line1\\T1 "), QStringLiteral("REAL")), TrendPenList::Add::AlreadyListed);
    EXPECT_EQ(list.add(QStringLiteral("Line1\\Tmr"), QStringLiteral("TIMER")), TrendPenList::Add::NotTrendable);
    // The data type's text decides: a TIMER and an array are refused, and neither uses up a place.
    // Blanks around BOOL below do no harm.
    EXPECT_EQ(list.add(QStringLiteral("Line1\\Arr"), QStringLiteral("DINT[10]")), TrendPenList::Add::NotTrendable);
    // T1 and these seven fill the eight places, so T9 is the first tag to meet the limit.
    for (int k = 2; k <= 8; ++k)
        EXPECT_EQ(list.add(QStringLiteral("Line1\\T%1").arg(k), QStringLiteral(" BOOL ")), TrendPenList::Add::Added);
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Only 8 tags can be trended at a time."),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, MsgAnswer::OK);
    EXPECT_EQ(list.add(QStringLiteral("Line1\\T9"), QStringLiteral("INT")), TrendPenList::Add::Full);
    // The Add button checks "listed" before "full"; a double click the other way round.
    EXPECT_EQ(list.add(QStringLiteral("Line1\\T1"), QStringLiteral("REAL")), TrendPenList::Add::AlreadyListed);
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Only 8 tags can be trended at a time."));
    // With true as third argument the limit is checked first, so even the listed T1 raises the
    // box.
    EXPECT_EQ(list.add(QStringLiteral("Line1\\T1"), QStringLiteral("REAL"), true), TrendPenList::Add::Full);
    // One entry goes although its case differs, which leaves 8 - 1 = 7.
    list.remove(QStringLiteral("line1\\t1"));
    EXPECT_EQ(list.entries().size(), 7);
    EXPECT_FALSE(list.listed(QStringLiteral("Line1\\T1")));
    EXPECT_EQ(penTagText(QStringLiteral("MainProgram"), QStringLiteral("   Flags.5")), "MainProgram\\Flags.5");
}

TEST_F(NewTrend, FinishMakesTheTrendWithItsPensOrRefusesAndWritesNothing)
{
    TrendPenList list;
    list.setEntries({QStringLiteral("Line1\\Level"), QStringLiteral("Mixer\\Valve")});
    // The trend's name comes from the argument of finishNewTrend; the name in the page is not
    // used, as the record found under Mix shows.
    const NewTrendGeneral page{QStringLiteral("ignored"), QStringLiteral("d"), QStringLiteral("2"),
                               QStringLiteral("Minute(s)")};
    // The name is checked before anything is written: a refusal adds no record and does not mark
    // the project as changed.
    const std::size_t before = tables.records().size();
    EXPECT_EQ(finishNewTrend(sim, QStringLiteral("A"), page, list), "Failed to create trend 'A'.\r\nIt already exists.");
    EXPECT_EQ(tables.records().size(), before);
    EXPECT_FALSE(sim.FileChgd);

    EXPECT_EQ(finishNewTrend(sim, QStringLiteral(" Mix "), page, list), std::nullopt);
    const TrendRow *rec = tables.record(QStringLiteral("Mix"));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ((*rec)[trendfield::SamplePeriod], "120000");
    // Pens take their slots in list order and start out visible.
    EXPECT_EQ((*rec)[trendfield::penTag(0)], "Line1\\Level");
    EXPECT_EQ((*rec)[trendfield::penTag(1)], "Mixer\\Valve");
    EXPECT_EQ((*rec)[trendfield::penTag(1) + pf::Visible], "true");
    EXPECT_EQ(rowsOf(QStringLiteral("Mix")), (QStringList{QStringLiteral("Line1\\Level"), QStringLiteral("Mixer\\Valve")}));
    EXPECT_TRUE(sim.FileChgd);

    // "mix" is a trend of its own, which the wizard accepts: it gets the same
    // tags as its own pens and a row in the list, so the organizer shows it
    // (listed as Mix's, they would land in no trend and "mix" in no tree).
    EXPECT_EQ(finishNewTrend(sim, QStringLiteral("mix"), page, list), std::nullopt);
    const TrendRow *other = tables.record(QStringLiteral("mix"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ((*other)[trendfield::penTag(0)], "Line1\\Level");
    EXPECT_EQ((*other)[trendfield::penTag(1)], "Mixer\\Valve");
    EXPECT_EQ(rowsOf(QStringLiteral("mix")), rowsOf(QStringLiteral("Mix")));

    // Without pens the trend keeps a placeholder row, so the organizer lists it.
    EXPECT_EQ(finishNewTrend(sim, QStringLiteral("Empty"), page, TrendPenList{}), std::nullopt);
    EXPECT_EQ(rowsOf(QStringLiteral("Empty")), QStringList{QString()});
}

TEST_F(NewTrend, AddConfigureOkKeepsStayingPensRemovesUnlistedAndAddsNew)
{
    // Each tag goes into the list and into the record, so A holds P0, P1 and P2 in slots 0 to 2.
    for (const char *tag : {"Line1\\P0", "Line1\\P1", "Line1\\P2"}) {
        (void)tables.AddToList(QString::fromLatin1(tag), QStringLiteral("A"));
        (void)tables.AddPenToTrendData(QString::fromLatin1(tag), QStringLiteral("A"));
    }
    (*tables.record(QStringLiteral("A")))[trendfield::penTag(2) + pf::Width] = QStringLiteral("4");
    TrendPenList list;
    list.setEntries({QStringLiteral("Line1\\P0"), QStringLiteral("Line1\\P1"), QStringLiteral("Line1\\P2")});
    list.remove(QStringLiteral("Line1\\P1"));
    // Remove edits the list only: the trend still has its pen until OK.
    EXPECT_EQ((*tables.record(QStringLiteral("A")))[trendfield::penTag(1)], "Line1\\P1");
    EXPECT_EQ(list.add(QStringLiteral("Line1\\New"), QStringLiteral("DINT")), TrendPenList::Add::Added);
    // Removing P1 closes the gap: P2 moves from slot 2 to slot 1 with its width, New takes the
    // freed slot 2, and slot 3 stays empty.
    applyTrendPens(sim, QStringLiteral("A"), list);
    const TrendRow &rec = *tables.record(QStringLiteral("A"));
    EXPECT_EQ(rec[trendfield::penTag(0)], "Line1\\P0");
    EXPECT_EQ(rec[trendfield::penTag(1)], "Line1\\P2");
    EXPECT_EQ(rec[trendfield::penTag(1) + pf::Width], "4") << "a staying pen keeps its settings";
    EXPECT_EQ(rec[trendfield::penTag(2)], "Line1\\New");
    EXPECT_TRUE(rec[trendfield::penTag(3)].isEmpty());
    // The rows are now P0, P2 and New; the empty row that the fixture gave A is not among them.
    EXPECT_EQ(rowsOf(QStringLiteral("A")).size(), 3);
    EXPECT_FALSE(rowsOf(QStringLiteral("A")).contains(QStringLiteral("Line1\\P1")));
    EXPECT_TRUE(sim.FileChgd);
}

} // namespace
