#pragma once
// The ladder view's keys without a window: the caret moves through elements,
// branches, rungs and box lines, Tab through operands, the page keys, and
// what Enter, Escape and F1 ask of the view.
//
// A move never sets the selection itself: it works out a point inside the
// target from the grid and the position tables of the last drawing and
// selects there through the port, exactly as a click would, so the hit test
// decides what ends up selected. A point that hits nothing leaves the
// selection, the scroll values and the status text as they were.
//
//   LadderNavigator nav(routine, posns, rungTotal, port, sel, view);
//   KeyOutcome out = nav.KeyDown(platform::keys::Right, 0, ctx);
//
// Moves are synchronous: no waits, so a key never runs inside another.

#include "simulator/ladder/renderer/sources.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace varnholt::editor {

// The selection as the keys see it: rung, element, box line and what the
// hit test highlighted.
struct NavSelection {
    int RungSel = -1;
    int InstrSel = -1;
    int ParamSel = -1;
    bool WholeRungSel = false;
    bool TextHigh = false;
    bool GlyphHigh = false;
    bool BoxLineHigh = false;
    bool RectHigh = false;
    bool operator==(const NavSelection &) const = default;
};

// The two scroll bars of the ladder view; values are pixels of the picture.
struct Viewport {
    int vValue = 0, vMax = 0, vHeight = 0; // the vertical bar; its height is the holder's
    int hValue = 0, hMax = 0, hHeight = 0; // the horizontal bar
    int holdWidth = 0;                     // the holder of the picture
    int vWidth = 0;                        // the vertical bar's width
    int picWidth = 0;                      // the drawn picture
    bool operator==(const Viewport &) const = default;
};

// What the navigator asks of the view.
class NavigatorPort {
public:
    virtual ~NavigatorPort() = default;
    // Selects what lies at (x, y) as a click does; nullopt when nothing is hit.
    virtual std::optional<NavSelection> SelectAtPoint(double x, double y) = 0;
    // The last box line of element (rung, elem) (the upper bound of its slots).
    virtual int lineBound(int rung, int elem) = 0;
    // The operand count of the element (a JSR's count entry included).
    virtual int parCount(int rung, int elem) = 0;
    // Highlights line `line` of the box at (rung, elem).
    virtual void ShowParamSel(int rung, int elem, int line) = 0;
    virtual void ClearParam() = 0;
    virtual void ParamBlue(bool reset) = 0;
};

// The state of the view around the ladder that the keys depend on.
struct KeyContext {
    bool commentShown = false; // the rung comment editor
    bool entryShown = false;   // the operand entry box
    bool SWPBListOpen = false; // the order-mode list of a SWPB operand is in use
    bool swpbListShown = false;
    int swpbIndex = 0;
    int swpbCount = 0;
    QString swpbParam; // the SWPB's current order mode
    // The quit and open-and-run shortcuts answer only under the test switch.
    bool testShortcuts = false;
    QPointF lastClick; // where the last click that highlighted by outline was
};

enum class KeyAction {
    None,
    InstrHelp,       // open the selected instruction's help
    DblClick,        // the double-click action at `point`
    ClickEntryButton, // the drop-down of the entry box
    CancelComment,   // the comment editor's Cancel
    EscapeAll,       // close dialogs (through their close question), drop the entry, redraw
    SwpbStep,        // the order-mode list moves to `swpbIndex`
    SwpbTake,        // the list's item `swpbIndex` goes into the entry box, which then accepts
    SwpbReopen,      // the list opens again at `swpbIndex`
    OpenAndRun,      // test switch: open a project (still offering to save) and run it
    Quit,            // test switch: quit through the usual Exit (still offering to save)
};

struct KeyOutcome {
    bool consumed = false; // the focused control does not see the key
    KeyAction action = KeyAction::None;
    QPointF point;
    int swpbIndex = 0;
};

class LadderNavigator {
public:
    LadderNavigator(const ladder::RoutineSource &routine, const ElemPosns &posns, int rungTotal, NavigatorPort &port,
                    NavSelection &sel, Viewport &view);

    // The key handler: key is a code of platform::keys, shift its mask.
    KeyOutcome KeyDown(int key, int shift, const KeyContext &ctx);

    void MoveRight();
    void MoveLeft();
    void MoveTab(bool Forward);
    void MoveNextRung();
    void MoveBranchDown();
    void MoveBranchUp();
    void UpKey(bool entryShown);
    void DownKey(bool entryShown);

    // "Rung r of n" when a move changed rungs.
    const std::optional<QString> &status() const { return m_status; }
    // Set when the Up or Down key asks for the entry box's drop-down.
    bool entryButtonClicked() const { return m_entryButton; }

private:
    QString cmdAt(int i) const;
    QString selCmd() const { return cmdAt(m_sel.InstrSel); }
    bool isBranch(int i) const;
    int branchStart(int nxb) const;
    int bndOf(int bst) const;
    int lastNxbOf(int bst) const;
    int bstOfBnd(int bnd) const;
    const ElemPosn &cell(int i) const { return m_posns.at(m_sel.RungSel, i); }

    bool select(double x, double y);
    bool selectElement();
    bool selectHit();
    bool selectRung(int r);
    void rungStatus();
    void showRungBottom(bool endVariant);
    void showRungTop();
    void showRightEdge();
    void showLeftEdge();
    void home();
    void farRight();
    void setV(double v);
    void setH(double v);
    void lineStep(bool up, bool entryShown);
    void contactToggle(bool entryShown);
    int lastFilled(int r) const;
    void enterPoint(const KeyContext &ctx, KeyOutcome &out) const;

    const ladder::RoutineSource &m_routine;
    const ElemPosns &m_posns;
    int m_rungTotal;
    NavigatorPort &m_port;
    NavSelection &m_sel;
    Viewport &m_view;
    std::optional<QString> m_status;
    bool m_missed = false;
    bool m_entryButton = false;
};

} // namespace varnholt::editor
