/*
 * Turns a key press in the ladder view into a new selection, a scroll change or an action for the
 * caller to carry out. KeyDown saves the selection and scroll values, then hands Tab and the
 * arrows to the moves, which step the rung and element numbers in the shared NavSelection, scroll
 * towards the target and in most cases click it through the port. A hit replaces the whole
 * selection; a miss sets m_missed, and KeyDown then puts everything back. A move called directly
 * gets no such rollback. Branches lie flat in a rung's cells, so their levels are found by
 * scanning or through BranchPartners.
 */
#include "simulator/editing/editor/ladderkeys.h"
#include "simulator/editing/editor/ladderselect.h"

#include "platform/forms/keycodes.h"
#include "simulator/ladder/model/branchpartners.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/ladder/renderer/instrcatalog.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace varnholt::editor {

namespace {

namespace k = platform::keys;

// In a rung's cells BST opens a branch, NXB starts each further level and BND closes it: BST XIC
// NXB XIC BND is one branch with two levels.
const QString BST = QStringLiteral("BST");
const QString NXB = QStringLiteral("NXB");
const QString BND = QStringLiteral("BND");
const QString END = QStringLiteral("END");
// MoveRight and MoveTab take this command or an empty cell as the end of the rung's elements. In
// cell 1 it means there is no element to step back to, so MoveLeft and a backward MoveTab select
// the rung itself.
const QString ZQH = QStringLiteral("ZQH");

// Contacts, coils, jumps and labels: operand text above, glyph below.
bool isOneLine(const QString &cmd)
{
    static const QStringList names{"XIO", "XIC", "ONS", "LBL", "OTE", "OTL", "OTU", "RES", "JMP"};
    return names.contains(cmd);
}

// Whole pixels, halves to the even neighbour, within the bar's range.
int barValue(double v, int max)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const int n = int(std::nearbyint(v));
    // std::clamp needs a low bound no higher than the high one, so a negative max is raised to 0
    // first and the result is then 0.
    return std::clamp(n, 0, std::max(max, 0));
}

} // namespace

// All arguments but rungTotal are held by reference and must outlive the navigator. The count is a
// copy, so a change in the number of rungs needs a new navigator.
LadderNavigator::LadderNavigator(const ladder::RoutineSource &routine, const ElemPosns &posns, int rungTotal,
                                 NavigatorPort &port, NavSelection &sel, Viewport &view)
    : m_routine(routine), m_posns(posns), m_rungTotal(rungTotal), m_port(port), m_sel(sel), m_view(view)
{
}

QString LadderNavigator::cmdAt(int i) const
{
    // No rung or a negative index reads as an empty command, which is neither a branch part nor
    // END, so loops that step the index come to rest there.
    if (m_sel.RungSel < 0 || i < 0)
        return QString();
    return ladder::ReturnSelCmd(m_routine, m_sel.RungSel, i);
}

bool LadderNavigator::isBranch(int i) const
{
    const QString c = cmdAt(i);
    return c == BST || c == NXB || c == BND;
}

// The BST of the branch an NXB belongs to, whichever level it starts, so a
// middle level of a deep branch moves like the last one.
int LadderNavigator::branchStart(int nxb) const
{
    // Counts nested branches still to be skipped. With cells 1 to 9 holding BST XIC NXB BST XIC
    // NXB XIC BND NXB, the NXB in 9 meets the BND in 8 (depth 1), the BST in 4 (depth 0 again) and
    // returns the BST in 1.
    int depth = 0;
    for (int j = nxb - 1; j >= 1; --j) {
        const QString c = cmdAt(j);
        if (c == BND)
            ++depth;
        else if (c == BST && depth-- == 0)
            return j;
    }
    return 0;
}

// The partner table is worked out afresh from the rung's cells on each call and is indexed by cell
// number. An index outside it gives 0, which is no branch cell.
int LadderNavigator::bndOf(int bst) const
{
    const std::vector<BranchLinks> links = BranchPartners(m_routine.rungCells(m_sel.RungSel));
    return bst > 0 && bst < int(links.size()) ? links[std::size_t(bst)].BNDOfBST : 0;
}

int LadderNavigator::lastNxbOf(int bst) const
{
    const std::vector<BranchLinks> links = BranchPartners(m_routine.rungCells(m_sel.RungSel));
    return bst > 0 && bst < int(links.size()) ? links[std::size_t(bst)].LastNXBOfBST : 0;
}

int LadderNavigator::bstOfBnd(int bnd) const
{
    const std::vector<BranchLinks> links = BranchPartners(m_routine.rungCells(m_sel.RungSel));
    return bnd > 0 && bnd < int(links.size()) ? links[std::size_t(bnd)].BSTOfBND : 0;
}

// Searches from the highest cell number down, so a gap does not end the search early. A rung with
// no filled cell gives 0, which MoveTab raises to 1.
int LadderNavigator::lastFilled(int r) const
{
    for (int j = m_routine.maxElemNo(); j >= 0; --j)
        if (!m_routine.cell(r, j).isEmpty())
            return j;
    return 0;
}

// A hit overwrites the rung and element numbers the caller had just stepped, and references such
// as r and i then read the new values. A miss leaves the stepped numbers in place for KeyDown to
// undo.
bool LadderNavigator::select(double x, double y)
{
    const std::optional<NavSelection> hit = m_port.SelectAtPoint(x, y);
    if (!hit || hit->RungSel < 0) {
        m_missed = true;
        return false;
    }
    m_sel = *hit;
    return true;
}

// Clicks the middle of the element at a height that depends on its kind: ElemY for branch parts
// and commands without operand, 5 below for a box, 13 above for the rest, which on a contact is
// the operand text and not the glyph.
bool LadderNavigator::selectElement()
{
    const int i = m_sel.InstrSel;
    const ElemPosn &c = cell(i);
    const double x = c.ElemX + c.HitWidth / 2.0;
    const QString cmd = selCmd();
    if (isBranch(i) || IsItNoOperand(cmd))
        return select(x, c.ElemY);
    if (ladder::IsItBox(cmd))
        return select(x, c.ElemY + 5);
    return select(x, c.ElemY - 13);
}

// Clicks the top middle of the hit rectangle instead of a point based on ElemX and ElemY; the
// moves use it for branch parts.
bool LadderNavigator::selectHit()
{
    const ElemPosn &c = cell(m_sel.InstrSel);
    return select(c.HitLeft + c.HitWidth / 2.0, c.HitTop);
}

bool LadderNavigator::selectRung(int r)
{
    return select(0, m_posns.RungTop(r));
}

void LadderNavigator::rungStatus()
{
    m_status = rungStatusText(m_sel.RungSel, m_rungTotal);
}

void LadderNavigator::setV(double v) { m_view.vValue = barValue(v, m_view.vMax); }
void LadderNavigator::setH(double v) { m_view.hValue = barValue(v, m_view.hMax); }

// Scrolls down just far enough to show the rung's end, taken as the top of the next rung. With
// vValue 0, vHeight 400 and hHeight 20 the view reaches down to 380; a bottom at 500 sets vValue
// to 120, and 120 + 400 - 20 is 500. With endVariant the last rung is judged by its own top
// instead.
void LadderNavigator::showRungBottom(bool endVariant)
{
    const int r = m_sel.RungSel;
    const int seen = m_view.vValue + m_view.vHeight - m_view.hHeight;
    if (endVariant && r == m_rungTotal - 1) {
        if (seen < m_posns.RungTop(r) + 22)
            setV(m_view.vMax - 130);
        return;
    }
    const int bottom = m_posns.at(r + 1, 0).HitTop;
    if (seen < bottom)
        setV(bottom - m_view.vHeight + m_view.hHeight);
}

void LadderNavigator::showRungTop()
{
    const int top = m_posns.at(m_sel.RungSel, 0).HitTop;
    if (top < m_view.vValue)
        setV(top);
}

// The vertical bar covers part of the holder, so its width is taken off the visible width, along
// with a margin of twice WidthSepn.
void LadderNavigator::showRightEdge()
{
    const ElemPosn &c = cell(m_sel.InstrSel);
    const int sepn = 2 * LadderViewState::WidthSepn;
    if (m_view.hValue + m_view.holdWidth - m_view.vWidth - sepn < c.HitLeft + c.HitWidth)
        setH(c.HitLeft + c.HitWidth - m_view.holdWidth + m_view.vWidth + sepn);
}

// Near the left edge the margin can take the value below 0; setH then stores 0.
void LadderNavigator::showLeftEdge()
{
    const ElemPosn &c = cell(m_sel.InstrSel);
    if (m_view.hValue > c.HitLeft)
        setH(c.HitLeft - 2 * LadderViewState::WidthSepn);
}

void LadderNavigator::home() { m_view.hValue = 0; }
void LadderNavigator::farRight() { setH(m_view.picWidth - m_view.holdWidth); }

// Stepping onto an NXB carries on to the branch's BND, so Right at the end of a level leaves the
// branch: in BST XIC NXB XIC BND it goes from cell 2 to cell 5. Lower levels are entered with
// Down, or with Right from their NXB.
void LadderNavigator::MoveRight()
{
    int &r = m_sel.RungSel;
    int &i = m_sel.InstrSel;
    const bool whole = m_sel.WholeRungSel;
    if (ladder::IsItBox(selCmd()))
        m_port.ClearParam();
    // A run of BNDs counts as one place, so the next step leaves all these branches at once.
    while (selCmd() == BND && cmdAt(i + 1) == BND)
        ++i;
    const QString next = cmdAt(i + 1);
    if (next != ZQH && !next.isEmpty()) {
        if (r < m_rungTotal - 1) {
            const QString cmd = selCmd();
            // A nested BST at the same left edge as the cell before it is passed over, since
            // stopping there would show no movement.
            if ((cmd == NXB || cmd == BST) && next == BST && cell(i).HitLeft == cell(i + 1).HitLeft)
                ++i;
            ++i;
            if (selCmd() == NXB)
                i = bndOf(branchStart(i));
        }
    } else if (r + 1 < m_rungTotal) {
        ++r;
        i = 0;
        rungStatus();
        home();
        showRungBottom(true);
    }
    // For a rung that was selected whole, the element number worked out above is replaced: 0 if
    // cell 0 is filled, otherwise 1 unless this is the last rung.
    if (whole) {
        if (!m_routine.cell(r, 0).isEmpty()) {
            i = 0;
            const ElemPosn &c = m_posns.at(r, 0);
            select(c.HitLeft, c.HitTop);
            return;
        }
        if (r < m_rungTotal - 1)
            i = 1;
    }
    if (i >= 1)
        showRightEdge();
    if (i == 0)
        selectRung(r);
    else if (selCmd() != END)
        selectElement();
}

void LadderNavigator::MoveLeft()
{
    int &r = m_sel.RungSel;
    int &i = m_sel.InstrSel;
    if (ladder::IsItBox(selCmd()))
        m_port.ClearParam();
    if (i > 1) {
        // Finds the nearest earlier cell drawn at the height of the branch's BST, which passes
        // over cells at other heights; the BST itself matches at the latest. The decrement below
        // then steps to the cell before it.
        if (selCmd() == BND) {
            const int rowY = cell(bstOfBnd(i)).ElemY;
            for (int j = i - 1; j >= 1; --j)
                if (cell(j).ElemY == rowY) {
                    i = j;
                    break;
                }
        }
        --i;
        // An NXB directly before a nested BST is passed over, so one press leaves both.
        if (selCmd() == NXB && cmdAt(i + 1) == BST)
            --i;
    } else if (i == 1) {
        home();
        showRungTop();
        i = 0;
        selectRung(r);
        return;
    } else {
        home();
        if (m_sel.WholeRungSel && r == 0)
            return;
        // Left from a whole rung wraps to the last filled cell of the rung above, hence the scroll
        // to the far right.
        if (m_sel.WholeRungSel) {
            --r;
            rungStatus();
            if (m_routine.cell(r, 1) != ZQH) {
                i = lastFilled(r);
                farRight();
                showRungTop();
            } else {
                showRungTop();
                selectRung(r);
                return;
            }
        } else {
            selectRung(r);
            return;
        }
    }
    if (i > 0)
        showLeftEdge();
    if (selCmd() == END)
        return;
    if (isBranch(i))
        selectHit();
    else
        selectElement();
}

void LadderNavigator::MoveTab(bool Forward)
{
    int &r = m_sel.RungSel;
    int &i = m_sel.InstrSel;
    const QString cmd = selCmd();
    if (Forward) {
        if (i > 0 && ladder::IsItBox(cmd)) {
            m_port.ParamBlue(true);
            const bool more = cmd == QLatin1String("JSR") ? m_sel.ParamSel < m_port.parCount(r, i) - 1
                                                          : !IsItNoOperand(cmd) && m_sel.ParamSel < m_port.lineBound(r, i);
            if (more) {
                ++m_sel.ParamSel;
                m_port.ShowParamSel(r, i, m_sel.ParamSel);
                return;
            }
        }
        m_port.ClearParam();
        do
            ++i;
        while (isBranch(i));
        if (selCmd() == ZQH || selCmd().isEmpty()) {
            // Tab does not go on into the last rung. At the end of the rung before it, i backs up
            // to the last cell that is no BND, and that one is selected again.
            if (r + 1 < m_rungTotal - 1) {
                ++r;
                i = 1;
                while (isBranch(i))
                    ++i;
                rungStatus();
                home();
                showRungBottom(false);
            } else {
                do
                    --i;
                while (selCmd() == BND);
            }
        }
        showRightEdge();
        if (selCmd() != END)
            selectElement();
        return;
    }
    if (i > 0 && ladder::IsItBox(cmd)) {
        m_port.ParamBlue(true);
        if (m_sel.ParamSel > 1) {
            --m_sel.ParamSel;
            m_port.ShowParamSel(r, i, m_sel.ParamSel);
            return;
        }
    }
    m_port.ClearParam();
    do
        --i;
    while (i > 0 && isBranch(i));
    if (i < 1) {
        home();
        if (r == 0) {
            i = 1;
            while (isBranch(i))
                ++i;
            return;
        }
        --r;
        rungStatus();
        if (m_routine.cell(r, 1) == ZQH) {
            showRungTop();
            selectRung(r);
            return;
        }
        i = std::max(lastFilled(r), 1);
        while (i > 1 && isBranch(i))
            --i;
        farRight();
        showRungTop();
    }
    showLeftEdge();
    if (selCmd() == END)
        return;
    if (isBranch(i))
        selectHit();
    else
        selectElement();
}

void LadderNavigator::MoveNextRung()
{
    int &r = m_sel.RungSel;
    if (m_sel.WholeRungSel) {
        if (r + 1 < m_rungTotal) {
            ++r;
            if (!selectRung(r))
                return;
            rungStatus();
            showRungBottom(true);
        }
        return;
    }
    m_sel.InstrSel = 1;
    if (!selectElement())
        return;
    // The left edge comes last: when an element is wider than the view, its start is what stays
    // visible.
    showRightEdge();
    showLeftEdge();
}

// A BST leads to the last NXB of its branch. An NXB leads right into its level or, if a nested BST
// shares its left edge, to the last NXB of that inner branch. A BND leads back to the last cell
// before the run of BNDs.
void LadderNavigator::MoveBranchDown()
{
    int &i = m_sel.InstrSel;
    const QString cmd = selCmd();
    bool hit = true;
    if (cmd == BST) {
        i = lastNxbOf(i);
        hit = selectHit();
    } else if (cmd == NXB) {
        if (cmdAt(i + 1) != BST) {
            MoveRight();
            return;
        }
        if (cell(i).HitLeft == cell(i + 1).HitLeft)
            i = lastNxbOf(i + 1);
        hit = selectHit();
    } else {
        do
            --i;
        while (i > 1 && selCmd() == BND);
        hit = selectElement();
    }
    if (hit)
        showRungBottom(false);
}

// An NXB leads to its own BST. A BST leads to the cell before it and, if that is an NXB of the
// enclosing branch, on to the outer BST.
void LadderNavigator::MoveBranchUp()
{
    int &i = m_sel.InstrSel;
    if (selCmd() == NXB) {
        i = branchStart(i);
    } else {
        --i;
        if (selCmd() == NXB)
            i = branchStart(i);
    }
    const ElemPosn &c = cell(i);
    if (select(c.ElemX + c.HitWidth / 2.0, c.ElemY))
        showRungTop();
}

// A box line step of the Up and Down keys; the lines wrap through the title.
void LadderNavigator::lineStep(bool up, bool entryShown)
{
    const int r = m_sel.RungSel, i = m_sel.InstrSel;
    if (entryShown) {
        m_entryButton = true;
    } else {
        const int bound = m_port.lineBound(r, i);
        // With bound 3, Down goes 2, 3, 0 and Up goes 1, 0, 3.
        int line = up ? (m_sel.ParamSel <= 0 ? bound : m_sel.ParamSel - 1)
                      : (m_sel.ParamSel >= bound ? 0 : m_sel.ParamSel + 1);
        m_port.ClearParam();
        m_sel.ParamSel = line;
        m_port.ShowParamSel(r, i, line);
    }
    // This PID line is also clicked, 57 below ElemY, so the hit test has the last word; other
    // lines are only highlighted.
    if (selCmd() == QLatin1String("PID") && m_sel.ParamSel == 5) {
        const ElemPosn &c = cell(i);
        if (!select(c.ElemX + c.HitWidth / 2.0, c.ElemY + 13 * 5 - 8))
            return;
    }
    if (up)
        showRungTop();
    else
        showRungBottom(false);
}

// Swaps between a contact's text and glyph by clicking the one that is not highlighted. With
// neither highlighted and no entry box shown, nothing happens.
void LadderNavigator::contactToggle(bool entryShown)
{
    const ElemPosn &c = cell(m_sel.InstrSel);
    const double x = c.ElemX + c.HitWidth / 2.0;
    if (entryShown)
        m_entryButton = true;
    else if (m_sel.TextHigh)
        select(x, c.ElemY + 5);
    else if (m_sel.GlyphHigh)
        select(x, c.ElemY - 13);
}

// The box line test comes first, so a selected line takes the key before the branch and contact
// rules. A BND has no rule here: Up scrolls, while Down moves into the branch.
void LadderNavigator::UpKey(bool entryShown)
{
    int &r = m_sel.RungSel;
    const int i = m_sel.InstrSel;
    const QString cmd = selCmd();
    if (m_sel.ParamSel >= 0 && i > 0 && r >= 0) {
        lineStep(true, entryShown);
    } else if (i == 0 && r >= 0) {
        if (r >= 1) {
            --r;
            if (selectRung(r))
                showRungTop();
        }
    } else if (r >= 0 && (cmd == NXB || cmd == BST)) {
        MoveBranchUp();
    } else if (r >= 0 && isOneLine(cmd)) {
        contactToggle(entryShown);
    } else {
        setV(m_view.vValue - 10);
    }
}

void LadderNavigator::DownKey(bool entryShown)
{
    const int r = m_sel.RungSel;
    const int i = m_sel.InstrSel;
    const QString cmd = selCmd();
    if (m_sel.ParamSel >= 0 && i > 0 && r >= 0) {
        lineStep(false, entryShown);
    } else if (i == 0 && r >= 0) {
        MoveNextRung();
    } else if (r >= 0 && (cmd == NXB || cmd == BST || cmd == BND)) {
        MoveBranchDown();
    } else if (r >= 0 && isOneLine(cmd)) {
        contactToggle(entryShown);
    } else {
        setV(m_view.vValue + 10);
    }
}

KeyOutcome LadderNavigator::KeyDown(int key, int shift, const KeyContext &ctx)
{
    // These must be copies, because the moves write through the references m_sel and m_view.
    const NavSelection savedSel = m_sel;
    const Viewport savedView = m_view;
    m_status.reset();
    m_missed = false;
    m_entryButton = false;
    KeyOutcome out;
    if (key == k::F1) {
        out.action = KeyAction::InstrHelp;
        return out;
    }
    const int all = k::ShiftMask | k::CtrlMask | k::AltMask;
    // This chord ends here even without the test switch, so the cases below do not see it.
    if ((shift & all) == all && (key == k::F1 + 4 || key == k::F1 + 9)) {
        if (ctx.testShortcuts)
            out.action = key == k::F1 + 4 ? KeyAction::OpenAndRun : KeyAction::Quit;
        return out;
    }
    const bool selected = m_sel.RungSel >= 0 && m_sel.InstrSel >= 0;
    switch (key) {
    case k::Tab:
        if (!ctx.commentShown && !ctx.entryShown && selected) {
            MoveTab((shift & k::ShiftMask) == 0);
            out.consumed = true;
        }
        break;
    case k::Prior:
        setV(m_view.vValue - 100);
        out.consumed = true;
        break;
    case k::Next:
        setV(m_view.vValue + 100);
        out.consumed = true;
        break;
    case k::End:
        if (!ctx.entryShown)
            m_view.hValue = std::max(m_view.hMax, 0);
        break;
    case k::Home:
        m_view.hValue = 0;
        break;
    case k::Left:
    case k::Right:
        if (ctx.commentShown || ctx.entryShown)
            break;
        if (!selected) {
            setH(m_view.hValue + (key == k::Left ? -10 : 10));
            out.consumed = true;
        } else if (key == k::Left) {
            MoveLeft();
        } else {
            MoveRight();
        }
        break;
    case k::Up:
    case k::Down:
        if (ctx.commentShown)
            break;
        if (ctx.SWPBListOpen) {
            const bool up = key == k::Up;
            if (ctx.swpbListShown) {
                // The list wraps: with swpbCount 3, Up from 0 gives 2 and Down from 2 gives 0.
                out.action = KeyAction::SwpbStep;
                if (up)
                    out.swpbIndex = ctx.swpbIndex <= 0 ? ctx.swpbCount - 1 : ctx.swpbIndex - 1;
                else
                    out.swpbIndex = ctx.swpbIndex >= ctx.swpbCount - 1 ? 0 : ctx.swpbIndex + 1;
            } else {
                static const QStringList modes{"REVERSE", "WORD", "HIGH/LOW"};
                const int at = int(modes.indexOf(ctx.swpbParam));
                out.action = KeyAction::SwpbReopen;
                // WORD gives 1; a parameter that is not in the list gives -1, and the caller's
                // index is kept.
                out.swpbIndex = at >= 0 ? at : ctx.swpbIndex;
            }
            break;
        }
        if (key == k::Up)
            UpKey(ctx.entryShown);
        else
            DownKey(ctx.entryShown);
        if (m_entryButton)
            out.action = KeyAction::ClickEntryButton;
        out.consumed = true;
        break;
    case k::Return:
        if (ctx.swpbListShown) {
            out.action = KeyAction::SwpbTake;
            out.swpbIndex = ctx.swpbIndex;
        } else if (!ctx.commentShown) {
            enterPoint(ctx, out);
        }
        break;
    case k::Escape:
        if (ctx.commentShown) {
            out.action = KeyAction::CancelComment;
        } else {
            out.action = KeyAction::EscapeAll;
            out.consumed = true;
        }
        break;
    default:
        break;
    }
    // Tested after the switch so that it covers each move. The outcome is kept, so a key that hit
    // nothing can still count as consumed.
    if (m_missed) {
        m_sel = savedSel;
        m_view = savedView;
        m_status.reset();
    }
    return out;
}

// Enter is a double click on the selection: the selected box line (on the
// title line the instruction's name), the outline's own click point, or the
// operand text or glyph of a contact.
void LadderNavigator::enterPoint(const KeyContext &ctx, KeyOutcome &out) const
{
    // While the entry box is shown, Enter is the box's own: a double click
    // here would open it afresh over the stored operand and lose the typing.
    if (ctx.entryShown)
        return;
    const int r = m_sel.RungSel, i = m_sel.InstrSel;
    const ElemPosn &c = cell(i);
    // A box's line (or the whole box) before the outline: the click that
    // selected the box also outlined its rung, and the last click may lie
    // on the box's title, where a double click renames the instruction.
    if (m_sel.BoxLineHigh && i > 0 && r >= 0 && m_sel.ParamSel >= 0) {
        out.action = KeyAction::DblClick;
        out.point = QPointF(c.HitLeft + 68, c.ElemY - 9 + 13 * m_sel.ParamSel);
        return;
    }
    if (m_sel.RectHigh) {
        out.action = KeyAction::DblClick;
        out.point = ctx.lastClick;
        return;
    }
    if (r >= 0 && i > 0 && isOneLine(selCmd())) {
        out.action = KeyAction::DblClick;
        // These are the heights that selectElement and contactToggle click, so Enter lands on the
        // highlighted half; with neither highlighted the last click's height is used.
        const double y = m_sel.TextHigh ? c.ElemY - 13 : m_sel.GlyphHigh ? c.ElemY + 5 : ctx.lastClick.y();
        out.point = QPointF(c.ElemX + c.HitWidth / 2.0, y);
    }
}

} // namespace varnholt::editor
