#pragma once
// The main window's layout pass without the window: where the bands, the
// work area's holder, the tab strips, the controller grid and the status
// bar go for a window size and a work-area mode, when the organizer is laid
// out again, and which ladder item a pass selects again afterwards.
//
// Positions are pixels from the client area's top-left corner, the toolbar
// band (0 to 28) included; the window maps them onto its own widgets. The
// panes are never unloaded by a pass: a docked pane keeps its state and is
// only moved.

#include "simulator/state/views/ladderviewstate.h"

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace varnholt {

// The frame and screen measures the layout subtracts (pixels).
struct FrameMetrics {
    int cxFrame = 4;
    int cyFrame = 4;
    int cyCaption = 19;
    int cyMenu = 19;
    int cxScreen = 1920;
    int cyScreen = 1080;
};

// What the work area shows: the ladder, a tag view (Monitor or Edit Tags),
// or the ladder with an Add-On Instruction's tag pane over its lower part.
enum class WorkMode { Ladder, TagView, AOIPane };

// The holder's top in each mode; the top band's height goes with it.
inline constexpr int kLadderHolderTop = 147;
inline constexpr int kTagViewHolderTop = 186;
inline constexpr int kAOIPaneHolderTop = 190;

struct LayoutInput {
    QSize outer;            // the window's outer size, frames and caption included
    bool maximized = false;
    bool ETVisible = false;
    bool FVVisible = false;
    bool aoiPaneLoaded = false; // frmAOIet or frmAOIfv
    int holderTop = kLadderHolderTop; // picLadHold's top before the pass
};

// Carried from one pass to the next (0 until the first pass).
struct LayoutMemory {
    int FormWidthPx = 0;
    int FormHeightPx = 0;
};

struct LayoutResult {
    bool changed = false;       // the size differs from the last pass: the organizer is laid out again
    bool maximize = false;      // a restored window exactly the screen's size goes maximized
    bool moved = false;         // the size was large enough to move anything
    WorkMode mode = WorkMode::Ladder;
    QRect lblTopBar;
    QRect lblLeftBar;
    QRect lblBotBar;
    QRect picLadHold;
    QRect SSTab1;
    QRect SSTab3;
    QRect MSFlexGrid1;
    QRect StatusBar1;
    // Where the tag view shown goes (TagView mode only).
    std::optional<QRect> tagView;
    bool redrawLadder = false;  // ladder mode: the ladder is drawn again
};

// The layout pass for the window's new size. current holds the geometry
// before the pass (what a too-small window keeps).
LayoutResult FormResize(LayoutMemory &memory, const LayoutInput &in, const FrameMetrics &metrics,
                        const LayoutResult &current);

// The geometry at creation (client area 1024 x 768, ladder mode).
LayoutResult initialLayout();

// The tag view's place for a holder (ResizeET / ResizeFV): its grid fills the
// window's width right of the holder's left and its height down to the tab
// strip; the holder takes the grid's height.
struct TagViewPlace {
    QRect view;
    QSize gridSize; // width 0: the grid keeps its width
    int holderHeight = 0;
};
TagViewPlace ResizeTagView(QSize outer, QRect holder, int viewGridHeight);

// The organizer pane's height for the window's outer height (unchanged at
// 358 pixels or lower: nullopt).
std::optional<int> organizerHeight(int outerHeight);

// The selection a pass makes again, read from the ladder's selection state.
struct SelectionToRestore {
    int RungSel = 0;
    int InstrSel = 0;   // 0: the rung itself
    QString mnemonic;   // of the selected element; "END" is never selected again
    bool noOperand = false; // the instruction is drawn without operands
    int ParamSel = -1;  // selected operand line, -1 none
    bool UpperSel = false;
    bool LowerSel = false;
};
// The point the pass selects at, or nothing.
std::optional<QPointF> reselectPoint(const SelectionToRestore &sel, const ElemPosns &posns);

// A rung or element found by a search (Go To, the cross reference, the
// routine browser), selected as a click on it would select it. rung -1 is
// the routine's last rung; instr 0 the rung itself.
struct FoundSelection {
    int RungSel = 0;
    QPointF point;                // where the click lands on the picture
    std::optional<int> scrollTo;  // the ladder's new vertical scroll value, when it must move
};
// vScroll, vScrollMax: the vertical scroll bar now; visibleHeight: the
// height of the ladder area on screen.
FoundSelection foundSelection(const ElemPosns &posns, int rung, int instr, int vScroll, int vScrollMax,
                              int visibleHeight);

} // namespace varnholt
