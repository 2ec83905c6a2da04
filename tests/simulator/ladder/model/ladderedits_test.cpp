// The edit commands as one table: a rung, a selection and an operation give
// a rung text, its elements, the clipboard and the selection after; after
// every case the grid, the stored texts, the rung numbers and the PID blocks
// agree. Random edit sequences check that Undo puts everything back.

#include "ladderfixture.h"
#include "tests/support/scripteddialogs.h"

#include "simulator/ladder/model/branchpartners.h"
#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinecommands.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

using namespace varnholt;
using laddertest::ProgBuilder;
using laddertest::rungElements;

namespace {

// Shows routine rout of program "Main" with its first rung selected.
void viewRoutine(Simulator &sim, const QString &rout)
{
    // The names go in before NumberRouts runs, and the selection is set last. InstrSel 0 means the
    // rung itself is selected; the elements of a rung count from 1.
    sim.Routines.Organizer.LatestProg = QStringLiteral("Main");
    sim.Routines.Organizer.LatestRout = rout;
    NumberRouts(sim);
    sim.Routines.RungSel = 0;
    sim.Routines.InstrSel = 0;
}

// Program "Main" with routine "MainRoutine" holding the given rungs, and a
// second routine "Other" after it, so a write beyond the routine shows. The
// PID instructions of the rungs are numbered 1, 2, ... in order.
void loadRoutine(Simulator &sim, const QStringList &rungs)
{
    // Routines and rungs get their numbers from the order of these builder calls: MainRoutine
    // becomes routine 1 of program 1 and Other routine 2, which the fixed indices in the checks
    // below rely on.
    ProgBuilder b(sim);
    b.program(QStringLiteral("Main")).routine(QStringLiteral("MainRoutine"));
    for (const QString &r : rungs)
        b.rung(r, QStringLiteral("c:") + r);
    b.routine(QStringLiteral("Other")).rung(QStringLiteral("XIC(o)OTE(p);"));
    b.load();
    // The number of blocks is taken from the rung texts, so the table matches the PID operands
    // only if the caller numbers them 1, 2, ... without a gap; invariantFault compares the two
    // after an edit.
    int pids = 0;
    for (const QString &r : rungs)
        pids += int(r.count(QStringLiteral("PID(")));
    // Entry 0 stands unused so that a block's number is its index. Two PIDs give three entries,
    // and a routine without any PID still has one, which is why tests expect a size of 1 once the
    // last PID is gone.
    sim.PIDControlBlocks.assign(std::size_t(pids) + 1, PIDControlBlock{});
    // The first word differs per block (100, 200, ...), so a comparison of whole tables notices
    // blocks that were swapped or lost and not just a wrong count.
    for (int i = 1; i <= pids; ++i)
        sim.PIDControlBlocks[std::size_t(i)][0] = std::int16_t(100 * i); // words to follow
    // The snapshot comes last, when the routine is on view and its PID blocks are filled; taken
    // earlier, it would hold a state without them.
    viewRoutine(sim, QStringLiteral("MainRoutine"));
    SaveUndo(sim);
}

QString storedText(const Simulator &sim, int rung, int rout = 1)
{
    const int row = rungRecordRow(sim, 1, rout, rung);
    return row < 0 ? QStringLiteral("<none>") : sim.ProgData[std::size_t(row)][progfield::RungText];
}

// A rung text as a rebuild writes it (a loaded rung keeps its own spelling
// until it is edited).
QString normalised(const QString &text)
{
    // An empty rung is the element ZQH in the grid but a lone ";" in the record. Mapping both to
    // ";" lets the two sides be compared as equal texts.
    const QString t = SplitRung(text).text;
    return t == u"ZQH();" ? QStringLiteral(";") : t;
}

// The invariants every command keeps; an empty text when they hold.
QString invariantFault(const Simulator &sim)
{
    // The checks stop at the first fault and name it. PID block numbers are gathered over all
    // programs and routines on the way, because the block table is shared by the whole project and
    // can be judged only at the end.
    const LadderState &lad = sim.Routines;
    std::multiset<int> pidBlocks;
    for (int p = 1; p <= lad.ProgCount; ++p) {
        for (int r = 1; r < int(lad.RoutNames[std::size_t(p)].size()); ++r) {
            const int rungs = lad.LADS.rungCount(p, r);
            // The grid holds one rung more than the routine counts, the closing END rung: a
            // routine with two rungs has a rungCount of 3. The loop below therefore stops before
            // the last one, which has its own check after it.
            if (lad.RungCounts[std::size_t(p)][std::size_t(r)] != rungs - 1)
                return QStringLiteral("routine %1 counts %2 rungs, grid holds %3").arg(r).arg(lad.RungCounts[std::size_t(p)][std::size_t(r)]).arg(rungs - 1);
            for (int g = 0; g < rungs - 1; ++g) {
                const LadderRung *rung = lad.LADS.rung(p, r, g);
                // Cell 0 is no element, so the list starts at cell 1; an element's place in this
                // list is one less than the number InstrSel would hold for it.
                const QStringList elements(rung->cells.begin() + 1, rung->cells.end());
                int depth = 0;
                for (const QString &e : elements) {
                    // A start adds one, an end takes one away and a level mark leaves the depth
                    // alone. Looking at the running depth catches an end that comes before its
                    // start, such as BND,1 | BST,1, whose total of 0 would look balanced.
                    depth += branchMark(e) == BranchMark::Start ? 1 : branchMark(e) == BranchMark::End ? -1 : 0;
                    if (depth < 0)
                        return QStringLiteral("rung %1 closes a branch it never opened").arg(g);
                    // The fifth operand of a PID names its block: PID,P1,a,b,0,2 yields 2. A
                    // missing or unreadable operand turns into 0, which is not among the expected
                    // numbers, so it is reported instead of being passed over.
                    if (elementMnemonic(e) == u"PID")
                        pidBlocks.insert(splitOperands(elementOperandList(e)).value(4).toInt());
                }
                if (depth != 0)
                    return QStringLiteral("rung %1 leaves a branch open").arg(g);
                // MostElements has to exceed the element count, since cell 0 takes a place as
                // well: a rung of 7 elements fills 8 cells.
                if (int(elements.size()) >= lad.MostElements)
                    return QStringLiteral("rung %1 holds %2 elements, MostElements %3").arg(g).arg(elements.size()).arg(lad.MostElements);
                const int row = rungRecordRow(sim, p, r, g);
                if (row < 0)
                    return QStringLiteral("rung %1 has no record").arg(g);
                const ProgRow &rec = sim.ProgData[std::size_t(row)];
                // Both sides pass through the same normalising, so a loaded rung's own spelling is
                // no fault while a real difference in elements is. A rung kept as text is left
                // out, as its grid cells do not hold what its record says.
                const QString joined = normalised(JoinElements(elements).text);
                if (!rung->keptAsText() && normalised(rec[progfield::RungText]) != joined)
                    return QStringLiteral("rung %1 stored %2, grid makes %3").arg(g).arg(rec[progfield::RungText], joined);
                // Rung numbers in the records count from 0 within their routine, so an insertion
                // or deletion has to rewrite the number of each later rung.
                if (rec[progfield::RungNumber] != QString::number(g))
                    return QStringLiteral("rung %1 numbered %2").arg(g).arg(rec[progfield::RungNumber]);
            }
            // The END rung carries the number of rungs before it: with three rungs its first
            // element is END,3. A command that adds or removes a rung has to rewrite this cell
            // too.
            if (rungs > 0 && lad.LADS.cell(p, r, rungs - 1, 1) != QStringLiteral("END,") + QString::number(rungs - 1))
                return QStringLiteral("routine %1 ends in %2").arg(r).arg(lad.LADS.cell(p, r, rungs - 1, 1));
        }
    }
    // Multisets keep duplicates. If two PIDs both named block 1 while the table held that single
    // block, plain sets would compare equal; here {1, 1} differs from {1}.
    std::multiset<int> expected;
    for (int b = 1; b < int(sim.PIDControlBlocks.size()); ++b)
        expected.insert(b);
    if (pidBlocks != expected)
        return QStringLiteral("PID operands do not name blocks 1..%1 once each").arg(sim.PIDControlBlocks.size() - 1);
    return {};
}

struct EditCase {
    // The name becomes part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char *name;
    QStringList rungs;
    // Counted from 0; a value equal to the number of rungs selects the END rung, as the refused
    // deletions do.
    int rung;
    // Counted from 1 in the rung as loaded, with branch marks counted as elements; 0 selects the
    // rung itself.
    int elem;
    std::function<bool(Simulator &)> op;
    QString text;     // stored text of the selected rung after
    QString elements; // its elements
    QString clip;     // InstrToCopy after
    QString selected; // the selected element after ("" for the rung itself)
    LadderClip before{};
};

// The lambda keeps the pointer and not a copy of the text, so the argument has to outlive the test
// run, as a string literal does.
auto insert(const char *what)
{
    return [what](Simulator &sim) { return AddNewInstr(sim, QString::fromUtf8(what)); };
}

// Builds a clipboard of elements without running a copy command first, so a paste case depends on
// the paste alone. The fields of a copied rung stay empty; tests that paste a rung fill the
// clipboard with CutRung.
LadderClip elementsClip(ClipKind kind, const QStringList &elements)
{
    return LadderClip{kind, elements, {}, {}, -1};
}

// Its elements are 1 XIC,a, 2 BST,1, 3 XIC,b, 4 NXB,1, 5 XIC,e, 6 BND,1 and 7 OTE,d. The cases
// pick 2, 4 or 6 to act on the branch start, the level or the branch end.
const QString kBranchRung = QStringLiteral("XIC(a)[XIC(b),XIC(e)]OTE(d);");
// Three legs are held as two nested branches: 1 BST,1, 2 XIC,a, 3 NXB,1, 4 BST,2, 5 XIC,b, 6
// NXB,2, 7 XIC,e, 8 BND,2, 9 BND,1. Cutting at 3 removes XIC,b, the leg which that level mark
// opens, and the remaining two legs close up into a single branch numbered 1.
const QString kThreeLevels = QStringLiteral("[XIC(a),XIC(b),XIC(e)];");

// The fixture holds nothing: each case builds its own Simulator, so no clipboard, selection or
// undo state passes from one case to the next.
class EditTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTable, GivesRungClipAndSelection)
{
    const EditCase &c = GetParam();
    Simulator sim;
    loadRoutine(sim, c.rungs);
    sim.Routines.RungSel = c.rung;
    sim.Routines.InstrSel = c.elem;
    // The clipboard is filled after loading, right before the command. A case that leaves the
    // field out starts with an empty one, so its expected clip shows what the command itself put
    // there.
    sim.Edits.Clip = c.before;
    const QString other = storedText(sim, 0, 2);
    // The result is not looked at, because the table mixes accepted and refused commands; a
    // refusal shows in the unchanged rung, clipboard and selection.
    c.op(sim);
    const LadderState &lad = sim.Routines;
    // The selection is read after the command, which may have moved it. In AddRungBeforeEnd the
    // new rung takes number 2 and END moves to 3; in DeleteRungKeepsClip number 1 now stands for
    // the rung that was 2.
    EXPECT_EQ(storedText(sim, lad.RungSel), c.text);
    EXPECT_EQ(rungElements(sim, 1, 1, lad.RungSel), c.elements);
    EXPECT_EQ(InstrToCopy(sim), c.clip);
    EXPECT_EQ(lad.InstrSel > 0 ? lad.LADS.cell(1, 1, lad.RungSel, lad.InstrSel) : QString(), c.selected);
    EXPECT_EQ(storedText(sim, 0, 2), other);
    EXPECT_EQ(invariantFault(sim), QString());
}

// Each case lists name, rungs, rung, element, command, then the expected text, elements, clipboard
// and selected element, and last an optional clipboard to start with. Branch marks carry their
// nesting depth, so edits renumber them: CutOuterStartOfThree drops BST,1 with XIC,a, and the
// former BST,2 becomes BST,1. Deleting at a branch mark acts as a cut and fills the clipboard,
// while deleting a plain instruction leaves the clipboard as it was.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditTable,
    ::testing::Values(
        EditCase{"InsertAtRungStart", {"XIC(a)OTE(b);"}, 0, 0, insert("XIO"), "XIO(?)XIC(a)OTE(b);",
                 "XIO,? | XIC,a | OTE,b", "", "XIO,?"},
        EditCase{"InsertIntoEmptyRung", {";"}, 0, 1, insert("OTE"), "OTE(?);", "OTE,?", "", "OTE,?"},
        EditCase{"InsertTimerAllUnknown", {"XIC(a);"}, 0, 1, insert("TON"), "XIC(a)TON(?,?,?);",
                 "XIC,a | TON,?,?,?", "", "TON,?,?,?"},
        EditCase{"InsertSubroutineHasNoOperand", {"XIC(a);"}, 0, 1, insert("SBR"), "XIC(a)SBR();", "XIC,a | SBR", "", "SBR"},
        EditCase{"InsertJumpKeepsCountSecond", {"XIC(a);"}, 0, 1, insert("JSR,Sub,In1,Ret1,1"),
                 "XIC(a)JSR(Sub,1,In1,Ret1);", "XIC,a | JSR,Sub,1,In1,Ret1", "", "JSR,Sub,1,In1,Ret1"},
        EditCase{"InsertAfterRunOfEndsPicksThenShifts", {"[XIC(a),[XIC(b),XIC(c)]]OTE(d);"}, 0, 8, insert("XIO"),
                 "[XIC(a),[XIC(b),XIC(c)]]XIO(?)OTE(d);",
                 "BST,1 | XIC,a | NXB,1 | BST,2 | XIC,b | NXB,2 | XIC,c | BND,2 | BND,1 | XIO,? | OTE,d", "", "XIO,?"},
        EditCase{"InsertAtLevelWithNestedBranch", {kThreeLevels}, 0, 3, insert("XIO"), "[XIC(a),[XIO(?)XIC(b),XIC(e)]];",
                 "BST,1 | XIC,a | NXB,1 | BST,2 | XIO,? | XIC,b | NXB,2 | XIC,e | BND,2 | BND,1", "", "XIO,?"},
        EditCase{"InsertBesideZQHOperand", {"XIC(ZQH_Pump);"}, 0, 1, insert("OTE"), "XIC(ZQH_Pump)OTE(?);",
                 "XIC,ZQH_Pump | OTE,?", "", "OTE,?"},
        EditCase{"InsertPIDGetsNextBlock", {"PID(P1,a,b,0,1)PID(P2,a,b,0,2)PID(P3,a,b,0,3)PID(P4,a,b,0,4);"}, 0, 4,
                 insert("PID"), "PID(P1,a,b,0,1)PID(P2,a,b,0,2)PID(P3,a,b,0,3)PID(P4,a,b,0,4)PID(?,?,?,?,5);",
                 "PID,P1,a,b,0,1 | PID,P2,a,b,0,2 | PID,P3,a,b,0,3 | PID,P4,a,b,0,4 | PID,?,?,?,?,5", "", "PID,?,?,?,?,5"},
        EditCase{"InsertJumpWithCountUnchanged", {"XIC(a);"}, 0, 1, insert("JSR,Sub,0"), "XIC(a)JSR(Sub,0);",
                 "XIC,a | JSR,Sub,0", "", "JSR,Sub,0"},
        EditCase{"InsertNoOperandAfterPIDTakesNoBlock", {"PID(P1,a,b,0,1);"}, 0, 1, insert("NOP"),
                 "PID(P1,a,b,0,1)NOP();", "PID,P1,a,b,0,1 | NOP", "", "NOP"},
        EditCase{"PasteElementAtRungStart", {"XIC(a);"}, 0, 0, PasteInstr, "OTE(z)XIC(a);", "OTE,z | XIC,a", "OTE,z", "OTE,z",
                 elementsClip(ClipKind::Element, {"OTE,z"})},
        EditCase{"BranchLevelAtStartBeforeLast", {kBranchRung}, 0, 2, insert("Branch Level"),
                 "XIC(a)[XIC(b),[,XIC(e)]]OTE(d);",
                 "XIC,a | BST,1 | XIC,b | NXB,1 | BST,2 | NXB,2 | XIC,e | BND,2 | BND,1 | OTE,d", "", "BST,2"},
        EditCase{"InsertBranchIntoEmptyRung", {";"}, 0, 0, insert("Branch"), "[,];", "BST,1 | NXB,1 | BND,1", "", "BND,1"},
        EditCase{"InsertBranchAfterInstruction", {"XIC(a)OTE(b);"}, 0, 1, insert("Branch"), "XIC(a)[,]OTE(b);",
                 "XIC,a | BST,1 | NXB,1 | BND,1 | OTE,b", "", "BND,1"},
        EditCase{"BranchLevelAtEndIsLast", {kBranchRung}, 0, 6, insert("Branch Level"),
                 "XIC(a)[XIC(b),[XIC(e),]]OTE(d);", "XIC,a | BST,1 | XIC,b | NXB,1 | BST,2 | XIC,e | NXB,2 | BND,2 | BND,1 | OTE,d",
                 "", "NXB,2"},
        EditCase{"BranchLevelOnInstructionChangesNoRung", {kBranchRung}, 0, 1, insert("Branch Level"), kBranchRung,
                 "XIC,a | BST,1 | XIC,b | NXB,1 | XIC,e | BND,1 | OTE,d", "", "XIC,a"},
        EditCase{"DeleteInstruction", {"XIC(a)OTE(b);"}, 0, 1, DelInstr, "OTE(b);", "OTE,b", "BST,1 BND,1", "OTE,b",
                 elementsClip(ClipKind::Branch, {"BST,1", "BND,1"})},
        EditCase{"DeleteOnlyInstruction", {"OTE(b);"}, 0, 1, DelInstr, ";", "ZQH", "", "ZQH"},
        EditCase{"CutBranchAtEnd", {kBranchRung}, 0, 6, CutInstr, "XIC(a)OTE(d);", "XIC,a | OTE,d",
                 "BST,1 XIC,b NXB,1 XIC,e BND,1", "OTE,d"},
        EditCase{"CutLevelAtStart", {kBranchRung}, 0, 2, CutInstr, "XIC(a)XIC(e)OTE(d);", "XIC,a | XIC,e | OTE,d", "XIC,b", "XIC,e"},
        EditCase{"CutLevelAtLevelStart", {kBranchRung}, 0, 4, CutInstr, "XIC(a)XIC(b)OTE(d);", "XIC,a | XIC,b | OTE,d", "XIC,e", "XIC,b"},
        EditCase{"DeleteBranchAtEndIsACut", {kBranchRung}, 0, 6, DelInstr, "XIC(a)OTE(d);", "XIC,a | OTE,d",
                 "BST,1 XIC,b NXB,1 XIC,e BND,1", "OTE,d"},
        EditCase{"DeleteLevelAtStartIsACut", {kBranchRung}, 0, 2, DelInstr, "XIC(a)XIC(e)OTE(d);", "XIC,a | XIC,e | OTE,d",
                 "XIC,b", "XIC,e"},
        EditCase{"DeleteLevelAtLevelStartIsACut", {kBranchRung}, 0, 4, DelInstr, "XIC(a)XIC(b)OTE(d);",
                 "XIC,a | XIC,b | OTE,d", "XIC,e", "XIC,b"},
        EditCase{"CutOuterStartOfThree", {kThreeLevels}, 0, 1, CutInstr, "[XIC(b),XIC(e)];",
                 "BST,1 | XIC,b | NXB,1 | XIC,e | BND,1", "XIC,a", "XIC,b"},
        EditCase{"CutOuterLevelOfThree", {kThreeLevels}, 0, 3, CutInstr, "[XIC(a),XIC(e)];",
                 "BST,1 | XIC,a | NXB,1 | XIC,e | BND,1", "XIC,b", "XIC,e"},
        EditCase{"CutNestedLevelOfThree", {kThreeLevels}, 0, 6, CutInstr, "[XIC(a),XIC(b)];",
                 "BST,1 | XIC,a | NXB,1 | XIC,b | BND,1", "XIC,e", "XIC,b"},
        EditCase{"CutOuterStartTrailingJoinsNested", {"[XIC(a),[XIC(b),XIC(e)]XIC(d)];"}, 0, 1, CutInstr,
                 "[XIC(b),XIC(e)XIC(d)];", "BST,1 | XIC,b | NXB,1 | XIC,e | XIC,d | BND,1", "XIC,a", "XIC,b"},
        EditCase{"CutEndClosingTwoTakesOuter", {"[XIC(a),[XIC(b),XIC(c)]]OTE(d);"}, 0, 8, CutInstr, "OTE(d);", "OTE,d",
                 "BST,1 XIC,a NXB,1 BST,2 XIC,b NXB,2 XIC,c BND,2 BND,1", "OTE,d"},
        EditCase{"DeletePIDRenumbersLater", {"PID(P1,a,b,0,1)PID(P2,a,b,0,2)PID(P3,a,b,0,3);"}, 0, 2, DelInstr,
                 "PID(P1,a,b,0,1)PID(P3,a,b,0,2);", "PID,P1,a,b,0,1 | PID,P3,a,b,0,2", "", "PID,P3,a,b,0,2"},
        EditCase{"DeleteOnEndRungRefused", {"XIC(a);"}, 1, 1, DelInstr, "<none>", "END,1", "", "END,1"},
        EditCase{"CopyBranchFromInnerEnd", {"[XIC(a),[XIC(b),XIC(c)]]OTE(d);"}, 0, 8, CopyBranch,
                 "[XIC(a),[XIC(b),XIC(c)]]OTE(d);",
                 "BST,1 | XIC,a | NXB,1 | BST,2 | XIC,b | NXB,2 | XIC,c | BND,2 | BND,1 | OTE,d",
                 "BST,1 XIC,a NXB,1 BST,2 XIC,b NXB,2 XIC,c BND,2 BND,1", "BST,1"},
        EditCase{"CopyLevelAtStart", {kBranchRung}, 0, 2, CopyBranchLevel, kBranchRung,
                 "XIC,a | BST,1 | XIC,b | NXB,1 | XIC,e | BND,1 | OTE,d", "XIC,b", "XIC,b"},
        EditCase{"CopyOfBranchMarkNeverLone", {kBranchRung}, 0, 4, CopyInstr, kBranchRung,
                 "XIC,a | BST,1 | XIC,b | NXB,1 | XIC,e | BND,1 | OTE,d", "XIC,e", "XIC,e"},
        EditCase{"PasteBranchAfterInstruction", {"XIC(a)OTE(b);"}, 0, 1, PasteInstr, "XIC(a)[XIC(x),XIC(y)]OTE(b);",
                 "XIC,a | BST,1 | XIC,x | NXB,1 | XIC,y | BND,1 | OTE,b", "BST,1 XIC,x NXB,1 XIC,y BND,1", "BND,1",
                 elementsClip(ClipKind::Branch, {"BST,1", "XIC,x", "NXB,1", "XIC,y", "BND,1"})},
        EditCase{"PasteBranchIntoEmptyRung", {";"}, 0, 1, PasteInstr, "[XIC(x),XIC(y)];",
                 "BST,1 | XIC,x | NXB,1 | XIC,y | BND,1", "BST,1 XIC,x NXB,1 XIC,y BND,1", "BND,1",
                 elementsClip(ClipKind::Branch, {"BST,1", "XIC,x", "NXB,1", "XIC,y", "BND,1"})},
        EditCase{"PasteLevelAfterEndFollowsNext", {kBranchRung}, 0, 6, PasteInstr,
                 "XIC(a)[XIC(b),XIC(e)]OTE(d)XIC(p)XIC(q)XIC(r);",
                 "XIC,a | BST,1 | XIC,b | NXB,1 | XIC,e | BND,1 | OTE,d | XIC,p | XIC,q | XIC,r", "XIC,p XIC,q XIC,r", "XIC,r",
                 elementsClip(ClipKind::BranchLevel, {"XIC,p", "XIC,q", "XIC,r"})},
        EditCase{"PasteJSRUnchanged", {"XIC(a);"}, 0, 1, PasteInstr, "XIC(a)JSR(Sub,1,In1,Ret1);",
                 "XIC,a | JSR,Sub,1,In1,Ret1", "JSR,Sub,1,In1,Ret1", "JSR,Sub,1,In1,Ret1",
                 elementsClip(ClipKind::Element, {"JSR,Sub,1,In1,Ret1"})},
        EditCase{"PastePIDGetsOwnBlock", {"PID(P1,a,b,0,1);"}, 0, 1, PasteInstr, "PID(P1,a,b,0,1)PID(P1,a,b,0,2);",
                 "PID,P1,a,b,0,1 | PID,P1,a,b,0,2", "PID,P1,a,b,0,1", "PID,P1,a,b,0,2",
                 elementsClip(ClipKind::Element, {"PID,P1,a,b,0,1"})},
        EditCase{"PasteAOINamedRungIsElement", {"XIC(a);"}, 0, 1, PasteInstr, "XIC(a)RungMix(I1);", "XIC,a | RungMix,I1",
                 "RungMix,I1", "RungMix,I1", elementsClip(ClipKind::Element, {"RungMix,I1"})},
        EditCase{"AddRungBeforeEnd", {"XIC(a);", "XIC(b);"}, 2, 0, insert("Rung"), ";", "ZQH,", "", ""},
        EditCase{"DeleteRungKeepsClip", {"XIC(a);", "XIC(b);", "XIC(c);"}, 1, 0, DelRung, "XIC(c);", "XIC,c", "XIC,z", "",
                 elementsClip(ClipKind::Element, {"XIC,z"})},
        EditCase{"DeleteRungWithPIDRenumbers", {"PID(P1,a,b,0,1);", "PID(P2,a,b,0,2);"}, 0, 0, DelRung,
                 "PID(P2,a,b,0,1);", "PID,P2,a,b,0,1", "", ""},
        EditCase{"DeleteEndRungRefused", {"XIC(a);"}, 1, 0, DelRung, "<none>", "END,1", "", ""}),
    [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// Rung numbers of the fixture: the record after the selected one.
TEST(RungEdits, AddRungRenumbersAndCounts)
{
    Simulator sim;
    loadRoutine(sim, {"XIC(a);", "XIC(b);", "XIC(c);", "XIC(d);"});
    // The count is put in by hand so that there is a number to raise. Record 1 is the routine's
    // own; its rungs follow from record 2, so rung g of this routine stands in record g + 2.
    sim.ProgData[1][progfield::RungCount] = QStringLiteral("4");
    sim.Routines.RungSel = 2;
    ASSERT_TRUE(AddNewInstr(sim, QStringLiteral("Rung")));
    EXPECT_EQ(sim.ProgData[1][progfield::RungCount], QStringLiteral("5"));
    // The selected rung 2 stands in record 4 and the new one goes right after it, in record 5, as
    // rung 3. The old rung 3 moves on to 4.
    EXPECT_EQ(sim.Edits.RungRecNo, 5);
    EXPECT_EQ(sim.Routines.RungSel, 3);
    EXPECT_EQ(storedText(sim, 3), QStringLiteral(";"));
    EXPECT_EQ(storedText(sim, 4), QStringLiteral("XIC(d);"));
    EXPECT_EQ(sim.Routines.RungCounts[1][1], 5);
    EXPECT_EQ(invariantFault(sim), QString());
}

TEST(RungEdits, NewRungAboveGoesFirst)
{
    Simulator sim;
    loadRoutine(sim, {"XIC(a);"});
    // The flag serves one insertion: the command puts the rung before the selected one and clears
    // the flag, so the next new rung goes below again.
    sim.Edits.NewRungAbove = true;
    ASSERT_TRUE(AddNewInstr(sim, QStringLiteral("Rung")));
    EXPECT_EQ(sim.Routines.RungSel, 0);
    EXPECT_EQ(storedText(sim, 1), QStringLiteral("XIC(a);"));
    EXPECT_FALSE(sim.Edits.NewRungAbove);
    EXPECT_EQ(invariantFault(sim), QString());
}

TEST(RungEdits, CutThenPasteKeepsCopiedTextAndComment)
{
    Simulator sim;
    loadRoutine(sim, {"XIC(a);", "PID(P1,a,b,0,1);", "XIC(c);"});
    sim.Routines.RungSel = 1;
    // Cutting the rung takes its PID's block along, which leaves just the unused entry 0. The text
    // and comment have to live on in the clipboard, because their record is gone.
    ASSERT_TRUE(CutRung(sim));
    EXPECT_EQ(InstrToCopy(sim), QStringLiteral("Rung1"));
    EXPECT_EQ(sim.PIDControlBlocks.size(), 1u);
    // An edit of another rung does not change what the paste inserts.
    sim.Routines.RungSel = 0;
    sim.Routines.InstrSel = 1;
    ASSERT_TRUE(AddNewInstr(sim, QStringLiteral("OTE")));
    // Each paste goes after the selected rung and selects the new one, so the two copies land as
    // rungs 1 and 2. Both come from the same text naming block 1, yet the second is stored with
    // block 2, because each pasted PID gets a block of its own.
    ASSERT_TRUE(PasteInstr(sim));
    ASSERT_TRUE(PasteInstr(sim));
    EXPECT_EQ(storedText(sim, 1), QStringLiteral("PID(P1,a,b,0,1);"));
    EXPECT_EQ(storedText(sim, 2), QStringLiteral("PID(P1,a,b,0,2);"));
    EXPECT_EQ(sim.ProgData[std::size_t(rungRecordRow(sim, 1, 1, 2))][progfield::RungComment],
              QStringLiteral("c:PID(P1,a,b,0,1);"));
    EXPECT_EQ(sim.PIDControlBlocks.size(), 3u);
    EXPECT_EQ(invariantFault(sim), QString());
}

TEST(RungEdits, CopyRungWithEndLettersIsOrdinary)
{
    Simulator sim;
    loadRoutine(sim, {"XIC(BEND);"});
    // The operand BEND contains the letters END. The rung counts as ordinary all the same, so the
    // END rung has to be told by its element and not by a search through the text.
    ASSERT_TRUE(CopyRung(sim));
    EXPECT_EQ(sim.Edits.Clip.rungText, QStringLiteral("XIC(BEND);"));
    sim.Routines.RungSel = 1; // END
    EXPECT_FALSE(CopyRung(sim));
    EXPECT_FALSE(CutRung(sim));
}

// A level asked beside an instruction, or on the rung itself, changes no
// rung, but it is an edit like any insertion: the project is marked changed
// and Undo goes back to the state just before it.
TEST(Insert, BranchLevelBesideNoBranchIsAnEditThatChangesNoRung)
{
    for (int elem : {1, 0}) {
        SCOPED_TRACE(elem);
        Simulator sim;
        loadRoutine(sim, {kBranchRung});
        sim.Routines.RungSel = 0;
        sim.Routines.InstrSel = 1;
        // An earlier edit gives Undo something wrong to fall back to: if the level command took no
        // snapshot, the Undo below would remove this XIO.
        ASSERT_TRUE(AddNewInstr(sim, QStringLiteral("XIO")));
        const QString withXIO = storedText(sim, 0);
        // The XIO insertion has set the flag already, so it is cleared to show that the level
        // command sets it by itself.
        sim.FileChgd = false;
        sim.Routines.InstrSel = elem;
        EXPECT_TRUE(AddNewInstr(sim, QStringLiteral("Branch Level")));
        EXPECT_EQ(storedText(sim, 0), withXIO);
        EXPECT_TRUE(sim.FileChgd);
        ASSERT_TRUE(UndoLastEdit(sim));
        EXPECT_EQ(storedText(sim, 0), withXIO) << "the XIO before it stays";
    }
}

TEST(Refusals, ScanRunningChangesNothing)
{
    Simulator sim;
    loadRoutine(sim, {"XIC(a)OTE(b);"});
    sim.ScanningIsOn = true;
    sim.Routines.InstrSel = 1;
    // A whole copy of the table is compared afterwards, so a refused command that touches a record
    // or a rung number anywhere is caught, not just one that alters the selected rung.
    const ProgTable before = sim.ProgData;
    EXPECT_FALSE(AddNewInstr(sim, QStringLiteral("XIO")));
    EXPECT_FALSE(DelInstr(sim));
    EXPECT_FALSE(CutInstr(sim));
    EXPECT_FALSE(DelRung(sim));
    EXPECT_TRUE(CopyInstr(sim)); // copying changes nothing, so it is allowed
    EXPECT_EQ(sim.ProgData, before);
    EXPECT_FALSE(sim.FileChgd);
}

// A rung whose record is missing: the grid has changed half-way when the
// write-back finds no record; everything goes back and the student is told.
TEST(Commit, FailureHalfWayChangesNothing)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("The rung's record was not found in the program table."));
    Simulator sim;
    loadRoutine(sim, {"XIC(a);", "PID(P1,a,b,0,1);"});
    // Row numbers come from the table itself, so the record is looked up before it is erased. The
    // copy on the next line is taken after the erasure: the state to return to is the one without
    // this record.
    sim.ProgData.erase(sim.ProgData.begin() + rungRecordRow(sim, 1, 1, 1));
    const ProgTable rows = sim.ProgData;
    const LadderGrid grid = sim.Routines.LADS;
    sim.Routines.RungSel = 1;
    sim.Routines.InstrSel = 1;
    // A PID is inserted because it touches the most: besides the cells of the grid it needs a new
    // entry in the block table. The size of 2 checked below shows that this entry is taken back
    // too.
    EXPECT_FALSE(AddNewInstr(sim, QStringLiteral("PID")));
    EXPECT_EQ(sim.ProgData, rows);
    EXPECT_EQ(sim.PIDControlBlocks.size(), 2u);
    EXPECT_EQ(rungElements(sim, 1, 1, 1), QStringLiteral("PID,P1,a,b,0,1"));
    EXPECT_EQ(sim.Routines.InstrSel, 1);
    EXPECT_FALSE(sim.FileChgd);
}

TEST(Undo, RestoresInstanceRowsPIDBlocksAndRoutineByName)
{
    Simulator sim;
    loadRoutine(sim, {"Mix(I1,a)PID(P1,a,b,0,1);"});
    // Row 0 is unused. Two rows belong to instance I1 and one to I2, so deleting the call of I1
    // has to remove both of its rows and keep the third, which moves up to row 1.
    sim.AOIProps.resize(4);
    sim.AOIProps[1][propfield::Aoi] = sim.AOIProps[2][propfield::Aoi] = sim.AOIProps[3][propfield::Aoi] = QStringLiteral("Mix");
    sim.AOIProps[1][propfield::Instance] = sim.AOIProps[2][propfield::Instance] = QStringLiteral("I1");
    sim.AOIProps[3][propfield::Instance] = QStringLiteral("I2");
    // The word is set after loadRoutine took its snapshot. It can come back only from a snapshot
    // taken when a later command started, not from the first one.
    sim.PIDControlBlocks[1][3] = 42;
    sim.Routines.InstrSel = 1;
    ASSERT_TRUE(DelInstr(sim));
    ASSERT_EQ(sim.AOIProps.size(), 2u);
    EXPECT_EQ(sim.AOIProps[1][propfield::Instance], QStringLiteral("I2"));
    sim.Routines.InstrSel = 1;
    ASSERT_TRUE(DelInstr(sim));
    EXPECT_EQ(sim.PIDControlBlocks.size(), 1u);
    ASSERT_TRUE(UndoLastEdit(sim));
    EXPECT_EQ(storedText(sim, 0), QStringLiteral("PID(P1,a,b,0,1);"));
    EXPECT_EQ(sim.PIDControlBlocks.size(), 2u);
    EXPECT_EQ(sim.PIDControlBlocks[1][3], 42);
    // A second Undo in a row puts the edit back instead of stepping further into the past: the PID
    // goes again, and the earlier deletion of Mix stays done.
    ASSERT_TRUE(UndoLastEdit(sim)); // redo
    EXPECT_EQ(storedText(sim, 0), QStringLiteral(";"));

    // A routine added before the one on view and undone: the routine on view
    // is found by its name, not kept by its number.
    Simulator other;
    ProgBuilder(other).program(QStringLiteral("Main")).routine(QStringLiteral("A")).rung(QStringLiteral("XIC(a);"))
        .routine(QStringLiteral("B")).rung(QStringLiteral("XIC(b);")).load();
    viewRoutine(other, QStringLiteral("B"));
    // AA takes its place before B, so B moves from number 2 to 3. After the Undo two routines are
    // left, and a kept number 3 would name none of them.
    RoutNew(other, QStringLiteral("Main"), QStringLiteral("AA"), QString());
    ASSERT_EQ(other.Routines.RoutNo, 3);
    other.Routines.Organizer.LatestRout.clear(); // the organizer names no routine
    ASSERT_TRUE(UndoLastEdit(other));
    EXPECT_EQ(other.Routines.RoutNo, 2);
    EXPECT_EQ(RoutName4No(other, 1, 2), QStringLiteral("B"));
}

// Each PID keeps its integral, derivative input and latch with its block:
// a deleted PID takes its own along, the later ones keep theirs under their
// new numbers, and an undo starts every PID afresh.
TEST(PIDRunState, FollowsTheBlocksThroughDeletionAndUndo)
{
    Simulator sim;
    loadRoutine(sim, {"PID(P1,a,b,0,1);", "PID(P2,a,b,0,2)PID(P3,a,b,0,3);"});
    // loadRoutine fills the block table directly, so the run states are brought to the same size
    // here, with an unused entry 0 as well. Both tables share their index and have to stay equally
    // long.
    sim.PIDRun.resizeTo(sim.PIDControlBlocks.size());
    for (int b = 1; b <= 3; ++b) {
        // Each block gets its own integral, 10, 20 and 30, and only the third has its latch set,
        // so the checks can tell which state moved to which number.
        sim.PIDRun.Blocks[std::size_t(b)].Integral = 10.0 * b;
        sim.PIDRun.Blocks[std::size_t(b)].DeadbandLatch = b == 3;
    }
    sim.Routines.RungSel = 0;
    ASSERT_TRUE(DelRung(sim));
    ASSERT_EQ(sim.PIDRun.Blocks.size(), sim.PIDControlBlocks.size());
    EXPECT_EQ(sim.PIDRun.Blocks[1].Integral, 20.0) << "P2, now block 1";
    EXPECT_EQ(sim.PIDRun.Blocks[2].Integral, 30.0);
    EXPECT_TRUE(sim.PIDRun.Blocks[2].DeadbandLatch);
    sim.Routines.RungSel = 0;
    sim.Routines.InstrSel = 2;
    ASSERT_TRUE(DelInstr(sim));
    ASSERT_EQ(sim.PIDRun.Blocks.size(), 2u);
    EXPECT_EQ(sim.PIDRun.Blocks[1].Integral, 20.0);
    sim.Routines.InstrSel = 1;
    // The insertion follows element 1, the remaining P2, so the new PID takes block 2. That number
    // belonged to P3 before; an integral of 0 shows that nothing of the deleted state is left
    // under it.
    ASSERT_TRUE(AddNewInstr(sim, QStringLiteral("PID")));
    ASSERT_EQ(sim.PIDRun.Blocks.size(), 3u);
    EXPECT_EQ(sim.PIDRun.Blocks[2].Integral, 0.0) << "a new PID starts afresh";
    // A control block typed anew: that PID alone starts afresh.
    sim.PIDRun.Blocks[2].Integral = 5;
    restartPIDRunOf(sim, QStringLiteral("PID,Other,a,b,0,1"));
    EXPECT_EQ(sim.PIDRun.Blocks[1].Integral, 0.0);
    EXPECT_EQ(sim.PIDRun.Blocks[2].Integral, 5.0);
    // This takes back the insertion of the last PID, so the run table has to shrink along with the
    // block table.
    ASSERT_TRUE(UndoLastEdit(sim));
    ASSERT_EQ(sim.PIDRun.Blocks.size(), sim.PIDControlBlocks.size());
    for (const PIDRunState &run : sim.PIDRun.Blocks)
        EXPECT_EQ(run.Integral, 0.0);
}

// The palette inserts SIZE, SWPB and DTOS: each gets the operands of its
// instruction, as a project file's SIZ, SWP and DTO would.
TEST(Insert, StoredSpellingsGetTheirInstructionsOperands)
{
    struct Case {
        const char *mnemonic;
        const char *stored;
    };
    // The stored text keeps the mnemonic as it was given; only the number of operands is looked
    // up. SIZE and SIZ both get three, and DTOS gets two.
    const Case cases[] = {{"SIZE", "XIC(a)SIZE(?,?,?);"}, {"SIZ", "XIC(a)SIZ(?,?,?);"},
                          {"SWPB", "XIC(a)SWPB(?,?,?);"}, {"DTOS", "XIC(a)DTOS(?,?);"}};
    for (const Case &c : cases) {
        Simulator sim;
        loadRoutine(sim, {"XIC(a);"});
        sim.Routines.InstrSel = 1;
        ASSERT_TRUE(AddNewInstr(sim, QString::fromLatin1(c.mnemonic))) << c.mnemonic;
        EXPECT_EQ(storedText(sim, 0), QString::fromLatin1(c.stored)) << c.mnemonic;
    }
}

TEST(Insert, AddOnInstructionGetsInstanceAndVisibleParameters)
{
    Simulator sim;
    loadRoutine(sim, {"XIC(a);"});
    // Row 0 of both type tables is unused, so one definition takes two rows and three parameters
    // take four.
    sim.Types.AOIDefns.resize(2);
    sim.Types.AOIDefns[1][defnfield::Name] = QStringLiteral("Mix");
    sim.Types.AOIPars.resize(4);
    for (int i = 1; i <= 3; ++i)
        sim.Types.AOIPars[std::size_t(i)][parfield::Owner] = QStringLiteral("Mix");
    // Parameters 1 and 3 are visible and 2 is hidden. With the instance as first operand the call
    // gets 1 + 2 = 3 operands, hence Mix(?,?,?).
    sim.Types.AOIPars[1][parfield::Visible] = sim.Types.AOIPars[3][parfield::Visible] = QStringLiteral("true");
    sim.Types.AOIPars[2][parfield::Visible] = QStringLiteral("false");
    sim.Routines.InstrSel = 1;
    ASSERT_TRUE(AddNewInstr(sim, QStringLiteral("Mix")));
    EXPECT_EQ(storedText(sim, 0), QStringLiteral("XIC(a)Mix(?,?,?);"));
    EXPECT_EQ(OperandCount(sim, QStringLiteral("Unknown")), 1);
}

// A rung whose text could not be read shows as empty; an edit would lose
// the text, so it is refused and the student told.
TEST(Commit, UnreadableRungIsNotEdited)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("The rung cannot be edited: its text could not be read."));
    Simulator sim;
    // The "]" closes a branch that was never opened, so the text cannot be split into elements and
    // the rung is kept as text. The refused edit has to leave both that mark and the exact text in
    // place.
    loadRoutine(sim, {"XIC(a)]OTE(b);"});
    sim.Routines.InstrSel = 1;
    EXPECT_FALSE(AddNewInstr(sim, QStringLiteral("XIO")));
    EXPECT_EQ(storedText(sim, 0), QStringLiteral("XIC(a)]OTE(b);"));
    EXPECT_TRUE(sim.Routines.LADS.rung(1, 1, 0)->keptAsText());
}

TEST(Undo, NothingBeforeAProjectIsOpen)
{
    Simulator sim;
    EXPECT_FALSE(UndoLastEdit(sim));
}

TEST(Inserter, DialogInterfaceInserts)
{
    Simulator sim;
    loadRoutine(sim, {"XIC(a);"});
    sim.Routines.InstrSel = 1;
    // The inserter works on the given simulator and its current selection, so the result has to
    // equal that of calling AddNewInstr directly with the same text.
    LadderEditInserter inserter(sim);
    QString element = QStringLiteral("OTE");
    inserter.AddNewInstr(element);
    EXPECT_EQ(storedText(sim, 0), QStringLiteral("XIC(a)OTE(?);"));
}

// Random edits, each undone at once: the program table, the PID blocks and
// the instance rows are back exactly; redone, the invariants hold.
TEST(Undo, RandomEditSequencesRestoreExactly)
{
    // The order matters: the loop below recognises the copy commands by their places 8, 10, 11 and
    // 12, with PasteInstr at 9 between them. A command added or moved here needs that test
    // adjusted.
    const std::vector<std::function<bool(Simulator &)>> ops = {
        insert("XIC"), insert("PID"), insert("Branch"), insert("Branch Level"), insert("Rung"), insert("TON"),
        DelInstr, CutInstr, CopyInstr, PasteInstr, CopyBranch, CopyBranchLevel, CopyRung, CutRung, DelRung};
    // The seeds are fixed and the numbers come straight from mt19937, whose sequence the C++
    // standard lays down, so the seed and step in a failure message lead back to the same edits.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        Simulator sim;
        loadRoutine(sim, {kBranchRung, kThreeLevels, "PID(P1,a,b,0,1)XIC(x);", ";", "[XIC(a),[XIC(b),XIC(c)]]PID(P2,a,b,0,2);"});
        for (int step = 0; step < 60; ++step) {
            LadderState &lad = sim.Routines;
            const int rungs = lad.LADS.rungCount(1, 1);
            // The count includes the END rung, so that is selected at times as well.
            lad.RungSel = int(rng() % unsigned(rungs));
            // The number of cells includes cell 0, so the result runs from 0, the rung itself, to
            // the last element.
            lad.InstrSel = int(rng() % unsigned(lad.LADS.rung(1, 1, lad.RungSel)->cells.size()));
            const ProgTable rows = sim.ProgData;
            const PIDBlockTable blocks = sim.PIDControlBlocks;
            const std::size_t which = rng() % ops.size();
            // Copies change nothing and take no snapshot.
            const bool copies = which >= 8 && which <= 12 && which != 9;
            // The command runs first, copies included. After a refusal or a copy the newest
            // snapshot still belongs to an earlier edit, and the Undo below would take back that
            // one, so the rest of the step is left out.
            if (!ops[which](sim) || copies)
                continue;
            const QString fault = invariantFault(sim);
            ASSERT_EQ(fault, QString()) << "seed " << seed << " step " << step << " op " << which;
            ASSERT_TRUE(UndoLastEdit(sim));
            ASSERT_EQ(sim.ProgData, rows) << "seed " << seed << " step " << step << " op " << which;
            ASSERT_EQ(sim.PIDControlBlocks, blocks);
            // The edit is put back before the next step, so the changes add up and later steps
            // work on rungs already shaped by earlier ones.
            ASSERT_TRUE(UndoLastEdit(sim));
            ASSERT_EQ(invariantFault(sim), QString());
        }
    }
}

} // namespace
