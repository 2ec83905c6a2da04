#include "simulator/editing/windows/edittags/editsession.h"
#include "platform/forms/busycursor.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/simulator/tags/tagedits/editsfixture.h"
#include "tests/support/queryplan.h"

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

class EditSessionTest : public ::testing::Test, public EditsFixture {
protected:
    void SetUp() override
    {
        ProgRow rung{};
        rung[progfield::RungText] = u"XIC(IC)XIC(XIC)OTE(Counter.0);"_s;
        sim.ProgData.insert(sim.ProgData.begin(), rung);
        ProgRow program{};
        program[progfield::ProgName] = kProg;
        sim.ProgData.insert(sim.ProgData.begin(), program);
        tag(u"Counter"_s, u"DINT"_s, u"5"_s);
        tag(u"T1"_s, u"TIMER"_s);
        tag(u"IC"_s, u"BOOL"_s, u"0"_s);
        tag(u"XIC"_s, u"BOOL"_s, u"0"_s);
        // An alias of a controller tag in this scope and in a program.
        tag(u"PreHere"_s, u"DINT"_s, {}, kControllerScope, u"T1.PRE"_s, u"T1.PRE"_s);
        tag(u"PreThere"_s, u"DINT"_s, {}, kProg, u"T1.PRE(C)"_s, u"T1.PRE(C)"_s);
        tag(u"T1X"_s, u"DINT"_s, {}, kControllerScope, u"T1X_other"_s); // a longer name stays
    }

    // The grid as the view shows it, then an editor opened on row's column.
    void open(const QStringList &names, const QString &current, EditTagsColumn column)
    {
        view.show(names, current);
        for (int r = 1; r < view.rowCount() - 1; ++r)
            view.grid[r][int(EditTagsColumn::DataType)] = col(0, names[r - 1], u"DataType"_s);
        view.column = int(column);
        session.beginEdit(view.row, view.cellText(view.row, column));
    }
    void openNewRow() { open({u"Counter"_s}, QString(), EditTagsColumn::Name); }
    void setNewRow(EditTagsColumn c, const QString &text) { view.grid[view.rowCount() - 1][int(c)] = text; }

    EditTagsSession session{sim, view, edits, props};
};

TEST_F(EditSessionTest, NewTagCommitTable)
{
    struct Case {
        const char *dataType, *aliasFor, *style, *name;
        const char *wantType, *wantStyle, *wantHasTags;
        std::int64_t wantRowsBelow;
    };
    const Case cases[] = {
        {"", "", "", "Fresh", "DINT", "Decimal", "99", 32},
        {"", "", "Exponential", "Expo", "REAL", "Exponential", "", 0},
        {"", "", "Hex", "HexFirst", "DINT", "Hex", "99", 32},
        {"BOOL", "", "", "Flag", "BOOL", "Decimal", "", 0},
        {"TIMER", "", "", "Wait", "TIMER", "", "99", -1},
        {"DINT[10]", "", "", "Ten", "DINT[10]", "Decimal", "99", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openNewRow();
        setNewRow(EditTagsColumn::DataType, QString::fromLatin1(c.dataType));
        setNewRow(EditTagsColumn::AliasFor, QString::fromLatin1(c.aliasFor));
        setNewRow(EditTagsColumn::Style, QString::fromLatin1(c.style));
        const std::int64_t before = sim.HighestTagNo;
        ASSERT_EQ(session.commitName(QString::fromLatin1(c.name)), EtCommit::Created);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(col(0, name, u"DataType"_s), QString::fromLatin1(c.wantType));
        EXPECT_EQ(col(0, name, u"Style"_s), QString::fromLatin1(c.wantStyle));
        EXPECT_EQ(col(0, name, u"HasTags"_s), QString::fromLatin1(c.wantHasTags));
        EXPECT_EQ(col(0, name, u"TagNo"_s), QString::number(before + 1));
        const std::int64_t below = count(1, u"1"_s, name);
        if (c.wantRowsBelow >= 0)
            EXPECT_EQ(below, c.wantRowsBelow);
        else
            EXPECT_GT(below, 0);
        EXPECT_TRUE(session.state().KeepRowAfterFill);
        EXPECT_FALSE(session.state().EditingNewRow);
        // The row it was typed on shows it; nothing is refilled.
        EXPECT_EQ(view.calls.last(), u"created %1 %2"_s.arg(view.rowCount() - 1).arg(name));
        EXPECT_FALSE(view.calls.contains(u"rebuild"_s));
        // Every new tag is filed in the in-memory lists, BOOL and REAL too.
        sim.Tags.Scope = kControllerScope;
        EXPECT_EQ(LookupType(sim.Tags, name), QString::fromLatin1(c.wantType));
        sim.Tags.Scope.clear();
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

// A new alias row shows the style it took from its target: the tag is
// stored with that style, not the type's default.
TEST_F(EditSessionTest, ANewAliasRowKeepsTheStyleItShows)
{
    for (const char *style : {"Binary", "Hex", "Decimal"}) {
        SCOPED_TRACE(style);
        const QString name = u"Al"_s + QLatin1String(style);
        openNewRow();
        setNewRow(EditTagsColumn::AliasFor, u"Counter"_s);
        setNewRow(EditTagsColumn::DataType, u"DINT"_s);
        setNewRow(EditTagsColumn::Style, QString::fromLatin1(style));
        ASSERT_EQ(session.commitName(name), EtCommit::Created);
        EXPECT_EQ(col(0, name, u"AliasFor"_s), u"Counter"_s);
        EXPECT_EQ(col(0, name, u"Style"_s), QString::fromLatin1(style));
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(EditSessionTest, NewTagNamesRefusedOrLeftOpen)
{
    // Differing only in case: the name is taken.
    openNewRow();
    dialogs.expectBox(u"New Tag"_s, u"Failed to create a new tag.\r\nIt already exists."_s);
    EXPECT_EQ(session.commitName(u"counter"_s), EtCommit::Refused);

    // Ending in "_": nothing written, the row stays being filled, no message.
    const auto rows = dumpAll();
    openNewRow();
    EXPECT_EQ(session.commitName(u"a_"_s), EtCommit::Incomplete);
    EXPECT_TRUE(session.state().EditingNewRow);
    EXPECT_EQ(dumpAll(), rows);

    // The shared name rule: a digit first, too long, a double underscore, a
    // reserved name, a blank (a name is never changed into another: "Has
    // Blank" was stored as "Has_Blank").
    for (const QString &bad : {u"1a"_s, QString(41, u'a'), u"a__b"_s, kAliasTemporary, u"Has Blank"_s}) {
        SCOPED_TRACE(bad.toStdString());
        openNewRow();
        dialogs.expectBoxContaining(u"New Tag"_s, u"Failed to"_s);
        EXPECT_EQ(session.commitName(bad), EtCommit::Refused);
    }
    EXPECT_EQ(dialogs.boxes().size(), 6);
    EXPECT_EQ(dumpAll(), rows);
    EXPECT_EQ(sim.HighestTagNo, 47);

    // An empty name takes the cell's earlier text; empty too: nothing.
    openNewRow();
    EXPECT_EQ(session.commitName(u"  "_s), EtCommit::Nothing);
}

TEST_F(EditSessionTest, HalfFilledNewRow)
{
    openNewRow();
    EXPECT_FALSE(session.halfFilledNewRow());
    setNewRow(EditTagsColumn::Description, u"only words"_s);
    EXPECT_EQ(session.commitDescription(u"only words"_s), EtCommit::Waiting);
    EXPECT_FALSE(session.halfFilledNewRow());
    EXPECT_EQ(session.commitDataType(u"dint"_s), EtCommit::Waiting);
    EXPECT_EQ(view.cellText(view.rowCount() - 1, EditTagsColumn::DataType), u"DINT"_s);
    EXPECT_TRUE(session.halfFilledNewRow());
    EXPECT_EQ(count(0), 7);
}

TEST_F(EditSessionTest, RenameFollowsEveryReference)
{
    // Aliases written in another letter case, and of the whole tag, whose
    // member rows are alias rows on the levels below.
    tag(u"AccHere"_s, u"DINT"_s, {}, kControllerScope, u"t1.ACC"_s, u"t1.ACC"_s);
    tag(u"Whole"_s, u"TIMER"_s, {}, kControllerScope, u"T1"_s, u"T1"_s);
    open({u"Counter"_s, u"IC"_s, u"T1"_s}, u"T1"_s, EditTagsColumn::Name);
    EXPECT_EQ(session.state().PrevName, u"T1"_s);
    ASSERT_EQ(session.commitName(u"Timer1"_s), EtCommit::Renamed);
    EXPECT_EQ(col(0, u"Timer1"_s, u"Name"_s), u"Timer1"_s);
    EXPECT_EQ(col(0, u"T1"_s, u"Name"_s), u"<no row>"_s);
    EXPECT_EQ(col(1, u"Timer1.PRE"_s, u"DataType"_s), u"DINT"_s);
    EXPECT_EQ(count(1, u"1"_s, u"T1"_s), 0);
    EXPECT_EQ(col(0, u"PreHere"_s, u"AliasFor"_s), u"Timer1.PRE"_s);
    EXPECT_EQ(col(0, u"PreHere"_s, u"BaseTag"_s), u"Timer1.PRE"_s);
    EXPECT_EQ(col(0, u"PreThere"_s, u"AliasFor"_s, kProg), u"Timer1.PRE(C)"_s);
    EXPECT_EQ(col(0, u"T1X"_s, u"AliasFor"_s), u"T1X_other"_s);
    EXPECT_EQ(col(0, u"AccHere"_s, u"AliasFor"_s), u"Timer1.ACC"_s);
    EXPECT_EQ(col(0, u"Whole"_s, u"BaseTag"_s), u"Timer1"_s);
    EXPECT_EQ(col(1, u"Whole.PRE"_s, u"AliasFor"_s), u"Timer1.PRE"_s);
    EXPECT_EQ(col(1, u"AccHere.3"_s, u"AliasFor"_s), u"Timer1.ACC.3"_s);
    EXPECT_EQ(col(2, u"Whole.PRE.3"_s, u"BaseTag"_s), u"Timer1.PRE.3"_s);
    sim.Tags.Scope = kControllerScope;
    EXPECT_EQ(LookupType(sim.Tags, u"Timer1"_s), u"TIMER"_s);
    EXPECT_NE(LookupType(sim.Tags, u"T1"_s), u"TIMER"_s);
    sim.Tags.Scope.clear();
    EXPECT_TRUE(view.calls.contains(u"rebuild"_s)); // and the status line back after it
    EXPECT_TRUE(sim.FileChgd);

    // The rungs by whole identifier.
    open({u"Counter"_s, u"IC"_s, u"Timer1"_s}, u"IC"_s, EditTagsColumn::Name);
    ASSERT_EQ(session.commitName(u"Input"_s), EtCommit::Renamed);
    EXPECT_EQ(sim.ProgData[1][progfield::RungText], u"XIC(Input)XIC(XIC)OTE(Counter.0);"_s);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

// A rename asks every level for the alias texts that point into the tag
// through the alias and base-tag indexes: a level of a large project holds
// hundreds of thousands of rows and few aliases.
TEST_F(EditSessionTest, RenameFindsTheAliasRowsThroughTheirIndexes)
{
    for (const QString &sql : RenameAliasStatementTexts()) {
        SCOPED_TRACE(sql.toStdString());
        const QString plan = queryPlan(sim.conn, sql);
        EXPECT_TRUE(plan.contains(u"INDEX ix_Table0") && plan.contains(u"_AliasFor")) << plan.toStdString();
        EXPECT_TRUE(plan.contains(u"_BaseTag")) << plan.toStdString();
        EXPECT_FALSE(plan.contains(u"SCAN")) << plan.toStdString();
    }
}

TEST_F(EditSessionTest, RenameShowsTheHourglassUntilItEnds)
{
    // The ladder is redrawn at the end of the rename, still inside it.
    struct Ladder : LadderGridStandIn {
        bool busyWhileDrawn = false;
        void DrawLadder() override { busyWhileDrawn = platform::busyCursorShown(); }
    } ladder;
    sim.Ladder = &ladder;
    open({u"Counter"_s, u"IC"_s, u"T1"_s}, u"T1"_s, EditTagsColumn::Name);
    ASSERT_EQ(session.commitName(u"Timer1"_s), EtCommit::Renamed);
    EXPECT_TRUE(ladder.busyWhileDrawn);
    EXPECT_FALSE(platform::busyCursorShown());
    sim.Ladder = nullptr;
}

// The status line says what the rename does until the grid shows the new
// name, and goes back to its own text after a failure too.
TEST_F(EditSessionTest, RenameSaysSoInTheStatusLineUntilTheGridShowsIt)
{
    open({u"Counter"_s, u"T1"_s}, u"T1"_s, EditTagsColumn::Name);
    view.calls.clear();
    ASSERT_EQ(session.commitName(u"Timer1"_s), EtCommit::Renamed);
    const QStringList ends = {u"rebuild"_s, u"working "_s};
    ASSERT_GE(view.calls.size(), 3);
    EXPECT_EQ(view.calls.front(), u"working Renaming T1 to Timer1 ..."_s);
    EXPECT_EQ(view.calls.mid(view.calls.size() - 2), ends);

    ASSERT_TRUE(sim.conn.exec(u"CREATE TRIGGER stop BEFORE UPDATE ON Table01 BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s).ok);
    open({u"Counter"_s, u"Timer1"_s}, u"Counter"_s, EditTagsColumn::Name);
    view.calls.clear();
    dialogs.expectBoxContaining(u"New Tag"_s, u"disk full"_s);
    EXPECT_EQ(session.commitName(u"Count2"_s), EtCommit::Failed);
    ASSERT_FALSE(view.calls.isEmpty());
    EXPECT_EQ(view.calls.back(), u"working "_s);
}

TEST_F(EditSessionTest, RenameUnchangedTakenAndCaseOnly)
{
    const auto rows = dumpAll();
    open({u"Counter"_s, u"IC"_s}, u"Counter"_s, EditTagsColumn::Name);
    view.calls.clear();
    EXPECT_EQ(session.commitName(u"  Counter "_s), EtCommit::Nothing);
    dialogs.expectBoxContaining(u"New Tag"_s, u"It already exists."_s);
    EXPECT_EQ(session.commitName(u"IC"_s), EtCommit::Refused);
    EXPECT_EQ(dumpAll(), rows);
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_EQ(session.commitName(u"COUNTER"_s), EtCommit::Renamed);
    EXPECT_EQ(col(0, u"COUNTER"_s, u"Name"_s), u"COUNTER"_s);
}

TEST_F(EditSessionTest, RenameFailureChangesNothing)
{
    ASSERT_TRUE(sim.conn.exec(u"CREATE TRIGGER stop BEFORE UPDATE ON Table01 BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s).ok);
    const auto rows = dumpAll();
    open({u"Counter"_s}, u"Counter"_s, EditTagsColumn::Name);
    dialogs.expectBoxContaining(u"New Tag"_s, u"disk full"_s);
    EXPECT_EQ(session.commitName(u"Count2"_s), EtCommit::Failed);
    EXPECT_EQ(dumpAll(), rows);
}

TEST_F(EditSessionTest, RetypeAndTheTypeChangeStateOfEachEdit)
{
    open({u"Counter"_s, u"IC"_s}, u"Counter"_s, EditTagsColumn::DataType);
    EXPECT_EQ(session.commitDataType(u"DINT"_s), EtCommit::Nothing); // unchanged
    EXPECT_EQ(session.commitDataType(u"int"_s), EtCommit::Retyped);
    EXPECT_EQ(col(0, u"Counter"_s, u"DataType"_s), u"INT"_s);
    EXPECT_EQ(count(1, u"1"_s, u"Counter"_s), 16);

    // A refused type leaves no type change behind for the next row.
    open({u"Counter"_s, u"IC"_s}, u"IC"_s, EditTagsColumn::DataType);
    dialogs.expectBoxContaining(platform::kAppTitle, u"DINT[0,5]"_s);
    EXPECT_EQ(session.commitDataType(u"DINT[0,5]"_s), EtCommit::Refused);
    EXPECT_FALSE(session.state().TypeChanging);
    open({u"Counter"_s, u"IC"_s}, u"Counter"_s, EditTagsColumn::DataType);
    EXPECT_FALSE(session.state().TypeChanging);
    EXPECT_EQ(session.commitDataType(u"INT"_s), EtCommit::Nothing);
    EXPECT_EQ(col(0, u"IC"_s, u"DataType"_s), u"BOOL"_s);
    // An alias's type is not changed here.
    open({u"PreHere"_s}, u"PreHere"_s, EditTagsColumn::DataType);
    view.grid[1][int(EditTagsColumn::AliasFor)] = u"T1.PRE"_s;
    EXPECT_EQ(session.commitDataType(u"INT"_s), EtCommit::Nothing);
}

TEST_F(EditSessionTest, StylesAndDescriptions)
{
    tag(u"Ten"_s, u"DINT[10]"_s);
    open({u"Counter"_s, u"Ten"_s}, u"Ten"_s, EditTagsColumn::Style);
    EXPECT_EQ(session.commitStyle(QString()), EtCommit::KeepOpen);
    dialogs.expectBox(u"New Tag"_s, u"Failed to set tag \"Ten\" Style.\r\nStyle could not be found."_s);
    EXPECT_EQ(session.commitStyle(u"Dec"_s), EtCommit::Refused);
    EXPECT_EQ(session.commitStyle(u"Hex"_s), EtCommit::Stored);
    EXPECT_EQ(col(0, u"Ten"_s, u"Style"_s), u"Hex"_s);
    EXPECT_EQ(col(1, u"Ten[9]"_s, u"Style"_s), u"Hex"_s);
    // A REAL keeps a style of its own list: an integer style is refused,
    // never stored as Float.
    tag(u"Level"_s, u"REAL"_s);
    open({u"Level"_s}, u"Level"_s, EditTagsColumn::Style);
    const QString before = col(0, u"Level"_s, u"Style"_s);
    dialogs.expectBox(u"New Tag"_s, u"Failed to set tag \"Level\" Style.\r\nStyle could not be found."_s);
    EXPECT_EQ(session.commitStyle(u"Hex"_s), EtCommit::Refused);
    EXPECT_EQ(col(0, u"Level"_s, u"Style"_s), before);
    EXPECT_EQ(session.commitStyle(u"Exponential"_s), EtCommit::Stored);
    EXPECT_EQ(col(0, u"Level"_s, u"Style"_s), u"Exponential"_s);
    // On the new-tag row a pick waits for the name.
    openNewRow();
    EXPECT_EQ(session.commitStyle(u"Octal"_s), EtCommit::Waiting);
    EXPECT_EQ(view.cellText(view.rowCount() - 1, EditTagsColumn::Style), u"Octal"_s);

    open({u"Counter"_s}, u"Counter"_s, EditTagsColumn::Description);
    EXPECT_EQ(session.commitDescription(u"It's \"the\"\r\ncount"_s), EtCommit::Stored);
    // Stored as typed: the apostrophe and the quotes are the student's.
    EXPECT_EQ(col(0, u"Counter"_s, u"Description"_s), u"It's \"the\"\ncount"_s);
    EXPECT_EQ(view.cellText(1, EditTagsColumn::Description), u"It's \"the\"\ncount"_s);
    EXPECT_EQ(session.commitDescription(u" \r\n"_s), EtCommit::KeepOpen);
    EXPECT_EQ(col(0, u"Counter"_s, u"Description"_s), u"It's \"the\"\ncount"_s);

    // A member of an instruction's tag keeps no description of its own:
    // refused with the reason, the tag's own description still taken.
    AOIDefnRow scale;
    scale[defnfield::Name] = u"Scale"_s;
    sim.Types.AOIDefns.push_back(scale);
    tag(u"S1"_s, u"Scale"_s);
    open({u"S1.In"_s}, u"S1.In"_s, EditTagsColumn::Description);
    dialogs.expectBox(platform::kAppTitle,
                      u"The description of S1.In was not changed: a member of S1 shows the description of the "
                      "parameter In of the Add-On Instruction Scale, which every open gives it again. Change it in "
                      "the definition of Scale."_s);
    EXPECT_EQ(session.commitDescription(u"Raw input"_s), EtCommit::Refused);
    EXPECT_EQ(view.cellText(1, EditTagsColumn::Description), QString());
    open({u"S1"_s}, u"S1"_s, EditTagsColumn::Description);
    EXPECT_EQ(session.commitDescription(u"Scales the input"_s), EtCommit::Stored);
    EXPECT_EQ(col(0, u"S1"_s, u"Description"_s), u"Scales the input"_s);
}

// A text no style of the picker's list has is no pick: the commit refuses
// it instead. The REAL list holds Float and Exponential only.
TEST(PickedStyle, OnlyAStyleOfTheListOrNothingIsAPick)
{
    struct Case {
        const char *text;
        bool realList;
        bool pick;
    } cases[] = {
        {"Binary", false, true},  {"Octal", false, true},      {"Decimal", false, true}, {"Hex", false, true},
        {"Float", false, true},   {"Exponential", false, true}, {"", false, true},       {"Foo", false, false},
        {"Oct", false, false},    {"hex", false, false},        {"Fl", false, false},    {" Hex", false, false},
        {"Float", true, true},    {"Exponential", true, true},  {"", true, true},        {"Hex", true, false},
        {"Decimal", true, false}, {"float", true, false},       {"Foo", true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsStyleName(QString::fromLatin1(c.text), c.realList), c.pick)
            << c.text << (c.realList ? " in the REAL list" : "");
    EXPECT_TRUE(UsesRealStyles(u"REAL"_s));
    EXPECT_TRUE(UsesRealStyles(u"REAL[5]"_s));
    EXPECT_FALSE(UsesRealStyles(u"DINT"_s));
}

} // namespace
} // namespace varnholt::testing
