// The rung comment editor's open and commit, and the subroutine parameter
// commands, on a small program table: both stores agree after every change,
// refused commands leave everything alone, and a parameter edit takes no
// undo step of its own: Undo takes it back together with the edit before it.

#include "tests/simulator/ladder/model/ladderfixture.h"

#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/editor/rungcomment.h"
#include "simulator/editing/editor/subroutineparams.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/views/editorstate.h"

#include <gtest/gtest.h>

#include <functional>

using namespace varnholt;
using namespace varnholt::editor;
using laddertest::ProgBuilder;

namespace {

// Program "Main", routine "MainRoutine" with the rungs, then "Other", whose
// record must never be touched.
void load(Simulator &sim, const QStringList &rungs, const QStringList &comments = {})
{
    ProgBuilder b(sim);
    b.program("Main").routine("MainRoutine");
    // The comment list may be shorter than the rung list; the rungs beyond it get an empty
    // comment.
    for (int i = 0; i < rungs.size(); ++i)
        b.rung(rungs[i], i < comments.size() ? comments[i] : QString());
    b.routine("Other").rung("XIC(o)OTE(p);", "other");
    b.load();
    // The open routine is given by name, before NumberRouts runs. The tests here set no ProgNo or
    // RoutNo themselves, yet element() reads both.
    sim.Routines.Organizer.LatestProg = "Main";
    sim.Routines.Organizer.LatestRout = "MainRoutine";
    NumberRouts(sim);
    sim.Routines.RungSel = 0;
    sim.Routines.InstrSel = 0;
    // Saved last, so that the first undo state is the loaded program with rung 0 selected.
    SaveUndo(sim);
}

// Reads the grid of the open routine. Element 0 is the rung comment, instructions follow from 1 in
// comma form, such as "OTE,b".
const QString &element(const Simulator &sim, int rung, int elem)
{
    return sim.Routines.LADS.cell(sim.Routines.ProgNo, sim.Routines.RoutNo, rung, elem);
}

// Reads the other store, the program table, where each rung is a record. Program 1, routine 1 is
// fixed here, so the answer doesn't depend on which routine is open.
QString comment(const Simulator &sim, int rung)
{
    return sim.ProgData[std::size_t(rungRecordRow(sim, 1, 1, rung))][progfield::RungComment];
}

} // namespace

TEST(RungComment, OpensWithTheStoredTextAndCommitsBothStores)
{
    Simulator sim;
    QStringList rungs;
    // Thirteen rungs, so that rung 12 exists for the two-digit caption checked near the end.
    for (int i = 0; i < 13; ++i)
        rungs << "XIC(a)OTE(b);";
    load(sim, rungs, {"a\nb", "x\r\ny"});

    RungCommentEditor ed;
    std::optional<RungCommentPanel> p = ed.EditRungComment(sim, 400, 120);
    ASSERT_TRUE(p);
    // The panel shows every LF as CR LF, and the commit turns CR LF back into LF.
    EXPECT_EQ(p->text, "a\r\nb");
    EXPECT_EQ(p->top, 120);
    EXPECT_EQ(p->width, 434);
    EXPECT_TRUE(sim.FileChgd) << "opening marks the project changed";

    // Opening has already set the flag. It is cleared before each commit so that the check
    // afterwards sees the commit alone.
    sim.FileChgd = false;
    EXPECT_TRUE(ed.cmdRTOK(sim, "a\r\nb"));
    EXPECT_FALSE(sim.FileChgd) << "an unchanged comment marks nothing";
    EXPECT_FALSE(ed.shown());

    sim.Routines.RungSel = 1;
    p = ed.EditRungComment(sim, 400, 0);
    ASSERT_TRUE(p);
    sim.FileChgd = false;
    // The LF of a stored CR LF is widened as well: "x\r\ny" is shown as "x\r\r\ny". Committing
    // that text shrinks "\r\n" to "\n" again and gives back "x\r\ny", so the comment counts as
    // unchanged.
    EXPECT_EQ(p->text, "x\r\r\ny");
    EXPECT_TRUE(ed.cmdRTOK(sim, p->text));
    EXPECT_EQ(element(sim, 1, 0), "x\r\ny") << "a stored CR LF stays";
    EXPECT_FALSE(sim.FileChgd);

    // A commit closes the editor, so it has to be opened again before the next one.
    ASSERT_TRUE(ed.EditRungComment(sim, 400, 0));
    sim.FileChgd = false;
    EXPECT_TRUE(ed.cmdRTOK(sim, "first\r\nsecond"));
    EXPECT_EQ(element(sim, 1, 0), "first\nsecond");
    EXPECT_EQ(comment(sim, 1), "first\nsecond");
    EXPECT_TRUE(sim.FileChgd);

    // A NUL would cut the saved comment short, an escape spoil the file:
    // such a text is refused with its reason and nothing is stored.
    for (const QString &bad : {QStringLiteral("Fill\x1b tank"), QStringLiteral("Fill") + QChar(0) + QStringLiteral("tank"),
                               QStringLiteral("now\r\nok\x7f")}) {
        // Opened anew for each text: a closed editor also answers false, and the refusal must come
        // from the text.
        ASSERT_TRUE(ed.EditRungComment(sim, 400, 0));
        ASSERT_TRUE(editor::commentRefusal(bad));
        EXPECT_FALSE(ed.cmdRTOK(sim, bad));
        EXPECT_EQ(element(sim, 1, 0), "first\nsecond");
        EXPECT_EQ(comment(sim, 1), "first\nsecond");
    }
    // Tab, CR and LF are the control characters a comment may hold.
    EXPECT_FALSE(editor::commentRefusal(QStringLiteral("Fill\ttank\r\nnow")));

    ASSERT_TRUE(ed.EditRungComment(sim, 400, 0));
    EXPECT_TRUE(ed.cmdRTOK(sim, ""));
    EXPECT_EQ(element(sim, 1, 0), "");
    EXPECT_EQ(comment(sim, 1), "");

    sim.Routines.RungSel = 12;
    EXPECT_EQ(ed.EditRungComment(sim, 400, 0)->rungCaption, "12");
    ed.cmdRTCxl();
    EXPECT_FALSE(ed.cmdRTOK(sim, "late")) << "a closed editor stores nothing";
    EXPECT_EQ(comment(sim, 12), "");
}

TEST(RungComment, CancelScrollAndTheEndRungStoreNothing)
{
    Simulator sim;
    load(sim, {"XIC(a)OTE(b);"}, {"keep"});
    RungCommentEditor ed;
    ASSERT_TRUE(ed.EditRungComment(sim, 300, 0));
    ed.cmdRTCxl(); // Cancel, Escape and a vertical scroll all close so
    EXPECT_EQ(element(sim, 0, 0), "keep");
    EXPECT_EQ(comment(sim, 0), "keep");
    EXPECT_TRUE(sim.FileChgd) << "the opening marked it, the cancel keeps the mark";

    // Cleared again so that the last check proves a refused opening leaves the project unmarked,
    // unlike the successful one above.
    sim.FileChgd = false;
    sim.Routines.RungSel = 1; // END
    EXPECT_FALSE(ed.EditRungComment(sim, 300, 0));
    sim.Routines.RungSel = -1;
    EXPECT_FALSE(ed.EditRungComment(sim, 300, 0));
    EXPECT_FALSE(sim.FileChgd);
    // Routine 2 is "Other"; its comment shows that no edit reached a neighbouring record.
    EXPECT_EQ(sim.ProgData[std::size_t(rungRecordRow(sim, 1, 2, 0))][progfield::RungComment], "other");
}

TEST(SubroutineParameters, EditsAsTheTableSaysAndTakesNoUndoStep)
{
    // The values index the run table below, so both must keep the same order.
    enum Cmd { In, Ret, Rm };
    // The texts before and stored are in rung form, after is the grid's comma form. The line is
    // the box line selected beforehand, -1 for none, and highlighted is the one selected
    // afterwards. A null stored skips the check of the program table.
    struct Case {
        const char *before;
        Cmd cmd;
        int line;
        const char *after;
        int highlighted;
        const char *stored;
    };
    const std::vector<Case> cases = {
        {"JSR(Sub1);", In, -1, "JSR,Sub1,1,?", 2, "JSR(Sub1,1,?);"},
        {"JSR(Sub1);", Ret, -1, "JSR,Sub1,0,?", 2, "JSR(Sub1,0,?);"},
        {"JSR(Sub1,0);", In, -1, "JSR,Sub1,1,?", 2, nullptr},
        {"JSR(Sub1,1,a);", In, -1, "JSR,Sub1,2,a,?", 3, nullptr},
        {"JSR(Sub1,1,a,r);", In, -1, "JSR,Sub1,2,a,?,r", 3, nullptr},
        {"JSR(Sub1,1,a,r);", Ret, -1, "JSR,Sub1,1,a,r,?", 4, nullptr},
        {"JSR(Sub1,2,a,b,r);", Rm, 2, "JSR,Sub1,1,b,r", 2, "JSR(Sub1,1,b,r);"},
        {"JSR(Sub1,2,a,b,r);", Rm, 4, "JSR,Sub1,2,a,b", 3, nullptr},
        {"JSR(Sub1,1,a);", Rm, 2, "JSR,Sub1", 1, "JSR(Sub1);"},
        {"SBR();", In, -1, "SBR,?", 1, nullptr},
        {"SBR();", Ret, -1, "SBR,?", 1, nullptr},
        {"SBR(a);", In, -1, "SBR,a,?", 2, nullptr},
        {"RET(a,b);", Rm, 1, "RET,b", 1, nullptr},
        {"SBR(a);", Rm, 1, "SBR", 0, nullptr},
    };
    const std::function<ParamEdit(Simulator &)> run[] = {AddJSRInputPar, AddJSROutputPar, JSRRemovePar};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + std::to_string(c.cmd) + " line " + std::to_string(c.line));
        Simulator sim;
        load(sim, {"XIC(go)OTE(q);", QString(c.before)});
        sim.Routines.RungSel = 1;
        sim.Routines.InstrSel = 1;
        sim.LadderLine.ParamSel = c.line;
        // Copied, since element() returns a reference and the old text must outlast the edits.
        const QString element0 = element(sim, 1, 1);
        const QString stored0 = sim.ProgData[std::size_t(rungRecordRow(sim, 1, 1, 1))][progfield::RungText];
        // An edit before, which is the step Undo takes back.
        sim.Routines.RungSel = 0;
        sim.Routines.InstrSel = 1;
        // Deletes XIC,go, so OTE,q moves up to element 1. This edit takes the undo step that the
        // parameter edit below must share.
        ASSERT_TRUE(DelInstr(sim));
        ASSERT_EQ(element(sim, 0, 1), "OTE,q");
        // The commands act on the current selection, which was moved to rung 0 for the deletion.
        sim.Routines.RungSel = 1;
        sim.Routines.InstrSel = 1;
        sim.LadderLine.ParamSel = c.line;
        const ParamEdit edit = run[c.cmd](sim);
        ASSERT_TRUE(edit.changed) << edit.refusal.toStdString();
        EXPECT_TRUE(edit.refusal.isEmpty());
        EXPECT_EQ(element(sim, 1, 1), c.after);
        EXPECT_EQ(sim.LadderLine.ParamSel, c.highlighted);
        EXPECT_TRUE(sim.FileChgd);
        const int row = rungRecordRow(sim, 1, 1, 1);
        if (c.stored) {
            EXPECT_EQ(sim.ProgData[std::size_t(row)][progfield::RungText], c.stored);
        }
        // One Undo goes back to the state before the deletion, which is also before the parameter
        // edit. Had that edit saved a step, rung 0 would still lack its XIC here.
        ASSERT_TRUE(UndoLastEdit(sim));
        EXPECT_EQ(element(sim, 0, 1), "XIC,go") << "the edit before is taken back";
        EXPECT_EQ(element(sim, 1, 1), element0) << "and the parameter edit with it";
        EXPECT_EQ(sim.ProgData[std::size_t(rungRecordRow(sim, 1, 1, 1))][progfield::RungText], stored0);
    }
}

// Each refusal changes nothing and says why, the same for the three
// commands where the selection itself is the problem.
TEST(SubroutineParameters, RefusedCasesChangeNothingAndSayWhy)
{
    struct Case {
        const char *name;
        const char *rung;
        int rungSel, instrSel, line;
        bool scanning;
        // Only the beginning is compared, so the rest of the message can change freely.
        const char *why; // how the refusal begins
    };
    const char *const select = "Select a JSR, SBR or RET instruction first";
    const std::vector<Case> cases = {
        {"while scanning", "JSR(Sub1,1,a);", 1, 1, 2, true, "Parameters can't be added or removed while the controller runs"},
        {"no element selected", "JSR(Sub1,1,a);", 1, -1, 2, false, select},
        {"the rung comment", "JSR(Sub1,1,a);", 1, 0, 2, false, select},
        {"another instruction", "MOV(a,b);", 1, 1, 1, false, "MOV has no subroutine parameters: the parameter commands act on a JSR"},
        {"a count that is no whole number", "JSR(Sub1,x,a);", 1, 1, 2, false, "This JSR's operands can't be read"},
        {"the END rung", "JSR(Sub1,1,a);", 2, 1, 1, false, select},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Simulator sim;
        load(sim, {"XIC(go)OTE(q);", QString(c.rung)}, {"", "note"});
        sim.Routines.RungSel = c.rungSel;
        sim.Routines.InstrSel = c.instrSel;
        sim.LadderLine.ParamSel = c.line;
        sim.ScanningIsOn = c.scanning;
        const std::vector<ProgRow> data = sim.ProgData;
        // An element selection of -1 is no grid index, so the comment cell is read in its place.
        const QString cell = element(sim, c.rungSel, std::max(c.instrSel, 0));
        // The list is built before the loop body runs, so all three commands are done before the
        // first check, and the comparisons after the loop cover their joint effect.
        for (const ParamEdit &edit : {AddJSRInputPar(sim), AddJSROutputPar(sim), JSRRemovePar(sim)}) {
            EXPECT_FALSE(edit.changed);
            EXPECT_TRUE(edit.refusal.startsWith(QLatin1String(c.why))) << edit.refusal.toStdString();
        }
        EXPECT_EQ(sim.ProgData, data);
        EXPECT_EQ(element(sim, c.rungSel, std::max(c.instrSel, 0)), cell);
        EXPECT_FALSE(sim.FileChgd);
    }

    Simulator sim;
    load(sim, {"JSR(Sub1,0,a);", "JSR(Sub1);"});
    sim.Routines.InstrSel = 1;
    const struct {
        int line;
        const char *why;
    } lines[] = {
        {0, "Click the parameter to remove in the JSR box first."},
        {1, "The routine line names the routine this JSR calls: it can't be removed."},
        {3, "Click the parameter to remove in the JSR box first."},
    };
    for (const auto &l : lines) {
        sim.LadderLine.ParamSel = l.line;
        const ParamEdit edit = JSRRemovePar(sim);
        EXPECT_FALSE(edit.changed) << "line " << l.line << ": the title, the routine line or beyond the box";
        EXPECT_TRUE(edit.refusal.startsWith(QLatin1String(l.why))) << edit.refusal.toStdString();
    }
    sim.Routines.RungSel = 1;
    sim.LadderLine.ParamSel = 1;
    const ParamEdit unlisted = JSRRemovePar(sim);
    EXPECT_FALSE(unlisted.changed) << "a call without a list";
    EXPECT_TRUE(unlisted.refusal.startsWith(QLatin1String("The routine line names"))) << unlisted.refusal.toStdString();
    EXPECT_EQ(element(sim, 0, 1), "JSR,Sub1,0,a");
    EXPECT_FALSE(sim.FileChgd);
}

namespace {
// These hooks do nothing and offer no command. If a menu item were passed on to them, the rung
// would stay as it was, so the changed cells below prove that runMenuItem itself did the edit.
struct NoHooks : LadderCommandHooks {
    bool available(LadderCommand) const override { return false; }
    void run(LadderCommand, const QString &) override {}
    void newTag(const QString &, const QString &) override {}
    void goTo(const GoToRequest &) override {}
    void trend(const QString &) override {}
    void addLadderElement(bool) override {}
    void showHelp(const HelpChoice &) override {}
};
} // namespace

TEST(SubroutineParameters, TheSubroutineMenusRunTheCommands)
{
    Simulator sim;
    load(sim, {"JSR(Sub1,1,a,r);"});
    sim.Routines.InstrSel = 1;
    NoHooks hooks;
    LadderMenuModel menu{LadderMenu::JSRInstr, ladderMenu(LadderMenu::JSRInstr), {}};
    ASSERT_TRUE(runMenuItem(sim, menu, items::JSRInstrAddInput, {}, hooks));
    EXPECT_EQ(element(sim, 0, 1), "JSR,Sub1,2,a,?,r");
    ASSERT_TRUE(runMenuItem(sim, menu, items::JSRInstrAddReturn, {}, hooks));
    EXPECT_EQ(element(sim, 0, 1), "JSR,Sub1,2,a,?,r,?");
    sim.LadderLine.ParamSel = 3;
    ASSERT_TRUE(runMenuItem(sim, menu, items::JSRInstrRemovePar, {}, hooks));
    EXPECT_EQ(element(sim, 0, 1), "JSR,Sub1,1,a,r,?");
}
