#pragma once
// What the parameters grid shows highlighted: a column, every row, one row
// being selected or a range of rows, and the colours of every cell that
// follow from it and from the row model. The window paints these colours;
// nothing is ever decided from a colour read back.

#include "simulator/aoi/properties/paramgrid.h"

namespace varnholt::aoi::props {

// Colours (red + 256 * green + 65536 * blue); 1 stands for black.
inline constexpr int kGrey = 160 + 256 * 160 + 65536 * 160;
inline constexpr int kLightGrey = 192 + 256 * 192 + 65536 * 192;
// The row markers' column once a highlight has been cleared.
inline constexpr int kDarkGrey = 129 + 256 * 129 + 65536 * 129;
inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kHighlight = 1;

struct CellLook {
    int back = kGrey;
    int fore = 1;
    [[nodiscard]] bool highlighted() const { return back == kHighlight; }
};

class GridHighlight {
public:
    bool SelectStarted = false;  // AnchorRow alone is highlighted
    bool DragRowChanged = false; // rows AnchorRow .. RangeEnd are highlighted
    bool ColHighlighted = false;
    int HighlightCol = 0;
    bool AllSelected = false;
    bool Selecting = false;     // a range selection drag is going on
    bool BlockSelected = false; // a finished block of rows is selected
    bool BlockDragging = false; // the selected block is being dragged (it moves nothing)
    // The press that began the range selection, or took it up again, is
    // still held: the pointer's moves over the grid extend the range,
    // whichever control took the press.
    bool RangeHeld = false;
    int AnchorRow = 0;
    int RangeEnd = 0;
    // A range extended by Shift: its new anchor's Name cell stands out.
    bool AnchorNameMarked = false;

    // What clearing a highlight repainted, kept until the next fill: the
    // header row's columns 0 to 6 in the body's grey after an all-rows
    // highlight, the row markers' column in its dark grey after any.
    bool HeaderRepainted = false;
    bool MarkersRepainted = false;

    [[nodiscard]] bool anyHighlight() const { return SelectStarted || DragRowChanged || ColHighlighted || AllSelected; }

    // Every highlight goes, repainted; true when there was one to remove.
    bool ClearParHighlight();
    // A tab switch: every highlight flag goes, and nothing is repainted.
    void forget();
    // A fill: the grid has its first colours again.
    void filled();
    // A left press on a column header (column > 0) or the corner cell (0).
    void pressHeader(int column);
    // A row selection begins on row (a press on its marker or overlay);
    // nothing while one runs or a block is selected.
    void BeginRowSelect(int row);
    // A left press on the marker of row: a new selection there (a block
    // selected elsewhere goes first); a press inside the selected block drags
    // it, which moves no row and keeps it selected. While a selection runs
    // that no press holds, a press on one of its rows takes it up again from
    // that row, and a press on any other row leaves it as it is.
    void BeginRowDrag(int row);
    // The held drag of a selection reaches row (the header counts as row 1).
    void dragTo(int row);
    // The drag ends on the grid: what is highlighted becomes the block; a
    // dragged block stays as it was.
    void drop();
    // A block drag ends anywhere (nothing accepts its drop).
    void endBlockDrag() { BlockDragging = false; }
    // The drag ends off the grid, where nothing takes a drop: a range
    // selection keeps running with what it reached, unheld, and a dragged
    // block stays selected.
    void releaseOffGrid();
    // Shift with a press on a marker while one row is selected: the range
    // from the anchor to row; row becomes the anchor, its Name cell light
    // grey.
    void extendTo(int row);

    // What the current-row usage overlays do when the grid scrolls, and
    // when a cell is entered. A scroll while an arrow key is held leaves
    // them to the cell entry that key causes; a member row leaves them as
    // they are on a scroll, and shows none on entry.
    enum class OverlayStep { Keep, HideAll, Place };
    [[nodiscard]] OverlayStep overlayOnScroll(bool arrowKeyHeld, int row, bool rowVisible, bool parameterRow) const;
    [[nodiscard]] OverlayStep overlayOnEnterCell(int row, bool parameterRow) const;

    [[nodiscard]] bool rowHighlighted(int row) const;
    [[nodiscard]] CellLook look(const ParamGrid &grid, int row, int column) const;
};

} // namespace varnholt::aoi::props
