// Making a tag an alias from the Edit Tags view: the alias's own row, its
// member rows, the symbol table, the pending new-alias row, the targets that
// are refused and deleting the rows below a path.

#include "editsfixture.h"
#include "simulator/tags/tagedits/tagcommit.h"
#include "simulator/tags/tagedits/typedrows.h"
#include "tests/support/queryplan.h"

#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/values/dbvalues.h"
#include "simulator/tags/values/symbols.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using testing::EditsFixture;
using testing::kProg;

// Shows the tag as the only one in the view, puts the cursor on it and runs the edit. The target
// is taken by value because SetAlias rewrites the string it is given, and these callers have no
// use for the result.
platform::db::Status alias(EditsFixture &f, const QString &tag, QString target)
{
    f.view.show({tag}, tag);
    f.view.column = 5;
    return f.edits.SetAlias(target);
}

// Gives the first symbol table entry listed for the alias, or -1 when there is none. The tests
// look only at whether the answer is below 0, since the position itself depends on what else has
// been entered.
int symbolOf(const SymbolTable &symbols, const QString &alias)
{
    const auto &hits = symbols.byAlias(alias);
    return hits.empty() ? -1 : hits.front();
}

// Each case turns the same tag A, a TIMER at first, into an alias of a different kind of target
// and looks at the rows it ends up with. The digit in col and count is the level: 0 for the tag, 1
// for its members, 2 for theirs.
TEST(SetAlias, TakesTheTargetsDefinitionAndBuildsMemberRowsPointingAtIt)
{
    struct Case {
        const char *name;
        const char *typed;    // as typed or picked
        // The scope A is created in, which decides how a controller target is written: plain T for
        // a controller alias, T(C) for one in a program.
        const char *aliasScope;
        // Run after the checks common to all cases, on the same fixture, so it may also make
        // further changes, as the case that enters a value does.
        std::function<void(EditsFixture &)> check;
    } cases[] = {
        {"T(C) is T", "T(C)", "CONTRFLAGX45BZ",
         [](EditsFixture &f) {
             // The (C) is dropped because alias and target are both in the controller scope. The
             // value comes along with the definition: 25 is 11001 in binary, so bit 0 is 1.
             EXPECT_EQ(f.col(0, u"A"_s, u"AliasFor"_s), u"T"_s);
             EXPECT_EQ(f.col(0, u"A"_s, u"DataType"_s), u"DINT"_s);
             EXPECT_EQ(f.col(0, u"A"_s, u"Value"_s), u"25"_s);
             EXPECT_EQ(f.col(1, u"A.4"_s, u"AliasFor"_s), u"T.4"_s);
             EXPECT_EQ(f.col(1, u"A.0"_s, u"Value"_s), u"1"_s);
         }},
        {"program alias of a controller DINT", "T", "MainProgram",
         [](EditsFixture &f) {
             // The tag's own row keeps the (C) in both columns, while the member rows name T.31
             // without it; the count below holds that for all member rows of A.
             EXPECT_EQ(f.col(0, u"A"_s, u"AliasFor"_s, kProg), u"T(C)"_s);
             EXPECT_EQ(f.col(0, u"A"_s, u"BaseTag"_s, kProg), u"T(C)"_s);
             EXPECT_EQ(f.col(1, u"A.31"_s, u"AliasFor"_s, kProg), u"T.31"_s);
             EXPECT_EQ(f.count(1, u"AliasFor1 LIKE '%(C)%'"_s, u"A"_s), 0);
             EXPECT_EQ(f.view.cell(1, EditTagsColumn::AliasFor), u"T(C)"_s);
         }},
        {"T.PRE(C) is the preset", "Tm.PRE(C)", "CONTRFLAGX45BZ",
         [](EditsFixture &f) {
             // The marker stands behind the member path, and without it the target is Tm.PRE. The
             // alias then has the type of that member, a DINT with 32 bit rows, not that of the
             // timer.
             EXPECT_EQ(f.col(0, u"A"_s, u"AliasFor"_s), u"Tm.PRE"_s);
             EXPECT_EQ(f.col(0, u"A"_s, u"DataType"_s), u"DINT"_s);
             EXPECT_EQ(f.col(1, u"A.5"_s, u"AliasFor"_s), u"Tm.PRE.5"_s);
             EXPECT_EQ(f.count(1, u"1"_s, u"A"_s), 32);
         }},
        {"a three-dimensional array", "Arr", "CONTRFLAGX45BZ",
         [](EditsFixture &f) {
             // 4 x 3 x 2 gives 24 element rows, and the last of them is [3,2,1] because indexes
             // start at 0.
             EXPECT_EQ(f.col(0, u"A"_s, u"DataType"_s), u"DINT[4,3,2]"_s);
             EXPECT_EQ(f.count(1, u"1"_s, u"A"_s), 24);
             EXPECT_EQ(f.col(1, u"A[3,2,1]"_s, u"AliasFor"_s), u"Arr[3,2,1]"_s);
         }},
        {"a timer", "Tm", "CONTRFLAGX45BZ",
         [](EditsFixture &f) {
             // Rows are made below the members too: PRE is a DINT inside the timer, so A.PRE.3 on
             // level 2 points at its bit 3.
             EXPECT_EQ(f.col(0, u"A"_s, u"DataType"_s), u"TIMER"_s);
             EXPECT_EQ(f.col(1, u"A.DN"_s, u"AliasFor"_s), u"Tm.DN"_s);
             EXPECT_EQ(f.col(2, u"A.PRE.3"_s, u"AliasFor"_s), u"Tm.PRE.3"_s);
         }},
        {"a data type gets its member rows", "Mo", "CONTRFLAGX45BZ",
         [](EditsFixture &f) {
             // Mo was inserted as a single row without members, so A.Speed can only have come from
             // the definition of Motor in the type list.
             EXPECT_EQ(f.col(0, u"A"_s, u"DataType"_s), u"Motor"_s);
             EXPECT_EQ(f.col(0, u"A"_s, u"HasTags"_s), u"99"_s);
             EXPECT_EQ(f.col(1, u"A.Speed"_s, u"AliasFor"_s), u"Mo.Speed"_s);
         }},
        {"a tag no alias is the base itself, and its values reach the alias", "T", "CONTRFLAGX45BZ",
         [](EditsFixture &f) {
             // T is no alias, so it is itself the base, and a value entered into T must show in A
             // at once. 7 is 111 in binary, so bit 2 becomes 1, which it was not in 25.
             EXPECT_EQ(f.col(0, u"A"_s, u"BaseTag"_s), u"T"_s);
             EXPECT_EQ(f.view.cell(1, EditTagsColumn::BaseTag), u"T"_s);
             EXPECT_EQ(f.col(1, u"A.4"_s, u"BaseTag"_s), u"T.4"_s);
             ASSERT_TRUE(EnterValue(f.sim, u"7"_s, u"T"_s, u"DINT"_s, kControllerScope).ok);
             EXPECT_EQ(f.col(0, u"A"_s, u"Value"_s), u"7"_s);
             EXPECT_EQ(f.col(1, u"A.2"_s, u"Value"_s), u"1"_s);
         }},
        {"an alias of an alias", "B", "CONTRFLAGX45BZ",
         [](EditsFixture &f) {
             // AliasFor keeps the name that was picked, B, whereas BaseTag follows the chain to
             // its end at T, for the bit rows as well.
             EXPECT_EQ(f.col(0, u"A"_s, u"AliasFor"_s), u"B"_s);
             EXPECT_EQ(f.col(0, u"A"_s, u"BaseTag"_s), u"T"_s);
             EXPECT_EQ(f.col(1, u"A.2"_s, u"BaseTag"_s), u"T.2"_s);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, because SetAlias replaces the rows of A and adds a symbol.
        EditsFixture f;
        // A data type is a flat run of rows in UDTData: a header with the Name, then a row for
        // each member with its name, type and radix. The header has to come first.
        UDTRow h{};
        h[udtfield::Name] = u"Motor"_s;
        f.sim.Types.UDTData.push_back(h);
        UDTRow m{};
        m[udtfield::MemberName] = u"Speed"_s;
        m[udtfield::DataType] = u"DINT"_s;
        m[udtfield::Radix] = u"Decimal"_s;
        f.sim.Types.UDTData.push_back(m);
        f.tag(u"T"_s, u"DINT"_s, u"25"_s);
        // Keeps bit 0 in line with the value 25, which is odd; the first case expects to find this
        // 1 in A.0.
        f.setValue(1, u"T.0"_s, u"1"_s);
        f.tag(u"Tm"_s, u"TIMER"_s);
        f.tag(u"Arr"_s, u"DINT[4,3,2]"_s);
        f.tag(u"B"_s, u"DINT"_s, u"25"_s, kControllerScope, u"T"_s);
        QString bTarget = u"T"_s;
        // B has to be an alias in the symbol table as well as in its row, as it would be after an
        // edit of its own.
        SetSymbol(f.sim.Tags.Symbols, bTarget, u"B"_s);
        ASSERT_TRUE(f.sim.conn.exec(u"INSERT INTO Table00 (Tagname, ProgName0, DataType0, hasTags0) VALUES "
                                    "('Mo', 'CONTRFLAGX45BZ', 'Motor', '99')"_s));
        const QString scope = QString::fromLatin1(c.aliasScope);
        // A starts with a timer's member rows, such as A.EN, so that leftovers of the former type
        // can be seen after the change.
        f.tag(u"A"_s, u"TIMER"_s, {}, scope);
        // The scope shown in the view and the scope of the tag tables are both set to the alias's,
        // so the edit works on the A created above.
        f.sim.ProgTagsVisible = scope;
        f.sim.Tags.Scope = scope;

        QString typed = QString::fromLatin1(c.typed);
        f.view.show({u"A"_s}, u"A"_s);
        f.view.column = 5;
        ASSERT_TRUE(f.edits.SetAlias(typed).ok);
        // SetAlias strips the controller marker from the caller's string. The comparison with Tm
        // below therefore sees the bare path, even where (C) was typed.
        EXPECT_FALSE(typed.contains(u"(C)"_s));
        // A timer target is left out, since A then has an EN member again by right.
        if (typed != u"Tm") {
            EXPECT_EQ(f.col(1, u"A.EN"_s, u"DataType"_s, scope), u"<no row>"_s) << "the former member rows are gone";
        }
        const int entry = symbolOf(f.sim.Tags.Symbols, u"A"_s);
        ASSERT_GE(entry, 0);
        // The view is rebuilt as the last step, after which the cursor must be back on the row and
        // column it had, or the user would lose the place.
        EXPECT_EQ(f.view.calls.back(), u"rebuild"_s);
        EXPECT_EQ(f.view.row, 1);
        EXPECT_EQ(f.view.column, 5);
        EXPECT_EQ(f.view.cell(1, EditTagsColumn::Marker), u""_s);
        // The flag that an edit is in progress has to be off again once the edit is done.
        EXPECT_FALSE(f.edits.changing());
        c.check(f);
    }
}

// An unknown target is not an error to the caller: the status is ok, the row is marked X004, and
// the text stays in the cell for correction. Pt exists, but only in the program Other, which an
// alias in MainProgram cannot reach.
TEST(SetAlias, ATargetNotFoundMarksTheRowAndStoresNothing)
{
    struct Case {
        const char *name;
        const char *typed;
    } cases[] = {
        {"no such tag", "Nowhere"},
        {"a tag of another program only", "Pt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditsFixture f;
        f.tag(u"Pt"_s, u"DINT"_s, u"3"_s, u"Other"_s);
        f.tag(u"A"_s, u"DINT"_s, u"7"_s, kProg);
        f.sim.ProgTagsVisible = kProg;
        const QStringList before = f.dumpAll();
        ASSERT_TRUE(alias(f, u"A"_s, QString::fromLatin1(c.typed)).ok);
        // Compares a dump of the tables taken before and after, so a change outside the alias's
        // own row would show as well.
        EXPECT_EQ(f.dumpAll(), before);
        EXPECT_EQ(f.view.cell(1, EditTagsColumn::Marker), u"X004"_s);
        EXPECT_EQ(f.view.cell(1, EditTagsColumn::AliasFor), QString::fromLatin1(c.typed));
        EXPECT_FALSE(f.view.calls.contains(u"rebuild"_s)) << "a rebuild would take the mark away";
        EXPECT_LT(symbolOf(f.sim.Tags.Symbols, u"A"_s), 0);
    }
}

// Clearing the target takes away the link and nothing else: AliasFor becomes NULL on the tag and
// its bits, while the type, the value 25 and the 32 bit rows remain as a tag in its own right.
TEST(SetAlias, AnEmptyTargetEndsTheAliasAndKeepsTheTag)
{
    EditsFixture f;
    f.tag(u"T"_s, u"DINT"_s, u"25"_s);
    f.tag(u"A"_s, u"DINT"_s, u"25"_s, kControllerScope, u"T"_s, u""_s);
    f.tag(u"C"_s, u"DINT"_s, u"25"_s, kControllerScope, u"A"_s, u"T"_s);
    QString t = u"T"_s, a = u"A"_s;
    // The chain is C to A to T, with an entry for each link. Only the entry in which A is the
    // alias may go; the one in which A is the target belongs to C.
    SetSymbol(f.sim.Tags.Symbols, t, u"A"_s);
    SetSymbol(f.sim.Tags.Symbols, a, u"C"_s);
    ASSERT_TRUE(alias(f, u"A"_s, QString()).ok);
    EXPECT_EQ(f.col(0, u"A"_s, u"AliasFor"_s), u"<null>"_s);
    EXPECT_EQ(f.col(1, u"A.3"_s, u"AliasFor"_s), u"<null>"_s);
    EXPECT_EQ(f.col(0, u"A"_s, u"DataType"_s), u"DINT"_s);
    EXPECT_EQ(f.col(0, u"A"_s, u"Value"_s), u"25"_s);
    EXPECT_EQ(f.count(1, u"1"_s, u"A"_s), 32);
    EXPECT_LT(symbolOf(f.sim.Tags.Symbols, u"A"_s), 0);
    EXPECT_GE(symbolOf(f.sim.Tags.Symbols, u"C"_s), 0) << "an alias of the tag keeps its own entry";
    EXPECT_EQ(f.view.cell(1, EditTagsColumn::Marker), u""_s);
    EXPECT_TRUE(f.view.calls.contains(u"rebuild"_s));
}

// The new-tag row has no name yet, so there is nothing to store. The edit fills in type, style and
// description from the target, opens the name editor with the temporary name and leaves tables and
// symbols alone.
TEST(SetAlias, OnTheNewTagRowAFoundTargetOnlyPresetsTheRow)
{
    EditsFixture f;
    f.tag(u"T"_s, u"DINT[3]"_s);
    ASSERT_TRUE(f.sim.conn.exec(u"UPDATE Table00 SET Description0 = 'Level' WHERE Tagname = 'T'"_s));
    const QStringList before = f.dumpAll();
    // An empty name as the cursor's tag puts it on the row for a new tag, whose number is read
    // back from the view.
    f.view.show({u"T"_s}, QString());
    const int newRow = f.view.row;
    QString typed = u"T(C)"_s;
    ASSERT_TRUE(f.edits.SetAlias(typed).ok);
    EXPECT_EQ(f.dumpAll(), before);
    EXPECT_EQ(f.view.cell(newRow, EditTagsColumn::AliasFor), u"T"_s);
    EXPECT_EQ(f.view.cell(newRow, EditTagsColumn::DataType), u"DINT[3]"_s);
    EXPECT_EQ(f.view.cell(newRow, EditTagsColumn::Style), u"Decimal"_s);
    EXPECT_EQ(f.view.cell(newRow, EditTagsColumn::Description), u"Level"_s);
    EXPECT_EQ(f.view.aliasName, kAliasTemporaryName.toString());
    EXPECT_EQ(f.view.nameEditor, kAliasTemporaryName.toString());
    EXPECT_TRUE(f.view.editingNewRow);
    // A rebuild would draw the view from the tables, which do not hold the new row.
    EXPECT_FALSE(f.view.calls.contains(u"rebuild"_s));
    EXPECT_LT(symbolOf(f.sim.Tags.Symbols, kAliasTemporaryName.toString()), 0);
}

// An alias that leads back to itself would have no base tag to end at. The search must follow
// members as well: D points at B.PRE, and B points at A, so D is refused although it never names
// A. Letter case makes no difference to a match.
TEST(SetAlias, RefusesATargetLeadingBackToTheTag)
{
    struct Case {
        const char *name;
        const char *typed;
    } cases[] = {
        {"itself", "A"},
        {"its own member", "A.PRE"},
        {"itself in other letters", "a"},
        {"a chain back to it", "B"},
        {"a longer chain back to it", "D"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditsFixture f;
        f.tag(u"A"_s, u"TIMER"_s);
        f.tag(u"B"_s, u"TIMER"_s, {}, kControllerScope, u"A"_s);
        f.tag(u"D"_s, u"TIMER"_s, {}, kControllerScope, u"B.PRE"_s);
        const QStringList before = f.dumpAll();
        // The box must be scripted before the edit runs, as it is answered from within SetAlias.
        f.dialogs.expectBoxContaining(platform::kAppTitle, u"Tag A was not made an alias."_s);
        EXPECT_FALSE(alias(f, u"A"_s, QString::fromLatin1(c.typed)).ok);
        EXPECT_EQ(f.dumpAll(), before);
        EXPECT_LT(symbolOf(f.sim.Tags.Symbols, u"A"_s), 0);
        // The refusal leaves the edit early, and that way out must put the normal cursor back too.
        EXPECT_FALSE(platform::busyCursorShown());
    }
}

// Clicked belongs to the alias and keeps its 1. The description belongs to the target and replaces
// "mine", even when the target's is empty, and the value goes from 1 to 4.
TEST(SetAlias, KeepsTheDisplayStateAndTakesTheTargetsDescription)
{
    struct Case {
        const char *name;
        const char *targetDescription; // "" for none
        const char *aliasScope;
    } cases[] = {
        {"a described target", "Lights lit", "CONTRFLAGX45BZ"},
        {"a target without one empties the alias's", "", "CONTRFLAGX45BZ"},
        {"a program alias of a controller tag", "Lights lit", "MainProgram"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditsFixture f;
        const QString scope = QString::fromLatin1(c.aliasScope);
        f.tag(u"T"_s, u"DINT"_s, u"4"_s);
        ASSERT_TRUE(f.sim.conn.exec(u"UPDATE Table00 SET Description0 = ?1 WHERE Tagname = 'T'"_s,
                                    {QString::fromLatin1(c.targetDescription)}));
        f.tag(u"A"_s, u"DINT"_s, u"1"_s, scope);
        ASSERT_TRUE(f.sim.conn.exec(u"UPDATE Table00 SET Clicked0 = '1', Description0 = 'mine' WHERE Tagname = 'A'"_s));
        f.sim.ProgTagsVisible = scope;
        f.sim.Tags.Scope = scope;
        // Runs with the view and the tag tables on the alias's scope, so that for MainProgram the
        // target T is found in the controller scope instead.
        ASSERT_TRUE(alias(f, u"A"_s, u"T"_s).ok);
        EXPECT_EQ(f.col(0, u"A"_s, u"Clicked"_s, scope), u"1"_s);
        EXPECT_EQ(f.col(0, u"A"_s, u"Description"_s, scope), QString::fromLatin1(c.targetDescription));
        EXPECT_EQ(f.view.cell(1, EditTagsColumn::Description), QString::fromLatin1(c.targetDescription));
        EXPECT_EQ(f.col(0, u"A"_s, u"Value"_s, scope), u"4"_s);
        // The alias stays where it was made: a program's alias of a
        // controller tag is no controller tag.
        EXPECT_EQ(f.count(0, QStringLiteral("Tagname = 'A' AND ProgName0 = '%1'").arg(scope)), 1);
    }
}

// A becomes a timer in place of a DINT, which removes its bit rows and adds new rows on two
// levels. The trigger stops this at one bit two levels down, and the dump must then match the DINT
// again, bit rows included.
TEST(SetAlias, AFailureLeavesTheTagAsItWas)
{
    EditsFixture f;
    f.tag(u"T"_s, u"TIMER"_s);
    f.tag(u"A"_s, u"DINT"_s, u"3"_s);
    const QStringList before = f.dumpAll();
    ASSERT_TRUE(f.sim.conn
                    .exec(u"CREATE TRIGGER fail BEFORE INSERT ON Table02 WHEN NEW.Col2 = 'A.ACC.7' "
                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s)
                    .ok);
    // The box gives the database's own reason on its second line, so the text raised by the
    // trigger must come through unchanged.
    f.dialogs.expectBox(platform::kAppTitle, u"Tag A was not made an alias.\ndisk full"_s);
    EXPECT_FALSE(alias(f, u"A"_s, u"T"_s).ok);
    EXPECT_EQ(f.dumpAll(), before);
    // The symbol table is held in memory and no database rollback reaches it, so it needs a check
    // of its own.
    EXPECT_LT(symbolOf(f.sim.Tags.Symbols, u"A"_s), 0);
    EXPECT_FALSE(f.edits.changing());
}

// Works first on one element and then on the whole tag, with the same tag in a program as a
// witness. T[1] is on level 1, so its members are on level 2 and their bits on level 3.
TEST(DelMemberRows, DeletesEveryRowBelowThePathInTheScopeShown)
{
    EditsFixture f;
    f.tag(u"T"_s, u"TIMER[2]"_s);
    f.tag(u"T"_s, u"TIMER[2]"_s, {}, kProg);
    ASSERT_TRUE(DelMemberRows(f.sim.conn, kControllerScope, u"T[1]"_s).ok);
    EXPECT_EQ(f.col(1, u"T[1]"_s, u"DataType"_s), u"TIMER"_s) << "the row of the path stays";
    EXPECT_EQ(f.col(2, u"T[1].PRE"_s, u"DataType"_s), u"<no row>"_s);
    EXPECT_EQ(f.col(3, u"T[1].PRE.4"_s, u"DataType"_s), u"<no row>"_s);
    // The neighbouring element keeps its rows, so the path must match as a whole and not just by
    // the tag name.
    EXPECT_EQ(f.col(2, u"T[0].PRE"_s, u"DataType"_s), u"DINT"_s);

    // Given the tag itself, the delete clears levels 1 to 3 and leaves the row on level 0, which
    // still says TIMER[2].
    ASSERT_TRUE(DelMemberRows(f.sim.conn, kControllerScope, u"T"_s).ok);
    EXPECT_EQ(f.count(1, u"ProgName1 = 'CONTRFLAGX45BZ'"_s) + f.count(2, u"ProgName2 = 'CONTRFLAGX45BZ'"_s) +
                  f.count(3, u"ProgName3 = 'CONTRFLAGX45BZ'"_s),
              0);
    EXPECT_EQ(f.col(0, u"T"_s, u"DataType"_s), u"TIMER[2]"_s);
    // 128 is 2 timers x 2 DINT members (PRE and ACC) x 32 bits, all still there for the program.
    EXPECT_EQ(f.count(3, u"ProgName3 = 'MainProgram'"_s), 128) << "another scope keeps its rows";
}

// Clearing or deleting the rows under a tag or member of a big project finds
// them through an index on every level, never by reading the whole scope.
TEST(DelMemberRows, EveryStatementGoesByAnIndex)
{
    EditsFixture f;
    // Joins the lists of three parts of the edit code; a statement left out of its list is not
    // checked here.
    for (const QString &sql : TagEditStatementTexts() + TypedRowsStatementTexts() + TagCommitStatementTexts())
        testing::expectLookupByIndex(f.sim.conn, sql);
}

} // namespace
} // namespace varnholt
