// A press on the ladder as a function: which menu fits, its captions and
// enabled items, the names handed on and the New Tag proposal.

#include "tests/simulator/editing/editor/picture.h"

#include "simulator/editing/editor/ladderpress.h"
#include "simulator/ladder/renderer/elementsplit.h"

#include <gtest/gtest.h>

#include <set>

using namespace editortest;
using renderertest::rung;

namespace {

// Fixed answers in place of a loaded project. "Start" is missing from the tags on purpose, so a
// press on it gets the New Tag menu, and "SubA" is known only as a routine.
struct FakeQueries : PressQueries {
    std::set<QString> tags{"Tank", "Timer1", "S:FS", "Local:1:I.Data", "Valve1"};
    std::set<QString> routines{"SubA"};
    bool TagExists(const QString &t) const override { return tags.count(t) > 0; }
    // Two dots are needed: "Local:1:I.Data" has one and is no bit, while "Local:1:I.Data.3" would
    // be.
    bool IsIOBitTag(const QString &o) const override { return o.startsWith("Local:") && o.count('.') >= 2; }
    bool IsRoutineName(const QString &n) const override { return routines.count(n) > 0; }
    bool IsAOIOperand(const QString &, const QString &, const QString &) const override { return false; }
    QString LookUpVal(const QString &) const override { return "7"; }
    bool InstanceHasProps(const QString &operand, const QString &, bool) const override { return operand == "Valve1"; }
};

struct Press : Picture {
    FakeQueries q;
    using Picture::Picture;
    // The selector lives for this call only. The selection and the marks stay in the Picture,
    // where the tests check them afterwards.
    PressResult press(MouseButton b, double x, double y, bool scanning = false)
    {
        LadderSelector s = selector();
        PressInput in;
        in.button = b;
        in.X = x;
        in.Y = y;
        in.ScanningIsOn = scanning;
        in.routineName = "MainRoutine";
        return MousePress(s, in, q);
    }
    // A point on operand line n of box (r, e), and on a one-operand element's name.
    QPointF line(int r, int e, int n) const { return {at(r, e).ElemX + 40.0, at(r, e).ElemY + 4.0 + 13 * (n - 1) + 6}; }
    // The box line that shows a slot ("Param(2)").
    QPointF slot(int r, int e, const QString &key)
    {
        // state.Instr holds one split instruction at a time, so the wanted box is split again
        // before its slots are searched.
        SplitInstr(state.Instr, routine, r, e, values, types);
        // Value lines take slots of their own, so the number in "Param(2)" need not be the line
        // number. The index found here is the line to click.
        for (int n = 1; n < int(state.Instr.ParamSlots.size()); ++n)
            if (state.Instr.ParamSlots[std::size_t(n)] == key)
                return line(r, e, n);
        // An unknown slot fails the test here, instead of letting the null point pass for a press
        // on some other place.
        ADD_FAILURE() << "no slot " << key.toStdString();
        return {};
    }
    QPointF name(int r, int e) const { return {at(r, e).HitLeft + 4.0, at(r, e).HitTop + 2.0}; }
    // At the height of ElemY the point meets the contact or coil itself and not its name, which
    // brings up the menu of the instruction.
    QPointF symbol(int r, int e) const { return {at(r, e).HitLeft + 4.0, double(at(r, e).ElemY)}; }
    PressResult right(QPointF p) { return press(MouseButton::Right, p.x(), p.y()); }
};

// Elements count from 1 in each rung, as index 0 is the rung itself. In rung 2 the JSR is element
// 1, BST is 2, NXB is 4 and BND is 6.
std::vector<std::vector<QString>> rungs()
{
    return {rung("", {"XIC,Tank.Level.3", "XIO,S:FS", "XIC,?", "OTE,Start"}),
            rung("", {"TON,Timer1,1000,0", "MOV,?,Dest", "ADD,5,Tank.Level,Sum"}),
            rung("", {"JSR,SubA,1,In1", "BST,1", "XIC,A", "NXB,1", "XIC,B", "BND,1"}),
            rung("", {"TON,?,?,?", "MOV,Arr[1,2],Dest[3,4]"})};
}

// upTo is included: captions(r, 4) returns five captions. The result must hold a menu, as it is
// dereferenced unchecked.
QStringList captions(const PressResult &r, int upTo)
{
    QStringList c;
    for (int i = 0; i <= upTo; ++i)
        c << r.menu->menu.item(i)->caption;
    return c;
}

TEST(LadderPress, ContactsAndCoils)
{
    Press p(rungs());
    PressResult r = p.right(p.name(0, 1));
    ASSERT_TRUE(r.menu);
    EXPECT_EQ(r.menu->id, LadderMenu::InstrL1);
    EXPECT_EQ(captions(r, 4), (QStringList{"Edit \"Tank\" Properties", "Find All \"Tank.Level.3\"",
                                           "Go To Cross Reference For \"Tank.Level.3\"", "Monitor \"Tank.Level.3\"",
                                           "Trend \"Tank.Level.3\""}));
    EXPECT_EQ(p.sel.ClickedOnName, "Tank.Level.3");
    // Both names are the full operand for a contact. On a box line they differ: see BoxLines,
    // where the first is cut to the root "Tank".
    EXPECT_EQ(p.sel.ClickedOnName2, "Tank.Level.3");
    EXPECT_TRUE(r.menu->menu.item(items::L1ToggleBit)->enabled);
    EXPECT_FALSE(r.menu->menu.item(items::L1ForceOn)->enabled);
    EXPECT_FALSE(r.newTag);

    r = p.right(p.name(0, 2));
    EXPECT_FALSE(r.menu->menu.item(items::L1ToggleBit)->enabled) << "S:FS is never toggled";
    // The next press sets the item again instead of keeping the last state.
    r = p.right(p.name(0, 1));
    EXPECT_TRUE(r.menu->menu.item(items::L1ToggleBit)->enabled);

    // An operand not entered yet, or a name that is no tag, has no bit to
    // toggle or force: those items stay enabled and, chosen, say so.
    const auto noBitItems = [](const PressResult &res) {
        for (int i : {items::NoTagToggleBit, items::NoTagForceOn, items::NoTagForceOff, items::NoTagRemoveForce})
            EXPECT_TRUE(res.menu->menu.item(i)->enabled) << res.menu->menu.item(i)->caption.toStdString();
    };
    r = p.right(p.name(0, 3));
    EXPECT_EQ(r.menu->id, LadderMenu::InstrnT);
    EXPECT_EQ(r.menu->menu.item(0)->caption, "New Tag...");
    // The caption drops the "?" but the proposal keeps it as the name. The type is BOOL here
    // because the operand belongs to a contact.
    EXPECT_EQ(r.newTag, (NewTagProposal{"?", "BOOL"}));
    noBitItems(r);

    r = p.right(p.name(0, 4));
    EXPECT_EQ(r.menu->menu.item(0)->caption, "New \"Start\"");
    EXPECT_EQ(r.newTag, (NewTagProposal{"Start", "BOOL"}));
    noBitItems(r);

    r = p.right(p.symbol(0, 1));
    EXPECT_EQ(r.menu->id, LadderMenu::Instruction);
}

TEST(LadderPress, BoxLines)
{
    Press p(rungs());
    // The preset 1000 is a number: the box's first operand is handed on.
    PressResult r = p.right(p.slot(1, 1, "Param(2)"));
    EXPECT_EQ(p.sel.ClickedOnName, "Timer1");
    EXPECT_EQ(r.menu->id, LadderMenu::InstrL1);

    // The same "?" as on the contact in rung 0, but on a box line it proposes a DINT.
    r = p.right(p.line(1, 2, 1));
    EXPECT_EQ(r.menu->id, LadderMenu::InstrnT);
    EXPECT_EQ(r.newTag, (NewTagProposal{"?", "DINT"}));
    EXPECT_EQ(r.menu->menu.item(0)->caption, "New Tag...");

    r = p.right(p.line(3, 1, 1));
    EXPECT_EQ(r.newTag, (NewTagProposal{"?", "DINT"})) << "the tag line of a timer proposes a DINT as any box line";

    // The properties item uses the root name, as "Tank" is the tag that has properties, while the
    // search uses the whole operand "Tank.Level".
    r = p.right(p.slot(1, 3, "Param(2)"));
    EXPECT_EQ(p.sel.ClickedOnName, "Tank");
    EXPECT_EQ(p.sel.ClickedOnName2, "Tank.Level");
    EXPECT_EQ(captions(r, 1), (QStringList{"Edit \"Tank\" Properties", "Find All \"Tank.Level\""}));

    // The comma inside the brackets must not split the operand, or the line would show "Arr[1"
    // instead of "Arr[1,2]".
    r = p.right(p.line(3, 2, 1));
    EXPECT_EQ(p.sel.ClickedOnName2, "Arr[1,2]");
    EXPECT_EQ(p.sel.ClickedOnName, "Arr");
    EXPECT_TRUE(r.hideEntry) << "a right press on a named line drops the entry box unaccepted";
    EXPECT_FALSE(p.press(MouseButton::Left, p.line(3, 2, 1).x(), p.line(3, 2, 1).y()).hideEntry);
    EXPECT_FALSE(p.right(p.symbol(0, 1)).hideEntry);
}

TEST(LadderPress, SubroutineRoutineOperand)
{
    Press p(rungs());
    PressResult r = p.right(p.line(2, 1, 1));
    ASSERT_TRUE(r.menu);
    EXPECT_EQ(r.menu->id, LadderMenu::JSRRout);
    EXPECT_EQ(captions(r, 2), (QStringList{"Edit \"SubA\" Properties", "Go To Cross Reference For \"SubA\"", "Edit \"SubA\""}));
    EXPECT_EQ(r.menu->routine, "SubA");
    EXPECT_FALSE(r.menu->menu.item(items::JSRRoutRemovePar)->enabled) << "not on the JSR's first line";

    p.q.routines.insert("R&D");
    // The routine text changes under a finished drawing, so redraw() has to follow before line()
    // reads positions again.
    p.routine.rungs[2][1] = "JSR,R&D,0";
    p.redraw();
    r = p.right(p.line(2, 1, 1));
    // A single & in a menu caption marks the shortcut letter, so the caption doubles it. The
    // routine name handed on below keeps the single one, as it must still match the real name.
    EXPECT_EQ(r.menu->menu.item(2)->caption, "Edit \"R&&D\"");
    EXPECT_EQ(r.menu->routine, "R&D");

    // A routine name not entered yet: New Tag..., and Remove Force enabled
    // (it says there is nothing to force).
    p.routine.rungs[2][1] = "JSR,?";
    p.redraw();
    r = p.right(p.line(2, 1, 1));
    EXPECT_EQ(r.menu->id, LadderMenu::JSRTop);
    EXPECT_TRUE(r.menu->menu.item(items::JSRTopRemoveForce)->enabled);
}

TEST(LadderPress, RungsBranchesAndButtons)
{
    Press p(rungs());
    // The last drawn rung is the end rung, which offers no place to cut, copy, delete, comment or
    // add to.
    const int endRung = p.state.RungCount - 1;
    PressResult r = p.right({20, double(p.state.Posns.RungTop(endRung))});
    ASSERT_TRUE(r.menu);
    EXPECT_EQ(r.menu->id, LadderMenu::LHSRung);
    const int placeItems[] = {items::LHSCutRung, items::LHSCopyRung, items::LHSDeleteRung, items::LHSEditComment,
                              items::LHSAddElement};
    for (int i : placeItems)
        EXPECT_FALSE(r.menu->menu.item(i)->enabled) << i;
    // The same items on a real rung must come back enabled, so the state set by the end rung does
    // not stick.
    r = p.right({20, double(p.state.Posns.RungTop(0))});
    for (int i : placeItems)
        EXPECT_TRUE(r.menu->menu.item(i)->enabled) << i;

    const ElemPosn &bst = p.at(2, 2), &bnd = p.at(2, 6);
    EXPECT_EQ(p.right({bst.HitLeft + 2.0, bst.HitTop + 2.0}).menu->id, LadderMenu::LHSBranch);
    EXPECT_EQ(p.right({bnd.HitLeft + 2.0, bnd.HitTop + 2.0}).menu->id, LadderMenu::RHSBranch);

    const QPointF n = p.name(0, 1);
    // A middle press selects the element and marks it like the others, but opens no menu and arms
    // no drag.
    r = p.press(MouseButton::Middle, n.x(), n.y());
    EXPECT_FALSE(r.menu);
    EXPECT_FALSE(r.armDrag);
    EXPECT_EQ(p.InstrSel, 1);
    EXPECT_TRUE(p.state.Marks.HiUpper);
    EXPECT_TRUE(p.press(MouseButton::Left, n.x(), n.y()).armDrag);
    // While scanning, the same left press that armed a drag just before must not arm one.
    EXPECT_FALSE(p.press(MouseButton::Left, n.x(), n.y(), true).armDrag);
}

TEST(LadderPress, InstanceButton)
{
    Press p({rung("", {"Valve,Valve1,In1"})});
    AOIDefnRow d;
    // The constructor has already drawn the rung without this definition. The redraw below lays it
    // out as an instruction call, and only then are its positions read.
    d[defnfield::Name] = "Valve";
    p.types.AOIDefns.push_back(d);
    p.redraw();
    const ElemPosn &c = p.at(0, 1);
    // The button lies just right of the hit area, so the point is taken 5 px past HitWidth.
    // FakeQueries grants properties to "Valve1" alone.
    PressResult r = p.press(MouseButton::Left, c.ElemX + c.HitWidth + 5, c.ElemY + 8);
    EXPECT_TRUE(r.instanceProps);
    EXPECT_EQ(r.instanceOperand, "Valve1");
    EXPECT_FALSE(r.armDrag);
    EXPECT_FALSE(r.menu);
    EXPECT_TRUE(p.state.Marks.drawn.empty()) << "the instance button draws no marks";
}

// New Tag on an operand line of an instruction call proposes a DINT on
// every line: the instance line and each visible parameter's line alike.
TEST(LadderPress, NewTagOnACallLineProposesADint)
{
    // Four operands: the instance and the three visible parameters Start, Level and Counts.
    // EnableIn and Hidden are not visible and take no operand.
    Press p({rung("", {"Ramp,?,?,?,?"})});
    AOIDefnRow d;
    d[defnfield::Name] = "Ramp";
    p.types.AOIDefns.push_back(d);
    const auto par = [&p](const char *name, const char *type, const char *usage, bool visible,
                          const char *dims = "") {
        AOIParRow r;
        r[parfield::Owner] = "Ramp";
        r[parfield::Name] = name;
        r[parfield::DataType] = type;
        r[parfield::Dimensions] = dims;
        r[parfield::Usage] = usage;
        r[parfield::Visible] = visible ? "true" : "false";
        p.types.AOIPars.push_back(r);
    };
    // The visible parameters are a BOOL, a REAL and an array of three DINTs, so a proposal that
    // followed the parameter's own type would fail the loop below.
    par("EnableIn", "BOOL", "Input", false);
    par("Start", "BOOL", "Input", true);
    par("Hidden", "DINT", "Input", false);
    par("Level", "REAL", "InOut", true);
    par("Counts", "DINT", "InOut", true, "3");
    p.redraw();
    for (const char *slot : {"Param(1)", "Param(2)", "Param(3)", "Param(4)"}) {
        SCOPED_TRACE(slot);
        const PressResult r = p.right(p.slot(0, 1, QString::fromLatin1(slot)));
        // Ends the test before the empty proposal would be dereferenced.
        ASSERT_TRUE(r.newTag);
        EXPECT_EQ(r.newTag->dataType, u"DINT");
    }
}

TEST(LadderPress, HelpersOfThePress)
{
    EXPECT_EQ(OpenAOIOf("AOI_Mixer_Fill"), "Mixer");
    // The name runs from after "AOI_" to the last underscore, so underscores inside an
    // instruction's name survive.
    EXPECT_EQ(OpenAOIOf("AOI_Big_Mixer_Fill"), "Big_Mixer");
    EXPECT_EQ(OpenAOIOf("MainRoutine"), "");
    // The prefix is the text before the bracketed owner. It stays empty for the definition itself,
    // and also when the flag is false.
    EXPECT_EQ(InstancePrefixOf("Mixer", true, "Mix1 (MainProgram)"), "Mix1");
    EXPECT_EQ(InstancePrefixOf("Mixer", true, "<definition>"), "");
    EXPECT_EQ(InstancePrefixOf("Mixer", false, "Mix1 (MainProgram)"), "");
    for (const char *lit : {"5", "-2.5", "2#1010", "8#17", "16#FF"})
        EXPECT_TRUE(isLiteralOperand(lit)) << lit;
    // A digit alone makes no literal: "Tank2" starts with a letter, and "#5" has no base in front
    // of the #.
    for (const char *name : {"Tank", "?", "Tank2", "#5"})
        EXPECT_FALSE(isLiteralOperand(name)) << name;
    // The name is cut at whichever comes first, the dot or the bracket: "Tank.Level[3]" ends at
    // the dot, "Arr[1].X" at the bracket.
    EXPECT_EQ(rootName("Tank.Level[3]"), "Tank");
    EXPECT_EQ(rootName("Arr[1].X"), "Arr");
}

} // namespace
