// Acceptance of the operand entry box: element text, the rung's record, the
// tag values and the automatic tags.

#include "simulator/editing/editor/operandentry.h"

#include "simulator/aoi/aoivalues.h"
#include "simulator/editing/editor/doubleclick.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/ladder/renderer/simulatorvalues.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"
#include "tests/simulator/ladder/model/ladderfixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace varnholt;
using namespace varnholt::editor;
using platform::MsgAnswer;

// Value lines, the ones keyed HoldPVal, report a number that is too large with this text, while
// the preset, length and similar member lines use the signed text below. Tests that match the
// whole box append the reason after it, so the line break and the single blank following it count
// as part of the expected wording.
const QString kOverflow = QStringLiteral("Failed to modify the tag value.\r\n Value overflow.");
const QString kSignedOverflow = QStringLiteral("Failed to modify the tag value.\r\n Signed value overflow.");
const QString kControlBlock =
    QStringLiteral("The Control Block length is 23 words and should be entered as an integer tag.");

// Remembers the tags it was asked to make and registers them as the commit would.
class RecordingAutoTags : public AutoTags {
public:
    // Fields stand in the parameter order of addTag, so a call is recorded by plain aggregate
    // initialization. The defaulted comparison lets a test compare the whole vector at once, which
    // checks name, type, scope and the number of requests together.
    struct Call {
        QString name, type, scope;
        bool operator==(const Call &) const = default;
    };
    // The request is only recorded here: no tag table and no database row is touched. A test that
    // needs the real rows hands a CommitAutoTags to AccepttxtLabel instead.
    bool addTag(const QString &name, const QString &dataType, const QString &scope) override
    {
        calls.push_back({name, dataType, scope});
        return answer;
    }
    std::vector<Call> calls;
    // Set to false, it plays a tag creation that was refused. The acceptance then has to keep the
    // box open and leave the operand as it was.
    bool answer = true;
};

// Each test gets its own simulator with an empty in-memory tag database. The usual course is to
// create tags, call load() for the rungs, select an element, accept a text, and then compare three
// things: the element in the ladder grid, the rung's stored text and the tag's value.
class OperandEntryTest : public ::testing::Test {
protected:
    // The schema can only be made once the connection is open, so the order of the two assertions
    // matters. Derived fixtures call this before adding their own tags, because the reset of the
    // tag tables would wipe tags added earlier. One test also calls it again for each of its
    // cases.
    void SetUp() override
    {
        ResetTagTables(sim.Tags);
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        // This is the shown program. The name has to equal the one load() builds, since automatic
        // tags are requested in this scope and existing tags are looked for here and in controller
        // scope.
        sim.Routines.Organizer.LatestProg = QStringLiteral("MainProgram");
    }

    // One routine of one program holding these rungs; the first element of
    // the first rung selected.
    void load(const QStringList &rungs, const QString &routine = QStringLiteral("MainRoutine"))
    {
        // Rungs are added in list order, so the first string becomes rung 0. Many tests add a
        // second rung holding just ";" as a bystander whose text must survive the edit.
        laddertest::ProgBuilder b(sim);
        b.program(QStringLiteral("MainProgram"), routine).routine(routine);
        for (const QString &r : rungs)
            b.rung(r);
        b.load();
        // Programs and routines are counted from 1, as are the elements of a rung, whereas rungs
        // are counted from 0. That is why select(0, 1) means the first element of the first rung,
        // and why element 0 serves elsewhere as "nothing selected".
        sim.Routines.ProgNo = 1;
        sim.Routines.RoutNo = 1;
        select(0, 1);
    }
    // Only the two selection fields change, with no range check, so a test can also set 0 or -1 as
    // the element. lineOf() and accept() both work on this selection, so it has to be set before
    // either is called.
    void select(int rung, int elem)
    {
        sim.Routines.RungSel = rung;
        sim.Routines.InstrSel = elem;
    }
    // The box line of the selected element whose slot key is slot.
    int lineOf(const QString &slot)
    {
        // The selected element is split again with the simulator's own SplitInstr, so a test finds
        // a line by its key and not by a fixed number. Operand lines such as Param(2) and value
        // lines such as HoldPVal(1) share one list, hence a line's position need not equal its
        // operand number.
        const LadderState &lad = sim.Routines;
        const ladder::GridRoutine routine(lad.LADS, lad.ProgNo, lad.RoutNo);
        const ladder::SimulatorValues values(sim);
        CurrentInstruction ci;
        ladder::SplitInstr(ci, routine, lad.RungSel, lad.InstrSel, values, sim.Types);
        for (std::size_t i = 1; i < ci.ParamSlots.size(); ++i)
            if (ci.ParamSlots[i] == slot)
                return int(i);
        // ADD_FAILURE does not end the test, so the caller goes on with -1, the number that also
        // stands for no selected line. After a mistyped key, further failures in the same case are
        // therefore consequences of this one.
        ADD_FAILURE() << "no line " << slot.toStdString();
        return -1;
    }
    // The empty last field says that no tag came from the New Tag dialog, so the typed text is
    // what counts. Requests for automatic tags go to the recorder.
    AcceptOutcome accept(EntryLine line, int paramSel, const QString &text)
    {
        return AccepttxtLabel(sim, OperandEntry{line, paramSel, text, std::nullopt}, tags);
    }
    AcceptOutcome acceptOn(const QString &slot, const QString &text)
    {
        return accept(EntryLine::BoxLine, lineOf(slot), text);
    }
    // The grid keeps an element as a comma list with the mnemonic first, such as "XIC,Start",
    // while the rung record holds "XIC(Start)". Tests compare both forms because an acceptance has
    // to change them together.
    QString element(int rung = 0, int elem = 1) const { return sim.Routines.LADS.cell(1, 1, rung, elem); }
    // The stored text of rung r (the routine's row is ProgData row 1).
    QString record(int rung = 0) const { return sim.ProgData[std::size_t(2 + rung)][progfield::RungText]; }
    // The value in memory (the database holds no rows of these tags).
    QString value(const QString &tag)
    {
        // LookUpVal reads memory while the scanning flag is set and the database otherwise, so the
        // flag is raised just for the lookup. The tag name is copied into a local first because
        // the lookup is given a variable of its own.
        QString t = tag;
        sim.ScanningIsOn = true;
        const QString v = LookUpVal(sim, t);
        // The flag is cleared and not restored to its former state. A test that plays a running
        // program has to set ScanningIsOn again after each call of value().
        sim.ScanningIsOn = false;
        return v;
    }
    // The type is registered before the value is added. Being a void helper with an ASSERT inside,
    // it returns early on failure but does not stop the calling test; the failure is still
    // recorded.
    void tag(const QString &name, const QString &type, const QString &v = QStringLiteral("0"))
    {
        AddToListOfDTs(sim.Tags, name, type);
        ASSERT_TRUE(AddArrayTag(sim.Tags, name, v));
    }
    // A timer needs an entry for itself and one for each member that is used, both DINT. Without
    // the .PRE entry an entry on the preset line is refused with the message that no tag of that
    // name was found, as a later test shows for the name Gone.
    void timer(const QString &name, int pre)
    {
        AddToListOfDTs(sim.Tags, name, QStringLiteral("TIMER"));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, name, QStringLiteral("TIMER"), QString()));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + ".PRE", QStringLiteral("DINT"), QString::number(pre)));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + ".ACC", QStringLiteral("DINT"), QStringLiteral("0")));
    }
    // A base row of the tag database in scope.
    void dbTag(const QString &name, const QString &type, const QString &scope)
    {
        // Level 0 is the table of base tags, and its path and column names are asked of the table
        // description, not written out. Only the database gets the tag: no value is added to
        // memory, so value() is not the way to read it back.
        const TagTable &t = tagTable(0);
        platform::db::Statement insert = sim.conn.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                                                              .arg(t.table, t.pathColumn, t.column(u"ProgName"),
                                                                   t.column(u"DataType")));
        ASSERT_TRUE(insert.isValid());
        insert.bind(1, name);
        insert.bind(2, scope);
        insert.bind(3, type);
        ASSERT_TRUE(insert.execute());
    }

    Simulator sim;
    // A test announces each message box before the call that raises it, either by its whole text
    // or by a part of it. The boxes shown can be read back afterwards, for instance to check their
    // icon and help topic.
    testsupport::ScriptedDialogs dialogs;
    RecordingAutoTags tags;
};

// One row describes an entry and both texts it must lead to. elem counts from 1 within the rung,
// element is the comma form of that element alone, and stored is the text of the whole rung,
// including elements that were not touched.
struct TextCase {
    const char *name;
    const char *rung;
    int elem;
    EntryLine line;
    const char *slot; // box line by slot key; nullptr: ParamSel 0 (title) or not a box line
    const char *entry;
    const char *element;
    const char *stored;
};

// Each case checks that the new text reaches the grid and the record, that the neighbouring rung
// is left alone and that the selection stays. For example, TON typed over the symbol of OTL(Out)
// gives "TON,Out,?,?": Out stays operand 1 and the two further lines start as "?". The box's own
// name, txtLabel, counts as an empty entry and also gives "?".
TEST_F(OperandEntryTest, EntryBecomesTheElementAndTheRungRecord)
{
    const TextCase cases[] = {
        {"blank operand", "XIC(Start)OTE(Out);", 1, EntryLine::OperandName, nullptr, "   ", "XIC,?", "XIC(?)OTE(Out);"},
        {"empty operand", "XIC(Start)OTE(Out);", 1, EntryLine::OperandName, nullptr, "", "XIC,?", "XIC(?)OTE(Out);"},
        {"box's own name", "XIC(Start)OTE(Out);", 1, EntryLine::OperandName, nullptr, "txtLabel", "XIC,?",
         "XIC(?)OTE(Out);"},
        {"symbol keeps operand", "XIC(Start)OTE(Out);", 1, EntryLine::Symbol, nullptr, "XIO", "XIO,Start",
         "XIO(Start)OTE(Out);"},
        {"small letters on a symbol", "XIC(Start)OTE(Out);", 1, EntryLine::Symbol, nullptr, "xio", "XIO,Start",
         "XIO(Start)OTE(Out);"},
        {"small letters on a title", "MOV(A,B);", 1, EntryLine::BoxLine, nullptr, "neg", "NEG,A,B", "NEG(A,B);"},
        {"operand keeps symbol", "XIC(Start)OTE(Out);", 1, EntryLine::OperandName, nullptr, "Stop", "XIC,Stop",
         "XIC(Stop)OTE(Out);"},
        {"title keeps operands", "MOV(A,B);", 1, EntryLine::BoxLine, nullptr, "NEG", "NEG,A,B", "NEG(A,B);"},
        // An instruction of another operand count keeps the operands in
        // their places: its further lines "?" each, as the palette gives
        // them, the ones it has no line for left out (and told, below).
        {"symbol to a timer", "XIC(Start)OTL(Out);", 2, EntryLine::Symbol, nullptr, "TON", "TON,Out,?,?",
         "XIC(Start)TON(Out,?,?);"},
        {"title to more operands", "MOV(A,B);", 1, EntryLine::BoxLine, nullptr, "ADD", "ADD,A,B,?", "ADD(A,B,?);"},
        {"title to fewer operands", "ADD(A,B,C);", 1, EntryLine::BoxLine, nullptr, "MOV", "MOV,A,B", "MOV(A,B);"},
        {"timer title to a coil", "TON(T1,?,?);", 1, EntryLine::BoxLine, nullptr, "OTE", "OTE,T1", "OTE(T1);"},
        {"SWPB order mode", "SWPB(Src,REVERSE,Dst);", 1, EntryLine::BoxLine, "SWPParam(2)", "WORD",
         "SWP,Src,WORD,Dst", "SWP(Src,WORD,Dst);"},
        {"JSR line 2", "JSR(R,P4,P2,P3);", 1, EntryLine::BoxLine, "Param(2)", "X", "JSR,R,P4,X,P3",
         "JSR(R,P4,X,P3);"},
        {"JSR routine line", "JSR(R,P4,P2,P3);", 1, EntryLine::BoxLine, "Param(1)", "Sub", "JSR,Sub,P4,P2,P3",
         "JSR(Sub,P4,P2,P3);"},
        {"expression keeps its blanks", "CPT(Dest,A+B);", 1, EntryLine::BoxLine, "Param(2)", " A AND B ",
         "CPT,Dest,A AND B", "CPT(Dest,A AND B);"},
        {"second element", "XIC(Start)OTE(Out);", 2, EntryLine::OperandName, nullptr, "Lamp", "OTE,Lamp",
         "XIC(Start)OTE(Lamp);"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        load({QString::fromLatin1(c.rung), QStringLiteral(";")});
        select(0, c.elem);
        // Cleared after loading, so that the check further down proves the acceptance itself
        // marked the project as changed.
        sim.FileChgd = false;
        // Three kinds of target are told apart here: a slot key is turned into its line, a box
        // line without a key means the title at 0, and an operand or symbol outside a box has no
        // line and gets -1. The element must already be selected, because lineOf() splits the
        // selection.
        const int sel = c.slot ? lineOf(QString::fromLatin1(c.slot)) : (c.line == EntryLine::BoxLine ? 0 : -1);
        const AcceptOutcome out = accept(c.line, sel, QString::fromLatin1(c.entry));
        EXPECT_EQ(out.result, Acceptance::Stored);
        EXPECT_EQ(element(0, c.elem), QString::fromLatin1(c.element));
        EXPECT_EQ(record(0), QString::fromLatin1(c.stored));
        EXPECT_EQ(record(1), QStringLiteral(";")) << "other rungs keep their text";
        EXPECT_TRUE(sim.FileChgd);
        EXPECT_EQ(sim.Routines.RungSel, 0);
        EXPECT_EQ(sim.Routines.InstrSel, c.elem);
    }
}

// A new mnemonic that takes fewer operands says which it left out; one
// that only drops empty ("?") lines, or takes more, says nothing of them.
TEST_F(OperandEntryTest, ARenameThatLeavesOperandsOutSaysWhich)
{
    // The counting goes by the operands of the rung's text. ADD(A,B,C) renamed to OTE keeps A in
    // its only place, so B and C are named with "were"; renamed to MOV it loses C alone, named
    // with "was". In ADD(A,?,?) the dropped third operand is a "?", so there is nothing to tell.
    const struct {
        const char *rung;
        EntryLine line;
        const char *entry;
        const char *notice;
    } cases[] = {
        {"ADD(A,B,C);", EntryLine::BoxLine, "MOV", "MOV takes 2 operands, so C was left out."},
        {"LIM(Lo,V,Hi);", EntryLine::BoxLine, "NOT", "NOT takes 2 operands, so Hi was left out."},
        {"ADD(A,B,C);", EntryLine::BoxLine, "OTE", "OTE takes 1 operand, so B, C were left out."},
        // A timer's preset and accumulator are operands of its text too.
        {"TON(T1,5000,0);", EntryLine::BoxLine, "OTE", "OTE takes 1 operand, so 5000, 0 were left out."},
        {"ADD(A,?,?);", EntryLine::BoxLine, "MOV", ""},
        {"MOV(A,B);", EntryLine::BoxLine, "ADD", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rung);
        load({QString::fromLatin1(c.rung), QStringLiteral(";")});
        select(0, 1);
        const AcceptOutcome out = accept(c.line, 0, QString::fromLatin1(c.entry));
        EXPECT_EQ(out.result, Acceptance::Stored);
        // An empty notice in the table means that nothing was left out. Even then the outcome may
        // carry another notice, so only the words "left out" are ruled out, and in the other cases
        // only the beginning of the text is fixed.
        if (*c.notice)
            EXPECT_TRUE(out.notice.startsWith(QString::fromLatin1(c.notice))) << out.notice.toStdString();
        else
            EXPECT_FALSE(out.notice.contains(u"left out")) << out.notice.toStdString();
    }
}

// An operand that can name no tag is refused with the reason and nothing
// is stored: a name with blanks (before, "Run x" was stored as Run_x), and
// an element or bit of a BOOL (before, Start[0] on an alias of an input
// point was stored and drawn as that point's element). A bit of a DINT and
// the BOOL itself are taken.
TEST_F(OperandEntryTest, AnOperandNamingNoTagIsRefusedNeverChanged)
{
    // A bit or element can be refused for its type only when the type is known, which these rows
    // provide. An unknown name in the same form is stored: another test enters Recipe[2].Run
    // without any such tag. Start and Flags differ in type alone, so Start.5 is refused and
    // Flags.5 is taken.
    dbTag(QStringLiteral("Start"), QStringLiteral("BOOL"), kControllerScope);
    dbTag(QStringLiteral("Flags"), QStringLiteral("DINT"), kControllerScope);
    const struct {
        const char *name;
        const char *rung;
        EntryLine line;
        const char *slot;
        const char *entry;
        const char *reason; // empty: stored
    } cases[] = {
        {"blanks on a contact", "XIC(Stop)OTE(Out);", EntryLine::OperandName, nullptr, "Run x",
         "'Run x' cannot name a tag: a tag name holds no blanks."},
        {"blanks around and inside", "XIC(Stop)OTE(Out);", EntryLine::OperandName, nullptr, " my tag ",
         "'my tag' cannot name a tag: a tag name holds no blanks."},
        {"blanks on a box line", "MOV(A,B);", EntryLine::BoxLine, "Param(1)", "Run x",
         "'Run x' cannot name a tag: a tag name holds no blanks."},
        {"an element of a BOOL", "XIC(Stop)OTE(Out);", EntryLine::OperandName, nullptr, "Start[0]",
         "'Start[0]' cannot name a tag: Start is a BOOL, which has no elements or bits."},
        {"a bit of a BOOL", "XIC(Stop)OTE(Out);", EntryLine::OperandName, nullptr, "Start.5",
         "'Start.5' cannot name a tag: Start is a BOOL, which has no elements or bits."},
        {"a bit of a BOOL on a box line", "MOV(A,B);", EntryLine::BoxLine, "Param(2)", "Start.5",
         "Start is a BOOL, which has no elements or bits."},
        {"the BOOL itself", "XIC(Stop)OTE(Out);", EntryLine::OperandName, nullptr, "Start", ""},
        {"a bit of a DINT", "XIC(Stop)OTE(Out);", EntryLine::OperandName, nullptr, "Flags.5", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        load({QString::fromLatin1(c.rung), QStringLiteral(";")});
        // Both texts are taken before the entry, because a refusal must leave the grid and the
        // record exactly as they were. The expected box is likewise announced first, since it
        // appears during the call.
        const QString before = element(), rung = record();
        const QString reason = QString::fromLatin1(c.reason);
        if (!reason.isEmpty())
            dialogs.expectBoxContaining(platform::kAppTitle, reason);
        const int sel = c.slot ? lineOf(QString::fromLatin1(c.slot)) : -1;
        // Blanks at the ends are removed before the name is judged, which is why " my tag " is
        // refused under the name 'my tag': the inner blank is the one that counts.
        const AcceptOutcome out = accept(c.line, sel, QString::fromLatin1(c.entry));
        if (reason.isEmpty()) {
            EXPECT_EQ(out.result, Acceptance::Stored);
            EXPECT_EQ(element(), QStringLiteral("XIC,") + QLatin1String(c.entry));
            continue;
        }
        EXPECT_EQ(out.result, Acceptance::KeptOpen);
        EXPECT_EQ(element(), before);
        EXPECT_EQ(record(), rung);
    }
}

// What a project file cannot keep as typed is refused with the reason and
// the box stays open: a name longer than a tag name may be (a paste of
// thousands of characters), a quotation mark, a control character. Before,
// they were stored, and a save dropped the control characters, so the rung
// reopened was not the one shown. A name of the longest length is taken.
TEST_F(OperandEntryTest, WhatAProjectCannotKeepIsRefusedWithTheReasonAndTheBoxStaysOpen)
{
    // The two lengths mark the border: 40 characters are stored and 41 after the dot of a member
    // are refused. The expression case shows that a tab is not treated like a blank, since blanks
    // inside a CPT expression are kept. The entries are QString because one of them contains a
    // NUL, at which a plain C string would end.
    const struct {
        const char *name;
        EntryLine line;
        const char *slot;
        QString entry;
        const char *reason; // empty: stored as typed
    } cases[] = {
        {"a pasted name of 10,000 characters", EntryLine::OperandName, nullptr, QString(10000, u'A'),
         "at most 40 characters"},
        {"a member name of 41 characters", EntryLine::OperandName, nullptr, QStringLiteral("T.") + QString(41, u'm'),
         "at most 40 characters"},
        {"a name of 40 characters", EntryLine::OperandName, nullptr, QString(40, u'N'), ""},
        {"a quotation mark", EntryLine::OperandName, nullptr, QStringLiteral("Start\"1"), "quotation mark"},
        {"a NUL", EntryLine::OperandName, nullptr, QStringLiteral("Sta") + QChar(0) + QStringLiteral("rt"),
         "control characters"},
        {"a bell in a box line", EntryLine::BoxLine, "Param(2)", QStringLiteral("B\x07"), "control characters"},
        {"a tab in an expression", EntryLine::BoxLine, "Param(2)", QStringLiteral("A\t+ B"), "control characters"},
        {"a line break", EntryLine::OperandName, nullptr, QStringLiteral("Start\nStop"), "control characters"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The form of the line picks the rung: box lines are tried on the expression of a CPT,
        // everything else on a contact. The table therefore needs no rung text of its own.
        const bool box = c.line == EntryLine::BoxLine;
        load({box ? QStringLiteral("CPT(Dest,A+B);") : QStringLiteral("XIC(Start)OTE(Out);"), QStringLiteral(";")});
        const QString before = element(), rung = record();
        sim.FileChgd = false;
        const QString reason = QString::fromLatin1(c.reason);
        if (!reason.isEmpty())
            dialogs.expectBoxContaining(platform::kAppTitle, reason);
        const AcceptOutcome out = accept(c.line, box ? lineOf(QString::fromLatin1(c.slot)) : -1, c.entry);
        if (reason.isEmpty()) {
            EXPECT_EQ(out.result, Acceptance::Stored);
            EXPECT_EQ(element(), QStringLiteral("XIC,") + c.entry);
            continue;
        }
        EXPECT_EQ(out.result, Acceptance::KeptOpen);
        EXPECT_EQ(element(), before);
        EXPECT_EQ(record(), rung);
        // A refusal must not mark the project as changed either, or the user would be asked to
        // save an edit that never took place.
        EXPECT_FALSE(sim.FileChgd);
    }
}

// A new order mode swaps the destination's bytes at once, offline: once,
// so that a tag swapped in place does not come back as it was.
TEST_F(OperandEntryTest, ANewSwapOrderSwapsTheDestinationOnce)
{
    // Src holds the bytes 12 34 56 78. WORD exchanges the two halves to 56 78 12 34, HIGH/LOW the
    // bytes within each half to 34 12 78 56, and REVERSE, typed as 0, gives 78 56 34 12. The
    // in-place case catches a second swap, which would bring 12 34 56 78 back. With the unknown
    // order BYTES the text is still stored as the operand, but Dst keeps its 7.
    const struct {
        const char *name;
        const char *rung;
        const char *order;
        const char *tag;
        std::int32_t expected;
    } cases[] = {
        {"word order into another tag", "SWPB(Src,REVERSE,Dst);", "WORD", "Dst", std::int32_t(0x56781234)},
        {"high/low in place", "SWPB(Src,REVERSE,Src);", "HIGH/LOW", "Src", std::int32_t(0x34127856)},
        {"reverse by its digit", "SWPB(Src,WORD,Dst);", "0", "Dst", std::int32_t(0x78563412)},
        {"an unknown order writes nothing", "SWPB(Src,WORD,Dst);", "BYTES", "Dst", 7},
    };
    for (const auto &c : cases) {
        // Tables and database rows are set up anew for each case, because a swap changes the
        // destination and the next case counts on Src and Dst having their starting values.
        SCOPED_TRACE(c.name);
        // Offline the values live in the tag database as well as in memory.
        ResetTagTables(sim.Tags);
        ASSERT_TRUE(sim.conn.exec(QStringLiteral("DELETE FROM Table00")));
        for (const auto &[name, v] : {std::pair{"Src", 0x12345678}, std::pair{"Dst", 7}}) {
            tag(QString::fromLatin1(name), QStringLiteral("DINT"), QString::number(v));
            ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0, Style0, Value0) "
                                                     "VALUES (?, ?, 'DINT', 'Decimal', ?)"),
                                      {QString::fromLatin1(name), kControllerScope, QString::number(v)}));
        }
        load({QString::fromLatin1(c.rung)});
        ASSERT_EQ(acceptOn(QStringLiteral("SWPParam(2)"), QString::fromLatin1(c.order)).result, Acceptance::Stored);
        // The first lookup runs with the scanning flag off and so reads the database, and value()
        // then reads memory. Both must hold the swapped number, or the tag would show one value
        // offline and another once the program runs.
        QString stored = QString::fromLatin1(c.tag);
        EXPECT_EQ(LookUpVal(sim, stored), QString::number(c.expected)) << "the tag database";
        EXPECT_EQ(value(QString::fromLatin1(c.tag)), QString::number(c.expected)) << "memory";
        EXPECT_TRUE(element().contains(QString::fromLatin1(c.order))) << element().toStdString();
        EXPECT_TRUE(element().startsWith(u"SWP,")) << "rewritten as SWP: " << element().toStdString();
    }
}

// A name handed over by the dialog wins over the text in the box, so "typed" must not turn up in
// any element. It also goes into an operand in every case here, even when the entry line is the
// symbol, so a tag name cannot become a mnemonic.
TEST_F(OperandEntryTest, ATagFromTheNewTagDialogBecomesTheOperand)
{
    load({QStringLiteral("XIC(Start)TON(?,1000,0);")});
    const auto withNewTag = [this](EntryLine line, int sel, const char *name) {
        return AccepttxtLabel(sim, OperandEntry{line, sel, QStringLiteral("typed"), QString::fromLatin1(name)}, tags);
    };
    ASSERT_EQ(withNewTag(EntryLine::OperandName, -1, "Pump").result, Acceptance::Stored);
    EXPECT_EQ(element(), QStringLiteral("XIC,Pump"));
    ASSERT_EQ(withNewTag(EntryLine::Symbol, -1, "Motor").result, Acceptance::Stored);
    EXPECT_EQ(element(), QStringLiteral("XIC,Motor")) << "the symbol stays, the operand is the new tag";
    select(0, 2);
    // No line selected on the box: the new tag goes into operand 1, and the
    // dialog has made it, so nothing more is created.
    ASSERT_EQ(withNewTag(EntryLine::BoxLine, -1, "Delay").result, Acceptance::Stored);
    EXPECT_EQ(element(0, 2), QStringLiteral("TON,Delay,1000,0"));
    // Typed by hand into the first line of a TON, an unknown name would have led to a request for
    // a TIMER tag, as a later test shows.
    EXPECT_TRUE(tags.calls.empty());
}

// Elements are counted from 1, so neither 0 nor -1 names one. The entry has to be ignored without
// a box and without marking the project, and the same holds when an element is selected but no
// entry line is given.
TEST_F(OperandEntryTest, NothingHappensWithoutAnElement)
{
    load({QStringLiteral("XIC(Start);")});
    for (int elem : {0, -1}) {
        select(0, elem);
        sim.FileChgd = false;
        EXPECT_EQ(accept(EntryLine::OperandName, -1, QStringLiteral("X")).result, Acceptance::Ignored);
        EXPECT_FALSE(sim.FileChgd);
        EXPECT_EQ(record(0), QStringLiteral("XIC(Start);"));
    }
    select(0, 1);
    EXPECT_EQ(accept(EntryLine::None, -1, QStringLiteral("X")).result, Acceptance::Ignored);
    EXPECT_FALSE(sim.FileChgd);
}

// The whole program table is copied before the entry and compared after a single undo. If the grid
// and the record were saved as separate steps, one undo would bring back only part of the state
// and one of the last two checks would fail.
TEST_F(OperandEntryTest, OneAcceptanceIsOneUndoStepAndTheEndRungIsNeverWritten)
{
    load({QStringLiteral("XIC(Start);"), QStringLiteral(";")});
    const ProgTable before = sim.ProgData;
    ASSERT_EQ(accept(EntryLine::Symbol, -1, QStringLiteral("XIO")).result, Acceptance::Stored);
    // The end rung of a routine is not part of the stored program, so no record may begin with END
    // after the routine has been written back. Record 1 is checked as well, because it is the
    // neighbour of that end rung.
    for (const ProgRow &row : sim.ProgData)
        EXPECT_FALSE(row[progfield::RungText].startsWith(u"END"));
    EXPECT_EQ(record(1), QStringLiteral(";"));
    ASSERT_TRUE(UndoLastEdit(sim));
    EXPECT_EQ(element(), QStringLiteral("XIC,Start"));
    EXPECT_EQ(sim.ProgData, before);
}

// The second line of a TON is its preset. The number has to arrive in three places: the tag
// T1.PRE, the operand in the grid and the rung record. No automatic tag may be requested, since a
// number names none.
TEST_F(OperandEntryTest, MemberLinesWriteTheTimersMembers)
{
    timer(QStringLiteral("T1"), 1000);
    load({QStringLiteral("TON(T1,1000,0);")});
    ASSERT_EQ(acceptOn(QStringLiteral("Param(2)"), QStringLiteral("5000")).result, Acceptance::Stored);
    EXPECT_EQ(value(QStringLiteral("T1.PRE")), QStringLiteral("5000"));
    EXPECT_EQ(element(), QStringLiteral("TON,T1,5000,0"));
    EXPECT_EQ(record(), QStringLiteral("TON(T1,5000,0);"));
    EXPECT_TRUE(tags.calls.empty());
}

// While the program runs: a value typed into a line that holds one reaches
// the running tags; a name or mnemonic, which the running scan would never
// see, is refused and nothing changes.
TEST_F(OperandEntryTest, WhileTheProgramRunsOnlyValuesAreTaken)
{
    timer(QStringLiteral("T1"), 1000);
    load({QStringLiteral("TON(T1,1000,0);"), QStringLiteral("XIC(Start)OTE(Out);")});
    // Set after load(), so the rungs are entered as in a stopped program and only the acceptance
    // sees a running one.
    sim.ScanningIsOn = true;
    ASSERT_EQ(acceptOn(QStringLiteral("Param(2)"), QStringLiteral("5000")).result, Acceptance::Stored);
    EXPECT_EQ(value(QStringLiteral("T1.PRE")), QStringLiteral("5000"));
    EXPECT_EQ(element(), QStringLiteral("TON,T1,5000,0"));

    struct Case {
        const char *name;
        int rung;
        EntryLine line;
        const char *slot;
        const char *entry;
        const char *element;
    };
    // The expected text of the box shows 5000 and not 1000, because the value accepted before
    // stays in force while the later name is refused. The timer's first line is a box line like
    // the preset, so what decides is whether the line holds a value, not which kind of line it is.
    const Case refused[] = {
        {"a contact's operand", 1, EntryLine::OperandName, nullptr, "Stop", "XIC,Start"},
        {"a contact's mnemonic", 1, EntryLine::Symbol, nullptr, "XIO", "XIC,Start"},
        {"a box's tag line", 0, EntryLine::BoxLine, "Param(1)", "T2", "TON,T1,5000,0"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        select(c.rung, 1);
        // This has to be repeated in the loop because value() above left the flag cleared.
        sim.ScanningIsOn = true;
        const Acceptance got = c.slot ? acceptOn(QLatin1String(c.slot), QLatin1String(c.entry)).result
                                      : accept(c.line, -1, QLatin1String(c.entry)).result;
        EXPECT_EQ(got, Acceptance::NotWhileRunning);
        EXPECT_EQ(element(c.rung), QLatin1String(c.element));
        EXPECT_TRUE(tags.calls.empty()) << "no tag is made for it";
    }
}

// The box text is matched as a whole here, including the prefix and the allowed range. 3000000000
// lies above 2147483647, the largest DINT, and gets the signed overflow text; "abc" is no number
// and gets a different sentence without any overflow wording. After both, the preset, the element
// and the record still say 1000.
TEST_F(OperandEntryTest, RefusedMemberWritesKeepThePresetAndTheBoxOpen)
{
    timer(QStringLiteral("T1"), 1000);
    load({QStringLiteral("TON(T1,1000,0);")});
    const std::pair<const char *, QString> refusals[] = {
        {"3000000000", kSignedOverflow + QStringLiteral(" '3000000000' is out of range: the preset of a TIMER holds 0 "
                                                          "to 2147483647.")},
        {"abc", QStringLiteral("Failed to modify the tag value.\r\n 'abc' is not a number. The preset is a whole number "
                               "of milliseconds typed into the box, not a tag.")},
    };
    for (const auto &[entry, refusal] : refusals) {
        SCOPED_TRACE(entry);
        sim.FileChgd = false;
        dialogs.expectBox(platform::kAppTitle, refusal);
        EXPECT_EQ(acceptOn(QStringLiteral("Param(2)"), QString::fromLatin1(entry)).result, Acceptance::KeptOpen);
        EXPECT_EQ(value(QStringLiteral("T1.PRE")), QStringLiteral("1000"));
        EXPECT_EQ(element(), QStringLiteral("TON,T1,1000,0"));
        EXPECT_EQ(record(), QStringLiteral("TON(T1,1000,0);"));
        EXPECT_FALSE(sim.FileChgd);
    }
    // The icon and the help topic are looked at once, on the first box shown, after the loop has
    // checked the texts.
    const platform::MessageBoxRequest &box = dialogs.boxes().front();
    EXPECT_EQ(box.icon, platform::MsgIcon::Information);
    EXPECT_EQ(box.helpFile, QStringLiteral("RU5000.chm"));
    EXPECT_EQ(box.helpTopic, QStringLiteral("ru5000/Failed_to_modify_the_tag_value.htm"));
}

// A member write the tag values refuse for another reason than the size of
// the number says that reason.
TEST_F(OperandEntryTest, AMemberWriteRefusedForAnotherReasonSaysIt)
{
    // No timer of this name is created, so the write fails although 500 fits a preset easily. The
    // message must then name the absent tag and not speak of an overflow.
    load({QStringLiteral("TON(Gone,1000,0);")});
    dialogs.expectBox(platform::kAppTitle,
                      QStringLiteral("Failed to modify the tag value.\r\n No tag of that name was found in this scope."));
    EXPECT_EQ(acceptOn(QStringLiteral("Param(2)"), QStringLiteral("500")).result, Acceptance::KeptOpen);
    EXPECT_EQ(element(), QStringLiteral("TON,Gone,1000,0"));
}

// What the student types is stored as typed or refused with its reason:
// each line takes what its operand can hold. A timer's preset is a whole
// number of milliseconds, never negative, never a tag (a MOV's source may
// well be the timer's .PRE); a counter's preset may be negative; a contact
// names a tag; a value line takes a number its tag's type holds.
TEST_F(OperandEntryTest, TypedValuesAreStoredAsTypedOrRefusedWithTheReason)
{
    // The two openings separate two kinds of refusal: this one is for numbers that could not be
    // written to a tag, the next for names that cannot become an operand. Name refusals
    // additionally end with the grammar sentence.
    const QString failed = QStringLiteral("Failed to modify the tag value.\r\n ");
    const QString notChanged = QStringLiteral("The operand was not changed.\r\n");
    const QString grammar = QStringLiteral(" A tag name holds letters, digits and _; a member or bit follows a \".\" "
                                           "(Tank.Level, Flags.3), an element's number stands in [ ] (Recipe[2]).");
    // Only preset entries that are not a number at all carry this hint, such as "abc", "3 4", an
    // empty text or a tag name. 12.5 and -5 are numbers, so they get a reason of their own without
    // it.
    const QString presetHint =
        QStringLiteral(" The preset is a whole number of milliseconds typed into the box, not a tag.");
    // A row is either stored or refused, told apart by whether element is null. A stored row may
    // also name a tag and the value it must hold afterwards; a refused one gives the complete text
    // of the box.
    struct Case {
        const char *rung;
        int elem;
        EntryLine line;
        const char *slot; // nullptr: the operand over a contact or coil
        // The QString constructor reads the literal as UTF-8, so the ö of Motör stays one
        // character. With fromLatin1, which the other tables use for plain ASCII, its two bytes
        // would become two characters and the refusal would quote the wrong one.
        QString entry;
        const char *element; // stored; nullptr: refused
        QString refusal = {}; // the box's text when refused
        const char *member = nullptr, *memberValue = nullptr; // a value written with it
    };
    const Case cases[] = {
        // The preset and accumulated time of a TON.
        {"TON(T1,1000,0);", 1, EntryLine::BoxLine, "Param(2)", "5000", "TON,T1,5000,0", {}, "T1.PRE", "5000"},
        {"TON(T1,1000,0);", 1, EntryLine::BoxLine, "Param(2)", "12.5", nullptr,
         failed + "'12.5' has a fraction: the preset of a TIMER holds whole numbers only."},
        {"TON(T1,1000,0);", 1, EntryLine::BoxLine, "Param(2)", "-5", nullptr,
         failed + "'-5' is negative: the preset of a TIMER holds 0 to 2147483647."},
        {"TON(T1,1000,0);", 1, EntryLine::BoxLine, "Param(2)", "abc", nullptr, failed + "'abc' is not a number." + presetHint},
        {"TON(T1,1000,0);", 1, EntryLine::BoxLine, "Param(2)", "", nullptr, failed + "No value was typed." + presetHint},
        {"TON(T1,1000,0);", 1, EntryLine::BoxLine, "Param(2)", "3 4", nullptr, failed + "'3 4' is not a number." + presetHint},
        {"TON(T1,1000,0);", 1, EntryLine::BoxLine, "Param(2)", "MotorTimer.PRE", nullptr,
         failed + "'MotorTimer.PRE' is not a number." + presetHint},
        {"TON(T1,1000,0);", 1, EntryLine::BoxLine, "Param(2)", "3000000000", nullptr,
         failed + "Signed value overflow. '3000000000' is out of range: the preset of a TIMER holds 0 to 2147483647."},
        {"TON(T1,1000,0);", 1, EntryLine::BoxLine, "Param(3)", "-1", nullptr,
         failed + "'-1' is negative: the accumulated time of a TIMER holds 0 to 2147483647."},
        {"TON(T1,1000,0);", 1, EntryLine::BoxLine, "Param(1)", "5", nullptr,
         notChanged + "'5' cannot name a tag: a tag name begins with a letter or _." + grammar},
        // A counter counts down past 0 as well.
        {"CTD(C1,10,0);", 1, EntryLine::BoxLine, "Param(2)", "-5", "CTD,C1,-5,0", {}, "C1.PRE", "-5"},
        {"CTD(C1,10,0);", 1, EntryLine::BoxLine, "Param(3)", "2.5", nullptr,
         failed + "'2.5' has a fraction: the count of a COUNTER holds whole numbers only."},
        // A CONTROL's length and position count elements, never negative.
        {"AVE(Data[0],0,Avg,R1,4,0);", 1, EntryLine::BoxLine, "Param(6)", "2", "AVE,Data[0],0,Avg,R1,4,2", {}, "R1.POS", "2"},
        {"AVE(Data[0],0,Avg,R1,4,0);", 1, EntryLine::BoxLine, "Param(6)", "-1", nullptr,
         failed + "'-1' is negative: the position of a CONTROL holds 0 to 2147483647."},
        {"AVE(Data[0],0,Avg,R1,4,0);", 1, EntryLine::BoxLine, "Param(5)", "-4", nullptr,
         failed + "'-4' is negative: the length of a CONTROL holds 0 to 2147483647."},
        // A contact names a tag, a member, a bit or an element.
        {"XIC(Start)OTE(Out);", 1, EntryLine::OperandName, nullptr, "Run'x", nullptr,
         notChanged + "'Run'x' cannot name a tag: no tag name holds the character \"'\"." + grammar},
        {"XIC(Start)OTE(Out);", 1, EntryLine::OperandName, nullptr, "5Run", nullptr,
         notChanged + "'5Run' cannot name a tag: a tag name begins with a letter or _." + grammar},
        {"XIC(Start)OTE(Out);", 2, EntryLine::OperandName, nullptr, "Tank..Level", nullptr,
         notChanged + "'Tank..Level' cannot name a tag: it is not a tag, a member, a bit or an element." + grammar},
        {"XIC(Start)OTE(Out);", 2, EntryLine::OperandName, nullptr, "Motör", nullptr,
         notChanged + "'Motör' cannot name a tag: no tag name holds the character \"ö\"." + grammar},
        {"XIC(Start)OTE(Out);", 1, EntryLine::OperandName, nullptr, "Local:1:I.Data.0", "XIC,Local:1:I.Data.0"},
        {"XIC(Start)OTE(Out);", 1, EntryLine::OperandName, nullptr, "Recipe[2].Run", "XIC,Recipe[2].Run"},
        {"XIC(Start)OTE(Out);", 2, EntryLine::OperandName, nullptr, "Grid[1,2]", "OTE,Grid[1,2]"},
        // A MOV's source takes a tag (the timer's preset) or a number.
        {"MOV(Level,Count);", 1, EntryLine::BoxLine, "Param(1)", "MotorTimer.PRE", "MOV,MotorTimer.PRE,Count"},
        {"MOV(Level,Count);", 1, EntryLine::BoxLine, "Param(1)", "-12.5", "MOV,-12.5,Count"},
        {"MOV(Level,Count);", 1, EntryLine::BoxLine, "Param(1)", "16#1F", "MOV,16#1F,Count"},
        {"MOV(Level,Count);", 1, EntryLine::BoxLine, "Param(2)", "Count'", nullptr,
         notChanged + "'Count'' cannot name a tag: no tag name holds the character \"'\"." + grammar},
        // A value line takes a number its operand's type holds.
        {"MOV(Level,Count);", 1, EntryLine::BoxLine, "HoldPVal(1)", "30000", "MOV,Level,Count", {}, "Level", "30000"},
        {"MOV(Level,Count);", 1, EntryLine::BoxLine, "HoldPVal(1)", "40000", nullptr,
         failed + "Value overflow. '40000' is out of range: an INT holds -32768 to 32767."},
        {"MOV(Level,Count);", 1, EntryLine::BoxLine, "HoldPVal(1)", "abc", nullptr, failed + "'abc' is not a number."},
        {"MOV(Level,Count);", 1, EntryLine::BoxLine, "HoldPVal(2)", "1.5", nullptr,
         failed + "'1.5' has a fraction: a DINT holds whole numbers only."},
        {"MOV(Ratio,Count);", 1, EntryLine::BoxLine, "HoldPVal(1)", "0.25", "MOV,Ratio,Count", {}, "Ratio", "0.25"},
        {"MOV(Ratio,Count);", 1, EntryLine::BoxLine, "HoldPVal(1)", "1.5e-50", nullptr,
         failed + "'1.5e-50' is too near to 0: a REAL holds no number nearer to 0 than 1.4E-45 (or -1.4E-45) but 0 "
                  "itself, so it would be stored as 0."},
        {"MOV(Ratio,Count);", 1, EntryLine::BoxLine, "HoldPVal(1)", "1e39", nullptr, failed + "Value overflow."},
        // The largest of each type is taken as typed.
        {"MOV(Level,Count);", 1, EntryLine::BoxLine, "HoldPVal(2)", "2147483647", "MOV,Level,Count", {}, "Count", "2147483647"},
        {"MOV(Level,Count);", 1, EntryLine::BoxLine, "HoldPVal(2)", "-2147483648", "MOV,Level,Count", {}, "Count", "-2147483648"},
        {"MOV(Level,Count);", 1, EntryLine::BoxLine, "HoldPVal(2)", "2147483648", nullptr,
         failed + "Value overflow. '2147483648' is out of range: a DINT holds -2147483648 to 2147483647."},
        {"MOV(Ratio,Count);", 1, EntryLine::BoxLine, "HoldPVal(1)", "3.4028235e38", "MOV,Ratio,Count", {}, "Ratio", "3.4028235E+38"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 line %2: '%3'").arg(QString::fromLatin1(c.rung), QString::fromLatin1(c.slot ? c.slot : "operand"), c.entry).toStdString());
        // Stored cases change tag values, so every tag is created again for each case. Without
        // that the fixed values compared after a refusal, such as 1000 for T1.PRE and 7 for Level,
        // would depend on the order of the table.
        ResetTagTables(sim.Tags);
        timer(QStringLiteral("T1"), 1000);
        AddToListOfDTs(sim.Tags, QStringLiteral("C1"), QStringLiteral("COUNTER"));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, QStringLiteral("C1"), QStringLiteral("COUNTER"), QString()));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, QStringLiteral("C1.PRE"), QStringLiteral("DINT"), QStringLiteral("10")));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, QStringLiteral("C1.ACC"), QStringLiteral("DINT"), QStringLiteral("0")));
        // A CONTROL is built like the timer: first the tag itself, then its length and position as
        // DINT members, which are the targets of the two last lines of the AVE box.
        AddToListOfDTs(sim.Tags, QStringLiteral("R1"), QStringLiteral("CONTROL"));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, QStringLiteral("R1"), QStringLiteral("CONTROL"), QString()));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, QStringLiteral("R1.LEN"), QStringLiteral("DINT"), QStringLiteral("4")));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, QStringLiteral("R1.POS"), QStringLiteral("DINT"), QStringLiteral("0")));
        tag(QStringLiteral("Level"), QStringLiteral("INT"), QStringLiteral("7"));
        tag(QStringLiteral("Count"), QStringLiteral("DINT"), QStringLiteral("3"));
        tag(QStringLiteral("Ratio"), QStringLiteral("REAL"), QStringLiteral("1.5"));
        load({QString::fromLatin1(c.rung)});
        select(0, c.elem);
        // The selection may be the second element of the rung, so the element is read at c.elem
        // and not at the default of 1.
        const QString before = element(0, c.elem), rung = record();
        sim.FileChgd = false;
        if (!c.element)
            dialogs.expectBox(platform::kAppTitle, c.refusal);
        const int sel = c.slot ? lineOf(QString::fromLatin1(c.slot)) : -1;
        const AcceptOutcome out = accept(c.line, sel, c.entry);
        // Asked inside the loop, so that a box that was expected but not shown is reported under
        // the trace of its own case.
        dialogs.verifyAllShown();
        if (c.element) {
            EXPECT_EQ(out.result, Acceptance::Stored);
            EXPECT_EQ(element(0, c.elem), QString::fromLatin1(c.element));
            if (c.member) {
                EXPECT_EQ(value(QString::fromLatin1(c.member)), QString::fromLatin1(c.memberValue));
            }
            continue;
        }
        EXPECT_EQ(out.result, Acceptance::KeptOpen);
        EXPECT_EQ(element(0, c.elem), before);
        EXPECT_EQ(record(), rung);
        EXPECT_FALSE(sim.FileChgd);
        // A refused entry must not have written to any tag on the way. These five are checked
        // after each refusal, whichever line was tried, which also shows a write that went to the
        // wrong member.
        EXPECT_EQ(value(QStringLiteral("T1.PRE")), QStringLiteral("1000"));
        EXPECT_EQ(value(QStringLiteral("Level")), QStringLiteral("7"));
        EXPECT_EQ(value(QStringLiteral("Ratio")), QStringLiteral("1.5"));
        EXPECT_EQ(value(QStringLiteral("R1.POS")), QStringLiteral("0"));
        EXPECT_EQ(value(QStringLiteral("R1.LEN")), QStringLiteral("4"));
    }
}

// HoldPVal(1) is the value line of the first operand, so its entry goes to the tag Level and
// leaves the operand's name alone. Level is an INT, which makes 40000 and -40000 too large and
// 30000 acceptable. The last part shows that the line still works after three refusals.
TEST_F(OperandEntryTest, ValueLinesAreCheckedAgainstTheOperandsType)
{
    tag(QStringLiteral("Level"), QStringLiteral("INT"), QStringLiteral("7"));
    tag(QStringLiteral("Dest"), QStringLiteral("INT"));
    load({QStringLiteral("MOV(Level,Dest);")});
    const std::pair<const char *, QString> refusals[] = {
        {"40000", kOverflow + QStringLiteral(" '40000' is out of range: an INT holds -32768 to 32767.")},
        {"abc", QStringLiteral("Failed to modify the tag value.\r\n 'abc' is not a number.")},
        {"-40000", kOverflow + QStringLiteral(" '-40000' is out of range: an INT holds -32768 to 32767.")},
    };
    for (const auto &[entry, refusal] : refusals) {
        SCOPED_TRACE(entry);
        sim.FileChgd = false;
        dialogs.expectBox(platform::kAppTitle, refusal);
        EXPECT_EQ(acceptOn(QStringLiteral("HoldPVal(1)"), QString::fromLatin1(entry)).result, Acceptance::KeptOpen);
        EXPECT_EQ(value(QStringLiteral("Level")), QStringLiteral("7"));
        EXPECT_FALSE(sim.FileChgd);
    }
    ASSERT_EQ(acceptOn(QStringLiteral("HoldPVal(1)"), QStringLiteral("30000")).result, Acceptance::Stored);
    EXPECT_EQ(value(QStringLiteral("Level")), QStringLiteral("30000"));
    EXPECT_EQ(element(), QStringLiteral("MOV,Level,Dest")) << "a value line keeps the operand";
    EXPECT_TRUE(sim.FileChgd);
}

// Inside an instruction's logic an operand is the instruction's own local
// tag or parameter: its type there decides, whatever a tag of that name is.
TEST_F(OperandEntryTest, ValueLinesInsideAnInstructionAreCheckedAgainstItsOwnType)
{
    // Two things named Small are set up: a SINT local tag of the instruction Valve and an INT tag
    // of the program. The routine's name, AOI_Valve_Logic, places the rung in Valve's logic, so
    // the SINT has to be the one that is asked and written.
    AOIDefnRow defn;
    defn[defnfield::Name] = QStringLiteral("Valve");
    sim.Types.AOIDefns.push_back(defn);
    AOITagRow small;
    small[aoitagfield::Owner] = QStringLiteral("Valve");
    small[aoitagfield::Name] = QStringLiteral("Small");
    small[aoitagfield::DataType] = QStringLiteral("SINT");
    small[aoitagfield::Value] = QStringLiteral("0");
    sim.Types.AOITags.push_back(small);
    sim.Types.AOITags.push_back({});
    tag(QStringLiteral("Small"), QStringLiteral("INT"), QStringLiteral("7"));
    tag(QStringLiteral("Dest"), QStringLiteral("INT"));
    load({QStringLiteral("MOV(Small,Dest);")}, QStringLiteral("AOI_Valve_Logic"));
    // A radix entry is judged by the bits the type holds, a decimal one by
    // its range.
    const struct {
        // 200 and -129 would both fit the INT of the same name, so their refusal proves that the
        // local SINT was consulted. 16#FFFF needs 16 bits where a SINT has 8. -128, accepted
        // below, is the lowest value of the type.
        const char *entry, *why;
    } refused[] = {
        {"200", "is out of range: a SINT holds -128 to 127."},
        {"16#FFFF", "has 16 bits: a SINT holds 8 bits (16#FF at most)."},
        {"-129", "is out of range: a SINT holds -128 to 127."},
    };
    for (const auto &[entry, why] : refused) {
        SCOPED_TRACE(entry);
        dialogs.expectBox(platform::kAppTitle, kOverflow + QStringLiteral(" '%1' %2")
                                                               .arg(QString::fromLatin1(entry), QString::fromLatin1(why)));
        EXPECT_EQ(acceptOn(QStringLiteral("HoldPVal(1)"), QString::fromLatin1(entry)).result, Acceptance::KeptOpen);
        EXPECT_EQ(value(QStringLiteral("Small")), QStringLiteral("7"));
    }
    ASSERT_EQ(acceptOn(QStringLiteral("HoldPVal(1)"), QStringLiteral("-128")).result, Acceptance::Stored);
    EXPECT_EQ(aoi::LookUpValInAOITags(sim.Types, QStringLiteral("Valve"), QStringLiteral("Small")),
              QStringLiteral("-128"))
        << "the definition's default of its own local tag";
    EXPECT_EQ(value(QStringLiteral("Small")), QStringLiteral("7")) << "not the program's tag of that name";
}

TEST_F(OperandEntryTest, ATimerTagIsMadeWhenTheShownProgramCannotSeeTheName)
{
    // existsIn is the scope in which a tag called Delay is already stored, and created says
    // whether the entry must ask for a new one. A tag in another program does not count, because
    // the shown program cannot see it; one in the program itself or in controller scope does.
    struct Case {
        const char *name;
        const char *routine;
        const char *existsIn; // scope of an existing tag of that name, or nullptr
        bool created;
    };
    const Case cases[] = {
        {"unknown name", "MainRoutine", nullptr, true},
        {"only in another program", "MainRoutine", "Other", true},
        {"in the shown program", "MainRoutine", "MainProgram", false},
        {"in controller scope", "MainRoutine", "CONTRFLAGX45BZ", false},
        {"inside an Add-On Instruction", "AOI_Mixer_Logic", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a database without the tag of the case before. The connection is closed
        // at the end of the loop body, which drops an in-memory database, and this call opens and
        // fills a new one. The recorder belongs to the fixture and has to be emptied separately.
        SetUp();
        tags.calls.clear();
        if (c.existsIn)
            dbTag(QStringLiteral("Delay"), QStringLiteral("TIMER"), QString::fromLatin1(c.existsIn));
        // The routine name decides one of the cases: in AOI_Mixer_Logic no tag is requested
        // although Delay exists nowhere, yet the name is still stored as the operand.
        load({QStringLiteral("TON(?,1000,0);")}, QString::fromLatin1(c.routine));
        ASSERT_EQ(acceptOn(QStringLiteral("Param(1)"), QStringLiteral("Delay")).result, Acceptance::Stored);
        EXPECT_EQ(element(), QStringLiteral("TON,Delay,1000,0"));
        if (c.created)
            EXPECT_EQ(tags.calls, (std::vector<RecordingAutoTags::Call>{
                                      {QStringLiteral("Delay"), QStringLiteral("TIMER"), QStringLiteral("MainProgram")}}));
        else
            EXPECT_TRUE(tags.calls.empty());
        sim.conn.close();
    }
}

// This is the one test here that uses the real CommitAutoTags in place of the recorder, so it can
// count the rows that arrive in the database and look the timer up in memory.
TEST_F(OperandEntryTest, TheNewTagCommitMakesTheTimersRowsInTheShownProgramAndTheLadderUndoesAsOne)
{
    sim.ProjectName = QStringLiteral("Plant");
    load({QStringLiteral("TON(?,1000,0);")});
    // Counts the rows of the shown program in the table of one level. A query that fails gives -1,
    // so that it is not mistaken for a table without rows.
    const auto rows = [this](int level) {
        const TagTable &t = tagTable(level);
        const platform::db::Rows r = sim.conn.query(
            QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?").arg(t.table, t.column(u"ProgName")),
            {QStringLiteral("MainProgram")});
        return r && r.size() == 1 ? r.rows[0][u"n"].toLongLong() : -1;
    };
    CommitAutoTags commit(sim);
    // The line number is worked out once and used again after the undo. That holds because the
    // element is a TON with the same lines both times.
    const int line = lineOf(QStringLiteral("Param(1)"));
    ASSERT_EQ(AccepttxtLabel(sim, OperandEntry{EntryLine::BoxLine, line, QStringLiteral("Delay"), std::nullopt}, commit)
                  .result,
              Acceptance::Stored);
    EXPECT_EQ(element(), QStringLiteral("TON,Delay,1000,0"));
    EXPECT_EQ(rows(0), 1);
    qint64 below = 0;
    for (int level = 1; level < kTagLevelCount; ++level)
        below += rows(level);
    EXPECT_EQ(below, 69) << "the TIMER's member and bit rows";
    // find() gives an index, or -1 when there is no entry. The timer must be known in the
    // program's scope and must not appear in controller scope as well.
    EXPECT_GE(sim.Tags.TimerT4.find(QStringLiteral("MainProgram"), QStringLiteral("Delay")), 0);
    EXPECT_EQ(sim.Tags.TimerT4.find(kControllerScope, QStringLiteral("Delay")), -1);

    // The ladder's undo takes back the entry alone; the tag stays.
    ASSERT_TRUE(UndoLastEdit(sim));
    EXPECT_EQ(element(), QStringLiteral("TON,?,1000,0"));
    EXPECT_EQ(rows(0), 1);
    // Entered again, the program sees the tag now: no second one.
    select(0, 1);
    ASSERT_EQ(AccepttxtLabel(sim, OperandEntry{EntryLine::BoxLine, line, QStringLiteral("Delay"), std::nullopt}, commit)
                  .result,
              Acceptance::Stored);
    EXPECT_EQ(rows(0), 1);
}

// The instruction determines both the type and the line that names the tag: operand 2 of a BSL is
// a CONTROL, operand 1 of a CTU is a COUNTER. The first request is granted and the second refused,
// after which the CTU must still show "?" and not a name without a tag.
TEST_F(OperandEntryTest, FamiliesMakeTheirOwnTypeAndARefusedTagKeepsTheBoxOpen)
{
    load({QStringLiteral("BSL(Arr,?,Bit,8);"), QStringLiteral("CTU(?,10,0);")});
    ASSERT_EQ(acceptOn(QStringLiteral("Param(2)"), QStringLiteral("Shift")).result, Acceptance::Stored);
    select(1, 1);
    tags.answer = false;
    EXPECT_EQ(acceptOn(QStringLiteral("Param(1)"), QStringLiteral("Count")).result, Acceptance::KeptOpen);
    EXPECT_EQ(element(1, 1), QStringLiteral("CTU,?,10,0"));
    // The refused request is counted too, because the recorder notes a call before it answers. The
    // size is asserted so that the two accesses below stay within the vector.
    ASSERT_EQ(tags.calls.size(), 2u);
    EXPECT_EQ(tags.calls[0].type, QStringLiteral("CONTROL"));
    EXPECT_EQ(tags.calls[1].type, QStringLiteral("COUNTER"));
}

TEST_F(OperandEntryTest, BitShiftLengthGoesIntoTheControlsLength)
{
    AddToListOfDTs(sim.Tags, QStringLiteral("Ctl"), QStringLiteral("CONTROL"));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, QStringLiteral("Ctl"), QStringLiteral("CONTROL"), QString()));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, QStringLiteral("Ctl.LEN"), QStringLiteral("DINT"), QStringLiteral("8")));
    load({QStringLiteral("BSL(Arr,Ctl,Bit,8);")});
    ASSERT_EQ(acceptOn(QStringLiteral("Param(4)"), QStringLiteral("16")).result, Acceptance::Stored);
    EXPECT_EQ(value(QStringLiteral("Ctl.LEN")), QStringLiteral("16"));
    EXPECT_EQ(element(), QStringLiteral("BSL,Arr,Ctl,Bit,16"));
}

// Short has 20 elements and is refused, Block has exactly 23 and is taken. "?" names no tag, and
// Short[2] is an element of an array that is too small anyway. Unlike the other refusals this one
// gives Closed: the box goes away and the old operand Old stays.
TEST_F(OperandEntryTest, APIDControlBlockNeedsTwentyThreeWords)
{
    tag(QStringLiteral("Short[0]"), QStringLiteral("DINT"));
    AddToListOfDTs(sim.Tags, QStringLiteral("Short"), QStringLiteral("DINT[20]"));
    AddToListOfDTs(sim.Tags, QStringLiteral("Block"), QStringLiteral("DINT[23]"));
    load({QStringLiteral("PID(Old,PV,CV,0,0);")});
    for (const char *entry : {"Short", "?", "Short[2]"}) {
        SCOPED_TRACE(entry);
        sim.FileChgd = false;
        dialogs.expectBox(platform::kAppTitle, kControlBlock);
        EXPECT_EQ(acceptOn(QStringLiteral("Param(1)"), QString::fromLatin1(entry)).result, Acceptance::Closed);
        EXPECT_EQ(element(), QStringLiteral("PID,Old,PV,CV,0,0"));
        EXPECT_FALSE(sim.FileChgd);
    }
    ASSERT_EQ(acceptOn(QStringLiteral("Param(1)"), QStringLiteral("Block")).result, Acceptance::Stored);
    EXPECT_EQ(element(), QStringLiteral("PID,Block,PV,CV,0,0"));
}

// N7[i] holds 100 + i, which makes the copied range easy to see. With the control block at N7[2],
// word 0 of the setup is 102 and word 22 is N7[24], so 124; the process value 55 goes into word
// 24.
TEST_F(OperandEntryTest, PIDSetupFillsOnlyTheBlockItNames)
{
    for (int i = 0; i < 30; ++i)
        tag(QStringLiteral("N7[%1]").arg(i), QStringLiteral("INT"), QString::number(100 + i));
    tag(QStringLiteral("PV"), QStringLiteral("INT"), QStringLiteral("55"));
    // Three empty blocks are provided, so the valid indexes are 0 to 2. Each step compares the
    // blocks that were not named with an empty one, to show that nothing was written beside the
    // chosen one.
    sim.PIDControlBlocks.assign(3, PIDControlBlock{});
    CurrentInstruction ci;
    ci.Param = {QStringLiteral("PID"), QStringLiteral("N7[2]"), QStringLiteral("PV"), QStringLiteral("CV"),
                QStringLiteral("0"), QString()};
    sim.ScanningIsOn = true; // values from memory: the database holds none of these
    // The fifth operand picks the block. A negative number, a fraction and "?" pick none: the
    // result has no block and a reason in its place, and the table stays empty.
    for (const char *block : {"-1", "1.5", "?"}) {
        ci.Param[5] = QString::fromLatin1(block);
        const PIDBlockChoice choice = PreparePIDSetup(sim, ci);
        EXPECT_EQ(choice.block, std::nullopt) << block;
        EXPECT_FALSE(choice.refusal.isEmpty()) << block;
    }
    EXPECT_EQ(sim.PIDControlBlocks, PIDBlockTable(3, PIDControlBlock{})) << "no block overwritten";
    ci.Param[5] = QStringLiteral("7"); // above the table: its last block
    EXPECT_EQ(PreparePIDSetup(sim, ci).block, 2);
    EXPECT_EQ(sim.PIDControlBlocks[2][0], 102);
    EXPECT_EQ(sim.PIDControlBlocks[2][22], 124);
    EXPECT_EQ(sim.PIDControlBlocks[2][24], 55);
    EXPECT_EQ(sim.PIDControlBlocks[1], PIDControlBlock{});
    ci.Param[5] = QStringLiteral("0");
    EXPECT_EQ(PreparePIDSetup(sim, ci).block, 0);
    EXPECT_EQ(sim.PIDControlBlocks[0][0], 102);
    EXPECT_EQ(sim.PIDControlBlocks[1], PIDControlBlock{});
}

// Sets up an instruction Mixer with an instance Mix1 in which one parameter in the middle is not
// shown on the box. Lines of the box and positions in the parameter list therefore drift apart
// after A, which is what the test below relies on.
class AOIParameterTest : public OperandEntryTest {
protected:
    void SetUp() override
    {
        // Has to come first, since it empties the tag tables that the loop below fills.
        OperandEntryTest::SetUp();
        AOIDefnRow defn;
        defn[defnfield::Name] = QStringLiteral("Mixer");
        sim.Types.AOIDefns.push_back(defn);
        // Three parameters: A and C required and shown on the box, B not.
        for (const auto &[name, visible] : {std::pair{"A", "true"}, {"B", "false"}, {"C", "true"}}) {
            AOIParRow par;
            par[parfield::Owner] = QStringLiteral("Mixer");
            par[parfield::Name] = QString::fromLatin1(name);
            par[parfield::DataType] = QStringLiteral("DINT");
            par[parfield::Required] = QString::fromLatin1(visible);
            par[parfield::Usage] = QStringLiteral("Input");
            par[parfield::Visible] = QString::fromLatin1(visible);
            sim.Types.AOIPars.push_back(par);
            // The instance keeps a record of its own for each parameter, beside the definition's
            // row. The records are added in the order A, B, C and end up at positions 1 to 3,
            // which the test uses as indexes.
            TextRow<23> prop;
            prop[propfield::Aoi] = QStringLiteral("Mixer");
            prop[propfield::Member] = QString::fromLatin1(name);
            prop[propfield::DataType] = QStringLiteral("DINT");
            prop[propfield::Required] = QString::fromLatin1(visible);
            prop[propfield::Usage] = QStringLiteral("Input");
            prop[propfield::Visible] = QString::fromLatin1(visible);
            prop[propfield::Instance] = QStringLiteral("Mix1");
            sim.AOIProps.push_back(prop);
            tag(QStringLiteral("Mix1.") + QString::fromLatin1(name), QStringLiteral("DINT"));
        }
        tag(QStringLiteral("Tank"), QStringLiteral("DINT"), QStringLiteral("12"));
    }
};

TEST_F(AOIParameterTest, VisibleRowsAreCountedAndANameMakesAnAlias)
{
    load({QStringLiteral("Mixer(Mix1,ArgA,ArgC);")});
    ASSERT_EQ(acceptOn(QStringLiteral("Param(3)"), QStringLiteral("Tank")).result, Acceptance::Stored);
    EXPECT_EQ(element(), QStringLiteral("Mixer,Mix1,ArgA,Tank"));
    EXPECT_EQ(sim.AOIProps[3][propfield::Value], QStringLiteral("Tank")) << "line 3 is the third parameter";
    EXPECT_TRUE(sim.AOIProps[2][propfield::Value].isEmpty());
    EXPECT_EQ(FindBaseTag(sim.Tags.Symbols, QStringLiteral("Mix1.C")), QStringLiteral("Tank"));
    EXPECT_EQ(resolveEntry(sim.Tags, sim.Tags.DintValues, QStringLiteral("Mix1.C")), -1) << "an alias keeps no value";

    // A number ends the alias made above: Mix1.C is its own base tag again and holds the 7 itself.
    ASSERT_EQ(acceptOn(QStringLiteral("Param(3)"), QStringLiteral("7")).result, Acceptance::Stored);
    EXPECT_EQ(element(), QStringLiteral("Mixer,Mix1,ArgA,7"));
    EXPECT_EQ(FindBaseTag(sim.Tags.Symbols, QStringLiteral("Mix1.C")), QStringLiteral("Mix1.C"));
    EXPECT_EQ(value(QStringLiteral("Mix1.C")), QStringLiteral("7"));
}

// Delay's parameters, in the definition's order: Start (a required BOOL
// input), Parts (a required InOut), Done (a visible output that is not
// required). The instance's records list the InOut last, as the rebuild
// writes them: Start, Done, Parts.
class AOICallLinesTest : public OperandEntryTest {
protected:
    void SetUp() override
    {
        OperandEntryTest::SetUp();
        AOIDefnRow defn;
        defn[defnfield::Name] = QStringLiteral("Delay");
        sim.Types.AOIDefns.push_back(defn);
        // A reduced form of a parameter row with just what differs between the three. Visible is
        // set to true for all of them below, so each one has a line on the box.
        struct Par {
            const char *name, *type, *usage, *required;
        };
        const Par pars[] = {{"Start", "BOOL", "Input", "true"}, {"Parts", "DINT", "InOut", "true"},
                            {"Done", "BOOL", "Output", "false"}};
        for (const Par &p : pars) {
            AOIParRow par;
            par[parfield::Owner] = QStringLiteral("Delay");
            par[parfield::Name] = QString::fromLatin1(p.name);
            par[parfield::DataType] = QString::fromLatin1(p.type);
            par[parfield::Required] = QString::fromLatin1(p.required);
            par[parfield::Usage] = QString::fromLatin1(p.usage);
            par[parfield::Visible] = QStringLiteral("true");
            sim.Types.AOIPars.push_back(par);
        }
        // The index order puts Done before Parts, so the records run Start, Done, Parts while the
        // definition runs Start, Parts, Done. The 1 is added because the first parameter pushed
        // sits at index 1. The definition's row is copied and then given a value and the
        // instance's name.
        for (const int k : {0, 2, 1}) {
            TextRow<23> prop = sim.Types.AOIPars[std::size_t(k) + 1];
            prop[propfield::Value] = QStringLiteral("0");
            prop[propfield::Instance] = QStringLiteral("D1");
            sim.AOIProps.push_back(prop);
        }
        // Start and Done get a tag of the instance to hold their value. None is made for the InOut
        // parameter Parts, which the test binds to the caller's own tag.
        tag(QStringLiteral("D1.Start"), QStringLiteral("BOOL"));
        tag(QStringLiteral("D1.Done"), QStringLiteral("BOOL"));
        tag(QStringLiteral("Counted"), QStringLiteral("DINT"), QStringLiteral("4"));
        tag(QStringLiteral("GoBit"), QStringLiteral("BOOL"));
    }
    // Reads the value of one parameter of D1, found by name, since the position in the records
    // differs from the line on the box. "(none)" keeps an absent record apart from one with an
    // empty value. In this class the name hides the inherited record(int), so the rung text has to
    // be asked for as OperandEntryTest::record().
    QString record(const QString &parameter) const
    {
        for (const TextRow<23> &row : sim.AOIProps)
            if (row[propfield::Instance] == u"D1" && row[propfield::Member] == parameter)
                return row[propfield::Value];
        return QStringLiteral("(none)");
    }
};

TEST_F(AOICallLinesTest, AnInOutLineBindsItsOwnParameter)
{
    load({QStringLiteral("Delay(D1,In,?,0);")});
    ASSERT_EQ(acceptOn(QStringLiteral("Param(3)"), QStringLiteral("Counted")).result, Acceptance::Stored);
    EXPECT_EQ(element(), QStringLiteral("Delay,D1,In,Counted,0"));
    EXPECT_EQ(record(QStringLiteral("Parts")), QStringLiteral("Counted"));
    EXPECT_EQ(record(QStringLiteral("Done")), QStringLiteral("0")) << "line 3 is Parts, not the third record";
    EXPECT_EQ(FindBaseTag(sim.Tags.Symbols, QStringLiteral("D1.Parts")), QStringLiteral("Counted"));
    EXPECT_EQ(FindBaseTag(sim.Tags.Symbols, QStringLiteral("D1.Done")), QStringLiteral("D1.Done"));
}

// A project file keeps only the operands of required parameters: a tag on
// Done's line would be gone after a reopen, so it is refused and the box
// says why; a value is taken.
TEST_F(AOICallLinesTest, ALineThatTakesAValueOnlyRefusesATag)
{
    load({QStringLiteral("Delay(D1,In,Counted,0);")});
    dialogs.expectBoxContaining(platform::kAppTitle,
                                QStringLiteral("'GoBit' cannot be the operand of Done: Done is not a required "
                                               "parameter of Delay"));
    // The refusal must come before anything is bound: the element, the record of Done and its base
    // tag are all compared with their earlier state.
    EXPECT_EQ(acceptOn(QStringLiteral("Param(4)"), QStringLiteral("GoBit")).result, Acceptance::KeptOpen);
    EXPECT_EQ(element(), QStringLiteral("Delay,D1,In,Counted,0"));
    EXPECT_EQ(record(QStringLiteral("Done")), QStringLiteral("0"));
    EXPECT_EQ(FindBaseTag(sim.Tags.Symbols, QStringLiteral("D1.Done")), QStringLiteral("D1.Done"));

    // A number on the same line goes to the instance's member D1.Done and into the operand.
    ASSERT_EQ(acceptOn(QStringLiteral("Param(4)"), QStringLiteral("1")).result, Acceptance::Stored);
    EXPECT_EQ(element(), QStringLiteral("Delay,D1,In,Counted,1"));
    EXPECT_EQ(value(QStringLiteral("D1.Done")), QStringLiteral("1"));

    // A required input takes a tag.
    ASSERT_EQ(acceptOn(QStringLiteral("Param(2)"), QStringLiteral("GoBit")).result, Acceptance::Stored);
    EXPECT_EQ(record(QStringLiteral("Start")), QStringLiteral("GoBit"));
}

// A call placed on a rung shows "?" on every line; once its instance is
// entered, the line of Done (visible, not required: it holds the value)
// shows the instance's own value, as it does after a reopen.
TEST_F(AOICallLinesTest, EnteringTheInstanceShowsItsValuesOnTheValueLines)
{
    // Offline the values are the tag database's: D1 and its Done member, 1.
    dbTag(QStringLiteral("D1"), QStringLiteral("Delay"), QStringLiteral("MainProgram"));
    // Members of a tag are stored one level below it, so D1.Done goes into table 1 with the same
    // program scope as D1. It is inserted by hand because dbTag() writes base rows without a
    // value.
    const TagTable &members = tagTable(1);
    platform::db::Statement done = sim.conn.prepare(
        QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, ?)")
            .arg(members.table, members.pathColumn, members.column(u"ProgName"), members.column(u"DataType"),
                 members.column(u"Value")));
    ASSERT_TRUE(done.isValid());
    done.bind(1, QStringLiteral("D1.Done"));
    done.bind(2, QStringLiteral("MainProgram"));
    done.bind(3, QStringLiteral("BOOL"));
    done.bind(4, QStringLiteral("1"));
    ASSERT_TRUE(done.execute());
    load({QStringLiteral("Delay(?,?,?,?);")});
    ASSERT_EQ(acceptOn(QStringLiteral("Param(1)"), QStringLiteral("D1")).result, Acceptance::Stored);
    EXPECT_EQ(element(), QStringLiteral("Delay,D1,?,?,1"));
    EXPECT_EQ(OperandEntryTest::record(), QStringLiteral("Delay(D1,?,?,1);"));
}

} // namespace
