// The ladder keys on a fixture routine with synthetic position tables and a
// hit test over the points those tables give: which selection, scroll values
// and status text each key leaves, and whether it reaches the focused control.

#include "platform/forms/keycodes.h"
#include "simulator/editing/editor/ladderkeys.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace varnholt;
using namespace varnholt::editor;
namespace k = platform::keys;

namespace {

// Rungs: 0 XIC(a) [XIC(b) , XIC(x)] OTE(y); 1 a TON; 2 a JSR; 3 empty;
// 4 commented; 5 a three-level branch; 6 END.
std::vector<std::vector<QString>> fixtureRungs()
{
    // Cell 0 of every rung holds its comment and instructions start at 1, so in rung 0 the BST is
    // element 2, the NXB 4, the BND 6 and the OTE 7. The expected element numbers in the tests
    // count this way, so adding a cell here shifts them.
    return {
        {"", "XIC,a", "BST,1", "XIC,b", "NXB,1", "XIC,x", "BND,1", "OTE,y"},
        {"", "XIC,s", "TON,t1,1000,0"},
        {"", "JSR,Sub1,1,a,r"},
        {"", "ZQH"},
        {"Check the pump", "XIC,c", "OTE,d"},
        {"", "BST,1", "XIC,p", "NXB,1", "XIC,q", "NXB,1", "XIC,s", "BND,1", "OTE,z"},
        {"", "END"},
    };
}

// Pixel layout in round steps: rung r starts at y = 200 * r, and element e has its left edge at 40
// + 80 * (e - 1). With a width of 40 the first two centres lie at x = 60 and x = 140.
constexpr int RungPitch = 200, ElemPitch = 80, ElemW = 40, Level = 40;

// Counts the NXB marks before e since the last BND. In rung 5 that gives level 0 for XIC(p) and
// the first NXB, 1 for XIC(q) and the second NXB, and 2 for XIC(s).
int rowOf(const std::vector<QString> &cells, int e)
{
    // The level an element sits on; an NXB carries the level above it.
    int level = 0;
    // Starts at 1 because cell 0 is comment text, and stops before e, which is why an NXB does not
    // count itself.
    for (int j = 1; j < e; ++j)
        if (cells[std::size_t(j)].startsWith("NXB"))
            ++level;
        else if (cells[std::size_t(j)].startsWith("BND"))
            level = 0;
    // The loop has not reached this BND, so level is still that of the lowest branch. The mark
    // belongs on the rung's own line, hence 0.
    if (cells[std::size_t(e)].startsWith("BND"))
        return 0;
    return level;
}

// Acts as the port the navigator calls back into, and also owns the routine, positions, selection
// and viewport it works on. State stays here between presses, so a test can send several keys in a
// row and then read sel, view and status.
struct Fixture : NavigatorPort {
    ladder::VectorRoutine routine;
    ElemPosns posns;
    NavSelection sel;
    // The tests rely on 1400 as the vertical limit (7 rungs of 200), on 300 as the horizontal
    // limit, and on 400 less 17 as the 383 pixels that can be seen. Both scroll values start at 0.
    Viewport view{0, 1400, 400, 0, 300, 17, 500, 17, 800};
    std::vector<std::string> calls;
    bool blind = false; // every point hits nothing

    Fixture()
    {
        routine.rungs = fixtureRungs();
        const int rungs = int(routine.rungs.size());
        // Ten elements per rung is enough for the longest one, rung 5, whose last index is 8.
        posns.reset(rungs, 10);
        for (int r = 0; r < rungs; ++r) {
            const int top = r * RungPitch;
            // The rung's top is 30 below the comment's hit rectangle, so the point for the whole
            // rung, (0, top + 30), and the point for its comment, (30, top), can never be
            // confused.
            posns.setRungTop(r, top + 30);
            ElemPosn &c0 = posns.ref(r, 0);
            c0.HitLeft = 30, c0.HitTop = top, c0.HitWidth = 300, c0.HitHeight = 20;
            const auto &cells = routine.rungs[std::size_t(r)];
            for (int e = 1; e < int(cells.size()); ++e) {
                ElemPosn &c = posns.ref(r, e);
                c.ElemX = c.HitLeft = 40 + ElemPitch * (e - 1);
                c.HitWidth = ElemW;
                // Elements of rung 0 get y = 60 on the main line and 100 on the lower branch. The
                // hit rectangle reaches 20 to either side of that line.
                c.ElemY = top + 60 + Level * rowOf(cells, e);
                c.HitTop = c.ElemY - 20, c.HitHeight = 40;
            }
        }
        // One more row past the END rung, at 1400 and 1430, gives the last rung a lower edge in
        // the same way that each rung's successor does for the others.
        posns.setRungTop(rungs, rungs * RungPitch + 30);
        posns.ref(rungs, 0).HitTop = rungs * RungPitch;
    }
    int rungTotal() const { return int(routine.rungs.size()); }
    QString cmd(int r, int e) const { return routine.cell(r, e).section(',', 0, 0); }
    bool box(int r, int e) const { return cmd(r, e) == "TON" || cmd(r, e) == "JSR"; }
    int fields(int r, int e) const { return int(routine.cell(r, e).split(',').size()); }

    // Answers only for the exact points derived from the position table. A key handler that aims
    // even one pixel off gets nullopt instead of a nearby element, so the tests check the computed
    // points as well as the resulting selection.
    std::optional<NavSelection> SelectAtPoint(double x, double y) override
    {
        calls.push_back("select");
        if (blind)
            return std::nullopt;
        // The tolerance only absorbs floating-point error from the halved widths; it is far too
        // small to forgive a wrong pixel.
        auto at = [&](double px, double py) { return std::abs(px - x) < 1e-9 && std::abs(py - y) < 1e-9; };
        for (int r = 0; r < rungTotal(); ++r) {
            if (at(0, posns.RungTop(r)))
                return NavSelection{r, 0, -1, true, false, false, false, true};
            // The comment is element 0 as well, and differs from the whole rung only in the
            // WholeRungSel flag being false.
            if (at(posns.at(r, 0).HitLeft, posns.at(r, 0).HitTop))
                return NavSelection{r, 0, -1, false, false, false, false, true};
            for (int e = 1; e < int(routine.rungs[std::size_t(r)].size()); ++e) {
                const ElemPosn &c = posns.at(r, e);
                const double cx = c.ElemX + c.HitWidth / 2.0;
                if (box(r, e)) {
                    for (int line = 0; line <= lineBound(r, e); ++line)
                        if (at(cx, c.ElemY + 13 * line - 8))
                            return NavSelection{r, e, line, false, false, false, true, false};
                } else if (at(cx, c.ElemY - 13) && cmd(r, e) != "END") {
                    // Operand text answers 13 above the element's line and the glyph 5 below it.
                    // END is left out here because it has no operand text to select.
                    return NavSelection{r, e, -1, false, true, false, false, false};
                } else if (at(cx, c.ElemY + 5)) {
                    return NavSelection{r, e, -1, false, false, true, false, false};
                }
                // The outline answers on the element's line or at the top middle of its hit
                // rectangle. Branch marks are picked this way, and a box can be hit here too,
                // since none of its line points falls on ElemY.
                if (at(cx, c.ElemY) || at(c.HitLeft + c.HitWidth / 2.0, c.HitTop))
                    return NavSelection{r, e, -1, false, false, false, false, true};
            }
        }
        return std::nullopt;
    }
    int lineBound(int r, int e) override { return cmd(r, e) == "JSR" ? fields(r, e) - 2 : fields(r, e) - 1; }
    // Counts operands without the mnemonic: 3 for the TON, 4 for the JSR. For a JSR this is one
    // more than lineBound, so the two limits are not interchangeable.
    int parCount(int r, int e) override { return fields(r, e) - 1; }
    void ShowParamSel(int, int, int line) override { calls.push_back("line " + std::to_string(line)); }
    void ClearParam() override { calls.push_back("clear"); }
    void ParamBlue(bool) override {}

    // Selects (r, e) as a click on its natural point would.
    void pick(int r, int e, int line = -1)
    {
        // Element 0 picks the rung whole. A comment cannot be picked directly, so the tests reach
        // it by pressing Right on the whole rung first.
        if (e == 0) {
            // The optional is dereferenced unchecked, so a pick must name an existing element and
            // must come before blind is set.
            sel = *SelectAtPoint(0, posns.RungTop(r));
            return;
        }
        const ElemPosn &c = posns.at(r, e);
        const double cx = c.ElemX + c.HitWidth / 2.0;
        // A box picked without a line has line -1, which max turns into 0, the title.
        if (box(r, e))
            sel = *SelectAtPoint(cx, c.ElemY + 13 * std::max(line, 0) - 8);
        else if (cmd(r, e) == "BST" || cmd(r, e) == "NXB" || cmd(r, e) == "BND")
            sel = *SelectAtPoint(cx, c.ElemY);
        else
            sel = *SelectAtPoint(cx, c.ElemY - 13);
    }
    // Builds a new navigator for each key, so nothing carries over from one press to the next
    // except what it writes into sel and view.
    KeyOutcome press(int key, int shift = 0, const KeyContext &ctx = {})
    {
        LadderNavigator nav(routine, posns, rungTotal(), *this, sel, view);
        KeyOutcome out = nav.KeyDown(key, shift, ctx);
        // A key that sets no status leaves an empty string, so status always describes the last
        // press and not an earlier one.
        status = nav.status().value_or(QString());
        return out;
    }
    QString status;
};

// One row of the move table: a starting pick, the keys sent in order, and the selection after the
// last of them. A line of -1 means that no box line is selected.
struct MoveCase {
    const char *name;
    int rung, elem, line;
    std::vector<int> keys; // negative: with Shift
    int wantRung, wantElem, wantLine;
    bool wantWhole;
};

} // namespace

TEST(LadderKeys, MovesLandWhereTheTableSays)
{
    const std::vector<MoveCase> cases = {
        {"Right from XIC(a) selects the BST", 0, 1, -1, {k::Right}, 0, 2, -1, false},
        {"Right from XIC(b) skips the lower level onto the BND", 0, 3, -1, {k::Right}, 0, 6, -1, false},
        {"Left on the BND selects XIC(b)", 0, 6, -1, {k::Left}, 0, 3, -1, false},
        {"Down on the BST selects the NXB", 0, 2, -1, {k::Down}, 0, 4, -1, false},
        {"Down on the NXB with no branch there moves to XIC(x)", 0, 4, -1, {k::Down}, 0, 5, -1, false},
        {"Up on the NXB selects the BST", 0, 4, -1, {k::Up}, 0, 2, -1, false},
        {"Right at the end of rung 2 selects rung 3 whole", 2, 1, 1, {k::Right}, 3, 0, -1, true},
        {"Right on a whole rung with a comment selects the comment", 3, 0, -1, {k::Right}, 4, 0, -1, false},
        {"Right from the comment selects element 1", 4, 0, -1, {k::Right, k::Right}, 4, 1, -1, false},
        {"Left on element 1 selects the rung whole", 0, 1, -1, {k::Left}, 0, 0, -1, true},
        {"Left on a whole rung selects the last element before it", 1, 0, -1, {k::Left}, 0, 7, -1, false},
        {"Left on a whole rung after an empty rung selects that rung", 4, 0, -1, {k::Left}, 3, 0, -1, true},
        {"Left on rung 0 whole changes nothing", 0, 0, -1, {k::Left}, 0, 0, -1, true},
        {"Right on the END rung changes nothing", 6, 0, -1, {k::Right}, 6, 0, -1, true},
        {"Tab walks every TON line, then leaves the box", 1, 2, 1, {k::Tab, k::Tab, k::Tab}, 2, 1, 1, false},
        {"Tab steps JSR lines while below the count", 2, 1, 1, {k::Tab, k::Tab}, 2, 1, 3, false},
        {"Tab never moves onto the END rung", 5, 8, -1, {k::Tab}, 5, 8, -1, false},
        {"Shift+Tab stops at line 1", 1, 2, 3, {-k::Tab, -k::Tab}, 1, 2, 1, false},
        {"Shift+Tab leaves the box from line 1", 1, 2, 1, {-k::Tab}, 1, 1, -1, false},
        {"Down on the last box line wraps to the title", 1, 2, 3, {k::Down}, 1, 2, 0, false},
        {"Up on the title wraps to the last line", 1, 2, 0, {k::Up}, 1, 2, 3, false},
        {"Down on a whole rung selects the next rung", 1, 0, -1, {k::Down}, 2, 0, -1, true},
        {"Down on the comment selects element 1", 4, 0, -1, {k::Right, k::Down}, 4, 1, -1, false},
        {"Up on a whole rung selects the rung above", 2, 0, -1, {k::Up}, 1, 0, -1, true},
        {"Right onto a middle NXB lands on its BND", 5, 2, -1, {k::Right}, 5, 7, -1, false},
        {"Up from a middle NXB selects its BST", 5, 3, -1, {k::Up}, 5, 1, -1, false},
        {"Up on the operand text of a contact selects its glyph", 0, 1, -1, {k::Up}, 0, 1, -1, false},
    };
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.pick(c.rung, c.elem, c.line);
        for (int key : c.keys)
            f.press(std::abs(key), key < 0 ? k::ShiftMask : 0);
        // Compared once all keys have been sent, so the steps in between are not checked.
        EXPECT_EQ(f.sel.RungSel, c.wantRung);
        EXPECT_EQ(f.sel.InstrSel, c.wantElem);
        EXPECT_EQ(f.sel.ParamSel, c.wantLine);
        EXPECT_EQ(f.sel.WholeRungSel, c.wantWhole);
    }
}

TEST(LadderKeys, StatusAndScrollFollowTheMove)
{
    Fixture f;
    f.pick(2, 1, 1);
    f.press(k::Right);
    // Numbers start at 0 and the total is the END rung's own number, so seven rungs read as "of
    // 6".
    EXPECT_EQ(f.status, "Rung 3 of 6");
    EXPECT_EQ(f.view.hValue, 0);
    // The bottom of rung 3 is below the visible 383 pixels: it is scrolled up to.
    EXPECT_EQ(f.view.vValue, 4 * RungPitch - 400 + 17);

    Fixture end;
    end.pick(5, 0);
    end.press(k::Down);
    EXPECT_EQ(end.sel.RungSel, 6);
    EXPECT_EQ(end.status, "Rung 6 of 6");
    // The END rung follows another rule than rung 3: aligning its lower edge would give 1400 - 383
    // = 1017, while the value expected is 1270.
    EXPECT_EQ(end.view.vValue, 1400 - 130);

    Fixture contact;
    contact.pick(0, 1);
    // A contact has just two stops, text and glyph. Up from the upper one wraps to the lower one,
    // and Down then wraps back.
    contact.press(k::Up);
    EXPECT_TRUE(contact.sel.GlyphHigh);
    contact.press(k::Down);
    EXPECT_TRUE(contact.sel.TextHigh);
}

TEST(LadderKeys, ScrollKeysClampAndSayWhetherConsumed)
{
    struct Case {
        const char *name;
        int key;
        int vBefore, hBefore;
        bool entryShown;
        int vAfter, hAfter;
        bool consumed;
    };
    // Starting values lie closer to the limit than one step, so an unclamped scroll would leave
    // the range, for example Left from 5 going below 0. End and Home scroll sideways but still
    // reach the control, and with the entry box shown Home scrolls while End does not.
    const std::vector<Case> cases = {
        {"Left with nothing selected", k::Left, 0, 5, false, 0, 0, true},
        {"Right with nothing selected", k::Right, 0, 295, false, 0, 300, true},
        {"Up with nothing to move", k::Up, 5, 0, false, 0, 0, true},
        {"Down with nothing to move", k::Down, 1395, 0, false, 1400, 0, true},
        {"Page Up at 40", k::Prior, 40, 0, false, 0, 0, true},
        {"Page Down near the end", k::Next, 1350, 0, false, 1400, 0, true},
        {"End", k::End, 0, 10, false, 0, 300, false},
        {"End with the entry box shown moves its caret only", k::End, 0, 10, true, 0, 10, false},
        {"Home", k::Home, 0, 120, true, 0, 0, false},
        {"Tab with nothing selected passes on", k::Tab, 0, 0, false, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.view.vValue = c.vBefore, f.view.hValue = c.hBefore;
        KeyContext ctx;
        ctx.entryShown = c.entryShown;
        const KeyOutcome out = f.press(c.key, 0, ctx);
        EXPECT_EQ(f.view.vValue, c.vAfter);
        EXPECT_EQ(f.view.hValue, c.hAfter);
        EXPECT_EQ(out.consumed, c.consumed);
        EXPECT_EQ(f.sel, NavSelection{});
    }

    Fixture moved;
    moved.pick(0, 1);
    EXPECT_FALSE(moved.press(k::Right).consumed) << "a move reaches the focused control too";
    KeyContext comment;
    comment.commentShown = true;
    // Taken after the Right above, so it holds the BST selection that the next three keys must
    // leave alone.
    const NavSelection before = moved.sel;
    EXPECT_FALSE(moved.press(k::Left, 0, comment).consumed);
    EXPECT_FALSE(moved.press(k::Tab, 0, comment).consumed);
    EXPECT_FALSE(moved.press(k::Down, 0, comment).consumed);
    EXPECT_EQ(moved.sel, before) << "the comment editor's text box gets the arrows";
}

TEST(LadderKeys, APointThatHitsNothingChangesNothing)
{
    Fixture f;
    f.pick(0, 1);
    // Set after pick, which itself needs the hit test to answer.
    f.blind = true;
    // A value other than 0 makes an unwanted sideways scroll show up in the comparison of the
    // whole viewport.
    f.view.hValue = 100;
    const NavSelection before = f.sel;
    const Viewport view = f.view;
    f.press(k::Right);
    EXPECT_EQ(f.sel, before);
    EXPECT_EQ(f.view, view);
    EXPECT_EQ(f.status, "");

    Fixture end;
    end.pick(2, 1, 1);
    end.blind = true;
    // With a working hit test this same key gives scroll 417 and "Rung 3 of 6", so the zeros below
    // show a rollback and not a key that did nothing.
    end.press(k::Right); // to the next rung: status and scroll go back too
    EXPECT_EQ(end.sel.RungSel, 2);
    EXPECT_EQ(end.view.vValue, 0);
    EXPECT_EQ(end.status, "");
}

TEST(LadderKeys, EnterEscapeAndF1AskTheView)
{
    Fixture box;
    box.pick(1, 2, 2);
    KeyOutcome out = box.press(k::Return);
    EXPECT_EQ(out.action, KeyAction::DblClick);
    EXPECT_EQ(out.point, QPointF(box.posns.at(1, 2).HitLeft + 68, box.posns.at(1, 2).ElemY - 9 + 26));
    EXPECT_FALSE(out.consumed);

    Fixture contact;
    contact.pick(0, 1);
    out = contact.press(k::Return);
    EXPECT_EQ(out.action, KeyAction::DblClick);
    EXPECT_EQ(out.point, QPointF(60, 60 - 13));
    KeyContext entry;
    entry.entryShown = true;
    EXPECT_EQ(contact.press(k::Return, 0, entry).action, KeyAction::None) << "the entry box accepts by itself";
    EXPECT_EQ(contact.press(k::Up, 0, entry).action, KeyAction::ClickEntryButton);

    Fixture rung;
    rung.pick(2, 0);
    KeyContext last;
    // A whole rung has no element to aim at, so Enter repeats the double click at the place of the
    // last click.
    last.lastClick = QPointF(3, 430);
    out = rung.press(k::Return, 0, last);
    EXPECT_EQ(out.action, KeyAction::DblClick);
    EXPECT_EQ(out.point, QPointF(3, 430));
    last.entryShown = true;
    EXPECT_EQ(rung.press(k::Return, 0, last).action, KeyAction::None)
        << "an outline selection never reopens the box over what was typed";

    KeyContext comment;
    comment.commentShown = true;
    out = rung.press(k::Escape, 0, comment);
    EXPECT_EQ(out.action, KeyAction::CancelComment);
    EXPECT_FALSE(out.consumed);
    EXPECT_EQ(rung.press(k::Return, 0, comment).action, KeyAction::None);
    // With no comment editor open, Escape becomes the general cancel and is consumed, unlike the
    // one above, which the editor also receives.
    out = rung.press(k::Escape);
    EXPECT_EQ(out.action, KeyAction::EscapeAll);
    EXPECT_TRUE(out.consumed);

    out = rung.press(k::F1, k::ShiftMask);
    EXPECT_EQ(out.action, KeyAction::InstrHelp);
    EXPECT_FALSE(out.consumed);
}

TEST(LadderKeys, OrderModeListWrapsAndEnterTakesItsItem)
{
    Fixture f;
    KeyContext list;
    // Nothing is selected in the ladder, so Up and Down would otherwise scroll and be consumed.
    // The open list takes them first and lets them pass on.
    list.SWPBListOpen = list.swpbListShown = true;
    list.swpbCount = 3;
    list.swpbIndex = 0;
    KeyOutcome out = f.press(k::Up, 0, list);
    EXPECT_EQ(out.action, KeyAction::SwpbStep);
    EXPECT_EQ(out.swpbIndex, 2);
    EXPECT_FALSE(out.consumed);
    list.swpbIndex = 2;
    EXPECT_EQ(f.press(k::Down, 0, list).swpbIndex, 0);
    list.swpbIndex = 1;
    EXPECT_EQ(f.press(k::Down, 0, list).swpbIndex, 2);
    // Enter takes the index as given, 1, and not the 2 that the Down before it only reported in
    // its outcome.
    out = f.press(k::Return, 0, list);
    EXPECT_EQ(out.action, KeyAction::SwpbTake);
    EXPECT_EQ(out.swpbIndex, 1);

    // Open but hidden: Down brings the list back. The index expected is 2 although swpbIndex is
    // still 1, so it comes from the parameter text.
    list.swpbListShown = false;
    list.swpbParam = "HIGH/LOW";
    out = f.press(k::Down, 0, list);
    EXPECT_EQ(out.action, KeyAction::SwpbReopen);
    EXPECT_EQ(out.swpbIndex, 2);
}

TEST(LadderKeys, HiddenShortcutsOnlyUnderTheTestSwitch)
{
    // Function key codes are consecutive, so F1 + 4 is F5 and F1 + 9 is F10. The last check drops
    // Shift alone to show that all three modifiers are needed.
    const int all = k::ShiftMask | k::CtrlMask | k::AltMask;
    Fixture f;
    EXPECT_EQ(f.press(k::F1 + 4, all).action, KeyAction::None);
    EXPECT_EQ(f.press(k::F1 + 9, all).action, KeyAction::None);
    KeyContext test;
    test.testShortcuts = true;
    EXPECT_EQ(f.press(k::F1 + 4, all, test).action, KeyAction::OpenAndRun);
    EXPECT_EQ(f.press(k::F1 + 9, all, test).action, KeyAction::Quit);
    EXPECT_EQ(f.press(k::F1 + 9, k::CtrlMask | k::AltMask, test).action, KeyAction::None);
}
