#include "simulator/app/mainwindow/mainlayout.h"

#include "platform/units.h"

#include <algorithm>
#include <cmath>

namespace varnholt {

namespace {

// Sizes that no pass changes.
constexpr int kHolderLeft = 290;
constexpr int kBotBarHeight = 68;
constexpr int kStatusHeight = 17;
constexpr int kGridHeight = 137;
constexpr int kGridWidth = 267;
constexpr int kTopBarLadder = 118;
constexpr int kTopBarTags = 162;
// Whatever the frame metric is, the size test allows 8 pixels of frame.
constexpr int kFrameAllowance = 8;
// At this window height or lower the organizer keeps its height.
constexpr int kOrganizerAllowance = 358;

} // namespace

LayoutResult initialLayout()
{
    LayoutResult r;
    r.lblTopBar = QRect(0, 28, 1024, 106);
    r.lblLeftBar = QRect(0, 135, 290, 615);
    r.lblBotBar = QRect(8, 700, 1024, 68);
    r.picLadHold = QRect(kHolderLeft, 146, 950, 490);
    r.SSTab1 = QRect(330, 726, 400, 30);
    r.SSTab3 = QRect(330, 726, 161, 25);
    r.MSFlexGrid1 = QRect(14, 610, kGridWidth, kGridHeight);
    r.StatusBar1 = QRect(0, 751, 1024, kStatusHeight);
    return r;
}

LayoutResult FormResize(LayoutMemory &memory, const LayoutInput &in, const FrameMetrics &m, const LayoutResult &current)
{
    LayoutResult r = current;
    r.tagView.reset();
    r.changed = in.outer.width() - kFrameAllowance != memory.FormWidthPx
                || in.outer.height() - kFrameAllowance != memory.FormHeightPx;
    r.maximize = false;
    // A maximized window is laid out in the size it has, not the screen's:
    // the window manager's title bar and panels take their share of the
    // screen, and the status bar must stay inside what is left.
    memory.FormWidthPx = in.outer.width() - 2 * m.cxFrame;
    memory.FormHeightPx = in.outer.height() - 2 * m.cyFrame;
    if (!in.maximized)
        r.maximize = memory.FormHeightPx == m.cyScreen && memory.FormWidthPx == m.cxScreen;
    const int W = memory.FormWidthPx;
    const int H = memory.FormHeightPx;
    r.moved = H > 280 && W > 312;
    if (r.moved) {
        // The holder carries its own scroll bars, so it ends 2 pixels inside W.
        r.picLadHold = QRect(kHolderLeft, current.picLadHold.top(), W - kHolderLeft - 2, H - 235);
        r.lblTopBar.setWidth(W);
        r.lblBotBar = QRect(current.lblBotBar.left(), H - kBotBarHeight - kStatusHeight - m.cyFrame - 1, W,
                            kBotBarHeight);
        r.StatusBar1.setWidth(W);
        if (r.lblLeftBar.top() < H)
            r.lblLeftBar.setHeight(H - r.lblLeftBar.top());

        const bool tagView = in.ETVisible || in.FVVisible;
        if (tagView) {
            const TagViewPlace place = ResizeTagView(in.outer, QRect(r.picLadHold.left(), in.holderTop,
                                                                      r.picLadHold.width(), r.picLadHold.height()),
                                                     r.picLadHold.height() - 11);
            r.tagView = place.view;
            r.picLadHold.setHeight(place.holderHeight);
            r.picLadHold.moveTop(kTagViewHolderTop);
            r.lblTopBar.setHeight(kTopBarTags);
            r.mode = WorkMode::TagView;
        } else {
            r.picLadHold.moveTop(kLadderHolderTop);
            r.lblTopBar.setHeight(kTopBarLadder);
            r.mode = WorkMode::Ladder;
        }
        if (in.aoiPaneLoaded) {
            r.picLadHold.moveTop(kAOIPaneHolderTop);
            r.lblTopBar.setHeight(kTopBarTags);
            if (!tagView)
                r.mode = WorkMode::AOIPane;
        }
        r.SSTab3.moveTop(H - 88);
        r.SSTab1.moveTop(H - 88);
        const int bars = m.cyFrame + m.cyCaption + m.cyMenu;
        r.MSFlexGrid1.moveTop(H - kStatusHeight - kGridHeight - bars + 2);
        r.StatusBar1.moveTop(H - kStatusHeight - bars + 4);
    }
    r.redrawLadder = r.picLadHold.top() == kLadderHolderTop;
    return r;
}

TagViewPlace ResizeTagView(QSize outer, QRect holder, int viewGridHeight)
{
    // The window's size is taken in twips, the holder's in pixels, as the
    // stored geometry of the tag views was measured.
    const double outerHeightTw = platform::pixelsToTwips(outer.height());
    const double outerWidthTw = platform::pixelsToTwips(outer.width());
    int gridHeight = viewGridHeight;
    if (outerHeightTw > platform::pixelsToTwips(holder.top() + 108))
        gridHeight = int(std::lround(platform::twipsToPixels(outerHeightTw - platform::pixelsToTwips(holder.top() + 108))));
    TagViewPlace place;
    place.gridSize = QSize(0, gridHeight);
    if (outerWidthTw > platform::pixelsToTwips(holder.left()))
        place.gridSize.setWidth(outer.width() - (holder.left() + 18));
    place.holderHeight = gridHeight + 11;
    // The view sits at 4365, 2745 twips in the window: 291, 183 pixels.
    place.view = QRect(291, 183, holder.width(), place.holderHeight + 1);
    return place;
}

std::optional<int> organizerHeight(int outerHeight)
{
    if (outerHeight <= kOrganizerAllowance)
        return std::nullopt;
    return outerHeight - kOrganizerAllowance;
}

std::optional<QPointF> reselectPoint(const SelectionToRestore &sel, const ElemPosns &posns)
{
    if (sel.InstrSel == 0)
        return QPointF(0, posns.RungTop(sel.RungSel));
    if (sel.mnemonic == u"END")
        return std::nullopt;
    const ElemPosn &c = posns.at(sel.RungSel, sel.InstrSel);
    const double x = c.HitLeft + c.HitWidth / 2.0;
    const int y = c.ElemY;
    if (sel.noOperand)
        return QPointF(x, y);
    if (sel.ParamSel > 0)
        return QPointF(x, y + sel.ParamSel * 13 - 8);
    if (sel.UpperSel)
        return QPointF(x, y - 13);
    if (sel.LowerSel)
        return QPointF(x, y + 5);
    return std::nullopt;
}

namespace {

// A rung of one row: its wire and the gap to the next rung.
constexpr int kRungRowHeight = 60;

} // namespace

FoundSelection foundSelection(const ElemPosns &posns, int rung, int instr, int vScroll, int vScrollMax,
                              int visibleHeight)
{
    FoundSelection found;
    // The position tables hold one spare rung row after the last rung.
    found.RungSel = rung == -1 ? std::max(0, posns.rungs() - 2) : rung;
    const ElemPosn &c = posns.at(found.RungSel, instr);
    found.point = instr == 0 ? QPointF(0, posns.RungTop(found.RungSel)) : QPointF(c.ElemX + c.HitWidth / 2.0, c.ElemY);
    int bottom = c.HitTop + c.HitHeight;
    if (instr == 0) {
        // The rung itself has no box of its own: it reaches down to the next
        // rung's top (the last rung, the end, one row below its own).
        const int top = posns.RungTop(found.RungSel);
        const int next = posns.RungTop(found.RungSel + 1);
        bottom = next > top ? next : top + kRungRowHeight;
    }
    if (bottom - vScroll > visibleHeight && bottom - visibleHeight - 1 >= 0)
        found.scrollTo = rung == -1 ? vScrollMax : std::min(vScrollMax, bottom - visibleHeight - 1);
    return found;
}

} // namespace varnholt
