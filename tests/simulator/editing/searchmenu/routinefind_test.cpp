// Find and replace in routines over a small project: the walks of Find Next
// and Find Previous with and without Wrap and whole words, Replace and
// Replace All with their Results lines and counts, the refusals that leave
// the project as it was, and the erasing of the selection marks.

#include "simulator/editing/searchmenu/routinefind.h"

#include "platform/gfx/surface.h"
#include "simulator/editing/editor/ladderselect.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/views/editorstate.h"
#include "tests/simulator/ladder/model/ladderfixture.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using laddertest::rungElements;

// Records what the engine asks of the windows; ClearParam erases a shown
// operand highlight, as the ladder view does.
class FakeFindView : public RoutineFindView {
public:
    // The view keeps a reference, so the simulator must outlive it.
    explicit FakeFindView(Simulator &sim) : m_sim(sim) {}
    void OpenRout() override
    {
        // Reads the names at the moment of the call: the engine has to set the new program and
        // routine before it asks for the routine to be opened.
        opened << m_sim.Routines.Organizer.LatestProg + u'/' + m_sim.Routines.Organizer.LatestRout;
    }
    void ClearSelMarks() override { ++marksCleared; }
    void ClearParam() override { m_sim.LadderLine.ParamSel = -1; }
    void ShowParamSel(int rung, int elem) override
    {
        // ParamSel is read here, not passed, so each entry records the field that was current when
        // the operand was shown.
        shown << QStringLiteral("%1,%2,%3").arg(rung).arg(elem).arg(m_sim.LadderLine.ParamSel);
    }
    void showStatusText(const QString &text) override { status = text; }

    QStringList opened;
    QStringList shown;
    int marksCleared = 0;
    QString status;

private:
    Simulator &m_sim;
};

// Two programs; the first with a routine of every kind of rung and the two
// routines of the Add-On Instruction Valve.
class RoutineFindTest : public ::testing::Test {
protected:
    RoutineFindTest()
    {
        // Programs and routines count from 1, rungs from 0. A branch takes elements of its own:
        // rung 1 becomes XIC,Tag10 (1), BST (2), XIC,Tag1 (3), NXB (4), XIO,Stop (5), BND (6) and
        // OTE,Tag1 (7). The expected hits below rest on these numbers, so a rung added in the
        // middle shifts them.
        laddertest::ProgBuilder(sim)
            .program("MainProgram")
            .routine("MainRoutine")
            .rung("XIC(Start)OTE(Motor);", "Start the motor")
            .rung("XIC(Tag10)[XIC(Tag1),XIO(Stop)]OTE(Tag1);")
            .rung(";", "Tank1, fill later")
            .rung("CPT(Level,(Tank1.Level+(Offset*2))/4);")
            .rung("EQU(Tag1,Tag1)MOV(Tag10,Tag1);")
            .routine("AOI_Valve_Logic")
            .rung("XIC(Open)OTE(Valve_Out);")
            .routine("AOI_Valve_Prescan")
            .rung("OTU(Valve_Out);")
            .program("Second", "Sub")
            .routine("Sub")
            .rung("XIC(Tag1)OTE(Lamp);")
            .load();
        select(1, 1, 0, 0);
        // Gives Undo a first state to go back to.
        SaveUndo(sim);
    }
    // Field 0 is the mnemonic, operands count from 1, and -1 selects the element without a field.
    void select(int prog, int rout, int rung, int elem, int paramSel = 0)
    {
        sim.Routines.ProgNo = prog;
        sim.Routines.RoutNo = rout;
        sim.Routines.RungSel = rung;
        sim.Routines.InstrSel = elem;
        sim.LadderLine.ParamSel = paramSel;
    }
    QString stored(int prog, int rout, int rung, std::size_t field = progfield::RungText) const
    {
        return sim.ProgData[std::size_t(rungRecordRow(sim, prog, rout, rung))][field];
    }

    // Must stay above the view: members are built in this order and destroyed in reverse, and the
    // view holds a reference to the simulator.
    Simulator sim;
    FakeFindView view{sim};
};

// An empty hit stands for a search that finds nothing.
struct FindCase {
    const char *name;
    int prog, rout, rung, elem;
    bool up, wrap, whole;
    const char *text;
    std::optional<RoutineHit> hit;
};

TEST_F(RoutineFindTest, FindWalks)
{
    // The field in a hit depends on commas. The comment "Tank1, fill later" splits into field 0
    // "Tank1" and field 1 " fill later", so "fill" gives 1, while "Start the motor" has no comma
    // and gives -1. A text that itself holds a comma also gives -1. For EQU(Tag1,Tag1) Next ends
    // on operand 2 and Previous on operand 1, but with Wrap set Previous ends on operand 2 as
    // well.
    const FindCase cases[] = {
        {"the starting rung's comment is skipped", 1, 1, 0, 0, false, false, false, "start", RoutineHit{1, 1, 0, 1, 1}},
        {"a later rung's comment is searched", 1, 1, 0, 0, false, false, false, "fill", RoutineHit{1, 1, 2, 0, 1}},
        {"letter case is ignored", 1, 1, 0, 0, false, false, false, "tag10", RoutineHit{1, 1, 1, 1, 1}},
        {"a text with a comma chooses no field", 1, 1, 0, 2, false, false, false, "XIC,Tag1", RoutineHit{1, 1, 1, 1, -1}},
        {"pattern characters are plain text", 1, 1, 0, 0, false, false, false, "(Offset*2)", RoutineHit{1, 1, 3, 1, 2}},
        {"no pattern matching", 1, 1, 0, 0, false, true, false, "Tag.*", std::nullopt},
        {"Wrap clear stays in the routine", 1, 1, 0, 0, false, false, false, "Lamp", std::nullopt},
        {"Wrap set goes on into the next program", 1, 1, 0, 0, false, true, false, "Lamp", RoutineHit{2, 1, 0, 2, 1}},
        {"Wrap set comes round to the start", 2, 1, 0, 2, false, true, false, "Motor", RoutineHit{1, 1, 0, 0, -1}},
        {"Previous from rung 0, element 0 without Wrap", 1, 1, 0, 0, true, false, false, "Start", std::nullopt},
        {"Previous from routine 1 with Wrap starts at the last routine", 1, 1, 0, 0, true, true, false, "Valve_Out",
         RoutineHit{1, 3, 0, 1, 1}},
        {"Previous takes the lowest operand that holds the text", 1, 1, 4, 2, true, false, false, "Tag1",
         RoutineHit{1, 1, 4, 1, 1}},
        {"whole word passes elements where no field equals", 1, 1, 0, 0, false, false, true, "Tag1",
         RoutineHit{1, 1, 1, 3, 1}},
        {"whole word Previous passes them too", 1, 1, 1, 3, true, false, true, "Tag1", std::nullopt},
        {"two equal operands, Next", 1, 1, 4, 0, false, false, true, "Tag1", RoutineHit{1, 1, 4, 1, 2}},
        {"two equal operands, Next with Wrap", 1, 1, 4, 0, false, true, true, "Tag1", RoutineHit{1, 1, 4, 1, 2}},
        {"two equal operands, Previous with Wrap", 1, 1, 4, 2, true, true, true, "Tag1", RoutineHit{1, 1, 4, 1, 2}},
        {"two equal operands, Previous", 1, 1, 4, 2, true, false, true, "Tag1", RoutineHit{1, 1, 4, 1, 1}},
        {"a mnemonic in whole words", 1, 1, 0, 0, false, false, true, "xio", RoutineHit{1, 1, 1, 5, 0}},
    };
    for (const FindCase &c : cases) {
        // A hit moves the selection, so each case sets its own start and doesn't depend on the
        // ones before.
        select(c.prog, c.rout, c.rung, c.elem);
        view.status.clear();
        // The settings take whole word, Wrap and up in that order, the reverse of the order in
        // FindCase.
        const RoutineFindSettings s{QString::fromLatin1(c.text), {}, c.whole, c.wrap, c.up};
        const auto hit = c.up ? FindPrevRout(sim, view, s) : FindNextRout(sim, view, s);
        EXPECT_EQ(hit, c.hit) << c.name;
        if (c.hit) {
            // The hit is also the new selection, which is what lets a repeated search go on from
            // it.
            EXPECT_EQ(sim.Routines.ProgNo, c.hit->prog) << c.name;
            EXPECT_EQ(sim.Routines.RoutNo, c.hit->rout) << c.name;
            EXPECT_EQ(sim.Routines.RungSel, c.hit->rung) << c.name;
            EXPECT_EQ(sim.Routines.InstrSel, c.hit->elem) << c.name;
            EXPECT_EQ(sim.LadderLine.ParamSel, c.hit->field) << c.name;
            EXPECT_TRUE(view.status.isEmpty()) << c.name;
        } else {
            // A miss is reported through the status text alone; no field of the selection may
            // move.
            EXPECT_EQ(view.status, notFoundText(QString::fromLatin1(c.text))) << c.name;
            EXPECT_EQ(sim.Routines.RungSel, c.rung) << c.name << ": a miss leaves the selection";
        }
    }
}

TEST_F(RoutineFindTest, HitsOpenTheirRoutineAndShowEachEqualField)
{
    select(1, 1, 4, 2);
    // In this brace list the three flags are whole word, Wrap and up.
    ASSERT_TRUE(FindPrevRout(sim, view, {"Tag1", {}, true, false, true}));
    EXPECT_EQ(view.shown, (QStringList{"4,1,2", "4,1,1"})) << "operand 2 shown, then operand 1";
    EXPECT_EQ(view.marksCleared, 0) << "a walk in the open routine leaves the marks to the view";

    select(1, 1, 0, 0);
    ASSERT_TRUE(FindNextRout(sim, view, {"Lamp", {}, false, true, false}));
    // The hit lies in another program, so the routine has to be opened and the current program and
    // routine numbers follow it.
    EXPECT_EQ(view.opened, QStringList{"Second/Sub"});
    EXPECT_EQ(sim.Routines.Organizer.CurrentProg, 2);
    EXPECT_EQ(sim.Routines.Organizer.CurrentRout, 1);
    EXPECT_GT(view.marksCleared, 0);
    // Repeated Find Next walks through the hits in order.
    select(1, 1, 0, 0);
    QStringList hits;
    // The project has five elements with an operand equal to Tag1, so the sixth search comes round
    // to the first. The two equal operands of EQU make one hit, not two, and Tag10 in rung 1 makes
    // none.
    for (int i = 0; i < 6; ++i) {
        const auto hit = FindNextRout(sim, view, {"Tag1", {}, true, true, false});
        ASSERT_TRUE(hit);
        hits << QStringLiteral("%1/%2/%3/%4:%5").arg(hit->prog).arg(hit->rout).arg(hit->rung).arg(hit->elem).arg(hit->field);
    }
    EXPECT_EQ(hits, (QStringList{"1/1/1/3:1", "1/1/1/7:1", "1/1/4/1:2", "1/1/4/2:2", "2/1/0/1:1", "1/1/1/3:1"}));
}

TEST_F(RoutineFindTest, ReplaceChangesOnlyTheHitField)
{
    ReplaceResults results;
    // Whole word: the field that equals, not the text at the start of Tag10.
    select(1, 1, 4, 2, 2);
    // The current element is MOV,Tag10,Tag1 with operand 2 selected. EQU in the same rung also
    // holds Tag1 and must stay.
    ASSERT_TRUE(ReplaceinRouts(sim, view, {"Tag1", "Motor", true, false, false}, results));
    EXPECT_EQ(rungElements(sim, 1, 1, 4), "EQU,Tag1,Tag1 | MOV,Tag10,Motor");
    // The program table must carry the same change as the grid.
    EXPECT_EQ(stored(1, 1, 4), "EQU(Tag1,Tag1)MOV(Tag10,Motor);");
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(view.status, "Replaced \"Tag1\" with \"Motor\" in rung 4.");
    // Contains: the first occurrence inside the current field only.
    select(1, 1, 4, 1, 2);
    // Letter case is ignored and the rest of the field is kept: "Tag1" becomes "Pump1". Operand 1
    // holds the text too but isn't the current field.
    ASSERT_TRUE(ReplaceinRouts(sim, view, {"tag", "Pump", false, false, false}, results));
    EXPECT_EQ(rungElements(sim, 1, 1, 4), "EQU,Tag1,Pump1 | MOV,Tag10,Motor");
    // A rung comment.
    select(1, 1, 0, 0, -1);
    ASSERT_TRUE(ReplaceinRouts(sim, view, {"motor", "pump", false, false, false}, results));
    EXPECT_EQ(stored(1, 1, 0, progfield::RungComment), "Start the pump");
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 0, 0), "Start the pump");
    // The rung's OTE(Motor) also matches, yet a replacement in the comment leaves the instructions
    // alone.
    EXPECT_EQ(stored(1, 1, 0), "XIC(Start)OTE(Motor);");
    // An element that no longer holds the text: nothing.
    select(1, 1, 0, 1, 1);
    EXPECT_FALSE(ReplaceinRouts(sim, view, {"Tag1", "X", false, false, false}, results));
    // Undo takes back the last Replace.
    ASSERT_TRUE(UndoLastEdit(sim));
    EXPECT_EQ(stored(1, 1, 0, progfield::RungComment), "Start the motor");
}

TEST_F(RoutineFindTest, ReplaceWithoutACurrentElementFindsFirst)
{
    ReplaceResults results;
    // With nothing selected, a single call both searches and replaces. The text first occurs in
    // routine 2, so Wrap has to be set to get there.
    select(1, 1, -1, -1, -1);
    ASSERT_TRUE(ReplaceinRouts(sim, view, {"Valve_Out", "Valve_Cmd", true, true, false}, results));
    EXPECT_EQ(stored(1, 2, 0), "XIC(Open)OTE(Valve_Cmd);");
    EXPECT_EQ(sim.Routines.RoutNo, 2);
}

TEST_F(RoutineFindTest, ReplaceAllCountsEveryReplacementAndTheRoutinesChanged)
{
    // NoOfRouts starts at 7 so that the 1 expected below can only come from the run.
    ReplaceResults results{true, {}, 0, 7, 0};
    ASSERT_TRUE(ReplaceAllRouts(sim, view, {"Tag1", "Pump", true, false, false}, results));
    EXPECT_EQ(rungElements(sim, 1, 1, 1), "XIC,Tag10 | BST,1 | XIC,Pump | NXB,1 | XIO,Stop | BND,1 | OTE,Pump");
    // The first occurrence per element: EQU's second operand stays.
    EXPECT_EQ(stored(1, 1, 4), "EQU(Pump,Tag1)MOV(Tag10,Pump);");
    EXPECT_EQ(stored(2, 1, 0), "XIC(Pump)OTE(Lamp);");
    // Two in rung 1, two in rung 4 and one in Second. With whole words Tag10 doesn't count.
    EXPECT_EQ(results.Founds, 5);
    // Three numbers that are easily confused: NoOfRouts is the routine count of one program,
    // Searched the 3 + 1 routines walked, and the status text names the 2 routines changed.
    EXPECT_EQ(results.NoOfRouts, 1) << "the routines of Second, the program replaced in last";
    EXPECT_EQ(results.Searched, 4) << "every routine was searched, not only the two changed";
    // Each line quotes the instruction as it was before the change. A routine without a
    // replacement gets no "Searching" line, so the two Valve routines are missing here.
    EXPECT_EQ(results.lines, (QStringList{
                                 "Searching through MainProgram - MainRoutine. . .",
                                 "Replaced:  Rung 1,  XIC,  Operand 1:  XIC(Tag1)",
                                 "Replaced:  Rung 1,  OTE,  Operand 1:  OTE(Tag1)",
                                 "Replaced:  Rung 4,  EQU,  Operand 1:  EQU(Tag1,Tag1)",
                                 "Replaced:  Rung 4,  MOV,  Operand 2:  MOV(Tag10,Tag1)",
                                 "Searching through Second - Sub. . .",
                                 "Replaced:  Rung 0,  XIC,  Operand 1:  XIC(Tag1)",
                             }));
    EXPECT_EQ(sim.Routines.RungSel, 0) << "the selection stays";
    EXPECT_EQ(view.status, "Replaced 5 occurrence(s) of \"Tag1\" with \"Pump\" in 2 routine(s).");

    // Contains mode, backwards: every occurrence, Add-On Instruction names.
    ReplaceResults reverse{true, {}, 0, 0, 0};
    ASSERT_TRUE(ReplaceAllRoutsReverse(sim, view, {"valve_", "V_", false, false, false}, reverse));
    EXPECT_EQ(stored(1, 3, 0), "OTU(V_Out);");
    EXPECT_EQ(reverse.lines.value(0), "Searching through Valve - Prescan. . .");
    EXPECT_EQ(reverse.lines.value(2), "Searching through Valve - Logic. . .");
    EXPECT_EQ(reverse.NoOfRouts, 3) << "MainProgram holds three routines";

    // Nothing found: no lines, nothing counted, the routine count kept.
    ReplaceResults none{true, {}, 0, 9, 0};
    EXPECT_FALSE(ReplaceAllRouts(sim, view, {"Nowhere", "X", false, false, false}, none));
    EXPECT_TRUE(none.lines.isEmpty());
    EXPECT_EQ(none.Founds, 0);
    EXPECT_EQ(none.NoOfRouts, 9);
    // The whole project is still searched when nothing matches, so this count is filled in
    // although NoOfRouts isn't touched.
    EXPECT_EQ(none.Searched, results.Searched);
    EXPECT_EQ(view.status, "Nothing was replaced: \"Nowhere\" was not found.");

    // An emptied operand is one not entered.
    ReplaceResults emptied;
    ASSERT_TRUE(ReplaceAllRouts(sim, view, {"Lamp", "", true, false, false}, emptied));
    // The missing operand is stored as "?", so the instruction keeps its number of operands. Pump
    // is left from the first run of this test.
    EXPECT_EQ(stored(2, 1, 0), "XIC(Pump)OTE(?);");
}

// The "Replaced:" line numbers the field as the box's lines are selected
// (0 the mnemonic, operands from 1) and names the field that changed, the
// first holding the text, not a later one left as it was.
TEST_F(RoutineFindTest, ReplaceAllNamesTheFieldItChangedNumberedFromTheMnemonic)
{
    struct Case {
        const char *find, *with;
        bool wholeWord;
        const char *line;
        int rout, rung;
        const char *stored;
        // Has a default so that just the comment case needs to name its field.
        std::size_t field = progfield::RungText;
    };
    // The cases run one after another on the same project. A comment is reported as if it were an
    // instruction: "Tank1, fill later" is split at the comma, so Tank1 stands where a mnemonic
    // would and " fill later" becomes operand 1.
    const Case cases[] = {
        {"XIC", "XIO", true, "Replaced:  Rung 0,  XIC,  Operand 0:  XIC(Start)", 1, 0, "XIO(Start)OTE(Motor);"},
        // Tag10 holds the text before Tag1 does: operand 1 is the one changed.
        {"Tag1", "Pump", false, "Replaced:  Rung 4,  MOV,  Operand 1:  MOV(Tag10,Tag1)", 1, 4,
         "EQU(Pump,Tag1)MOV(Pump0,Tag1);"},
        {"later", "soon", false, "Replaced:  Rung 2,  Tank1,  Operand 1:  Tank1( fill later)", 1, 2, "Tank1, fill soon",
         progfield::RungComment},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.find);
        ReplaceResults results{true, {}, 0, 0, 0};
        ASSERT_TRUE(ReplaceAllRouts(sim, view, {c.find, c.with, c.wholeWord, false, false}, results));
        // The results hold headings and other replacements as well, so the line is looked for
        // anywhere in them.
        EXPECT_TRUE(results.lines.contains(QString::fromUtf8(c.line))) << results.lines.join('|').toStdString();
        EXPECT_EQ(stored(1, c.rout, c.rung, c.field), c.stored);
    }
}

TEST_F(RoutineFindTest, RefusedReplacementsLeaveTheProjectAsItWas)
{
    // Each replacement would change the shape of a rung or leave an instruction that isn't known.
    // Putting "A," for "Tag" would turn XIC,Tag10 into XIC,A,10, with one operand too many. The
    // last flag chooses Replace All or a single Replace.
    const struct {
        const char *name;
        const char *find;
        const char *with;
        bool whole;
        bool all;
    } cases[] = {
        {"a comma adds an operand", "Tag1", "A,B", true, true},
        {"a bracket closes the instruction", "Tag1", "A)", true, true},
        {"a semicolon ends the rung", "Tag1", "A;XIC(B)", true, true},
        {"an opened subscript", "Tag1", "A[", true, true},
        {"a parenthesis in a tag operand", "Tag1", "(A)", true, true},
        {"an unknown mnemonic", "XIO", "FOO", true, true},
        {"an emptied mnemonic", "XIO", "", true, true},
        {"a branch mark", "BST", "XIC", true, true},
        {"a comma spliced into a field", "Tag", "A,", false, true},
        {"a single Replace spanning a comma", "XIC,Tag", "X", false, false},
    };
    for (const auto &c : cases) {
        // Both stores are copied before each case, since a refusal that came too late could leave
        // one of them changed.
        const ProgTable data = sim.ProgData;
        const LadderGrid grid = sim.Routines.LADS;
        view.status.clear();
        // Selects XIC,Tag10 without a field. It holds "XIC,Tag", so the single Replace has a match
        // and is refused for the comma it spans, not for want of a hit.
        select(1, 1, 1, 1, -1);
        ReplaceResults results{true, {}, 0, 0, 0};
        const RoutineFindSettings s{c.find, c.with, c.whole, false, false};
        EXPECT_FALSE(c.all ? ReplaceAllRouts(sim, view, s, results) : ReplaceinRouts(sim, view, s, results)) << c.name;
        EXPECT_TRUE(sim.ProgData == data) << c.name;
        // Programs and routines start at 1, rungs at 0. The grid is compared cell by cell.
        for (int p = 1; p <= grid.programCount(); ++p)
            for (int r = 1; r <= grid.routineCount(p); ++r)
                for (int g = 0; g < grid.rungCount(p, r); ++g)
                    EXPECT_EQ(sim.Routines.LADS.rung(p, r, g)->cells, grid.rung(p, r, g)->cells) << c.name;
        EXPECT_FALSE(sim.FileChgd) << c.name;
        EXPECT_TRUE(view.status.startsWith(QLatin1String("Nothing was replaced"))) << c.name << ": " << view.status.toStdString();
        EXPECT_TRUE(results.lines.isEmpty()) << c.name;
    }
    // A mnemonic Replace may change.
    ReplaceResults results;
    // XIO to XIC is accepted because both are known instructions with one operand; the refusals
    // above are not a ban on changing mnemonics.
    ASSERT_TRUE(ReplaceAllRouts(sim, view, {"XIO", "XIC", true, false, false}, results));
    EXPECT_EQ(stored(1, 1, 1), "XIC(Tag10)[XIC(Tag1),XIC(Stop)]OTE(Tag1);");
}

TEST_F(RoutineFindTest, NoReplaceWhileScanning)
{
    sim.ScanningIsOn = true;
    const ProgTable data = sim.ProgData;
    ReplaceResults results;
    // Operand 1 of EQU equals Tag1, so the replacement would succeed if the controller were not
    // running.
    select(1, 1, 4, 1, 1);
    EXPECT_FALSE(ReplaceinRouts(sim, view, {"Tag1", "X", true, false, false}, results));
    EXPECT_EQ(view.status, kReplaceWhileScanningText);
    EXPECT_FALSE(ReplaceAllRouts(sim, view, {"Tag1", "X", true, false, false}, results));
    EXPECT_TRUE(sim.ProgData == data);
    EXPECT_FALSE(sim.FileChgd);
}

TEST(ClearSelMarks, EachMarkIsErasedPixelExactly)
{
    const QSize size(400, 200);
    // The marks use differing coordinates, and the values left out at the end of an entry take
    // their defaults.
    const DrawnMark marks[] = {
        {MarkKind::Frame, 100, 40, 60, 30, 55},   {MarkKind::CommentBox, 80, 10, 120, 20, 0},
        {MarkKind::BranchBox, 100, 40, 14, 30, 55}, {MarkKind::NameBox, 100, 40, 60, 30, 55},
        {MarkKind::SymbolBox, 100, 40, 60, 30, 55}, {MarkKind::PIDLineBox, 100, 40, 90, 30, 55},
        {MarkKind::RungNoXor, 0, 40, 0, 0, 0, 60, 120}, {MarkKind::RungFrame, 0, 40, 0, 0, 0, 60, 120},
        {MarkKind::ParamRect, 110, 60, 190, 0, 0},
    };
    // White, and the grey behind an instance's values.
    for (const QColor background : {QColor(Qt::white), QColor(192, 192, 192)}) {
        for (const DrawnMark &mark : marks) {
            auto surface = platform::Surface::createImage(size);
            // Set before Cls, which fills the surface with it.
            surface->setBackColor(background);
            surface->Cls();
            const QImage blank = surface->grab();
            LadderMarks memory;
            editor::drawMark(*surface, mark);
            // drawMark paints but remembers nothing. ClearSelMarks has just this list to work
            // from, so the mark is entered by hand.
            memory.drawn.push_back(mark);
            // Without this check a mark that drew nothing would pass the comparison after erasing.
            ASSERT_NE(surface->grab(), blank) << int(mark.kind);
            ClearSelMarks(surface.get(), memory);
            // On grey this fails if a mark is erased with a fixed white: the erasing has to bring
            // back the surface's own background.
            EXPECT_EQ(surface->grab(), blank) << int(mark.kind) << " on " << background.name().toStdString();
            EXPECT_TRUE(memory.drawn.empty());
            EXPECT_FALSE(memory.HiFrameOn || memory.HiXorOn);
        }
    }
}

} // namespace
} // namespace varnholt
