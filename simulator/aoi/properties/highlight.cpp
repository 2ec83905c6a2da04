/*
 * Turns presses, drags and releases on the parameters grid into a few flags and two row numbers,
 * from which each cell's colours are worked out on demand. A press starts a one-row selection,
 * dragging widens it to a range, and a drop turns it into a block that a later press can pick up
 * or replace. SelectStarted and DragRowChanged choose how AnchorRow and RangeEnd are read, so the
 * handlers that set one clear the other or start from cleared flags. The two repaint flags outlive
 * a clearing and go only with a fill.
 */
#include "simulator/aoi/properties/highlight.h"

#include <algorithm>

namespace varnholt::aoi::props {

bool GridHighlight::ClearParHighlight()
{
    // Taken before forget() wipes the flags that it and the header test depend on.
    const bool had = anyHighlight();
    if (AllSelected)
        HeaderRepainted = true;
    if (had)
        MarkersRepainted = true;
    forget();
    return had;
}

void GridHighlight::filled()
{
    forget();
    HeaderRepainted = MarkersRepainted = false;
}

void GridHighlight::forget()
{
    // HighlightCol, AnchorRow and RangeEnd keep their old numbers; they mean nothing until a flag
    // is set again.
    Selecting = false;
    BlockSelected = false;
    BlockDragging = false;
    RangeHeld = false;
    SelectStarted = false;
    DragRowChanged = false;
    ColHighlighted = false;
    AllSelected = false;
    AnchorNameMarked = false;
}

void GridHighlight::pressHeader(int column)
{
    ClearParHighlight();
    if (column > 0) {
        ColHighlighted = true;
        HighlightCol = column;
    } else {
        AllSelected = true;
    }
}

void GridHighlight::BeginRowSelect(int row)
{
    if (Selecting || BlockSelected)
        return;
    ClearParHighlight();
    Selecting = true;
    SelectStarted = true;
    RangeHeld = true;
    AnchorRow = row;
    RangeEnd = row;
}

void GridHighlight::BeginRowDrag(int row)
{
    // With rows 3 to 5 selected, a press on 8 clears the block and falls through to a new
    // selection at 8, while a press on 4 reaches the last branch and drags the block.
    if (BlockSelected && !Selecting && !rowHighlighted(row))
        ClearParHighlight();
    if (!Selecting && !BlockSelected) {
        BeginRowSelect(row);
        return;
    }
    if (Selecting && !RangeHeld) {
        // The selection a release off the grid left running: its drag goes
        // on from the pressed row, which alone stands highlighted until the
        // pointer reaches another row.
        if (!rowHighlighted(row))
            return;
        RangeHeld = true;
        SelectStarted = false;
        DragRowChanged = true;
        AnchorRow = row;
        RangeEnd = row;
        return;
    }
    if (BlockSelected && !Selecting && rowHighlighted(row)) {
        BlockDragging = true;
        DragRowChanged = true;
        SelectStarted = false;
    }
}

void GridHighlight::dragTo(int row)
{
    if (!Selecting || !RangeHeld)
        return;
    row = std::max(row, 1);
    if (row == AnchorRow && !DragRowChanged)
        return;
    // Moving back onto the anchor keeps the range last reached.
    if (row == AnchorRow)
        return;
    // With anchor 5, reaching 8 lights 5 to 8, and going on to 3 lights 3 to 5.
    SelectStarted = false;
    DragRowChanged = true;
    RangeEnd = row;
}

void GridHighlight::drop()
{
    if (!Selecting)
        return;
    Selecting = false;
    RangeHeld = false;
    BlockSelected = true;
}

void GridHighlight::releaseOffGrid()
{
    // Selecting stays set, which is how BeginRowDrag later recognises a selection to take up
    // again.
    RangeHeld = false;
    BlockDragging = false;
}

void GridHighlight::extendTo(int row)
{
    if (!SelectStarted)
        return;
    SelectStarted = false;
    Selecting = false;
    DragRowChanged = true;
    BlockSelected = true;
    // The old anchor must be saved before it is overwritten: row 3 selected and 7 pressed gives
    // anchor 7, end 3.
    RangeEnd = AnchorRow;
    AnchorRow = row;
    AnchorNameMarked = true;
}

GridHighlight::OverlayStep GridHighlight::overlayOnScroll(bool arrowKeyHeld, int row, bool rowVisible,
                                                          bool parameterRow) const
{
    if (arrowKeyHeld)
        return OverlayStep::Keep;
    if (!rowVisible || DragRowChanged || SelectStarted)
        return OverlayStep::HideAll;
    return row != 0 && parameterRow ? OverlayStep::Place : OverlayStep::Keep;
}

GridHighlight::OverlayStep GridHighlight::overlayOnEnterCell(int row, bool parameterRow) const
{
    if (row == 0)
        return OverlayStep::HideAll;
    if (DragRowChanged || SelectStarted || !parameterRow)
        return OverlayStep::Keep;
    return OverlayStep::Place;
}

bool GridHighlight::rowHighlighted(int row) const
{
    if (row < 1)
        return AllSelected;
    if (AllSelected)
        return true;
    if (SelectStarted)
        return row == AnchorRow;
    // The range may run upwards from the anchor, hence min and max.
    if (DragRowChanged)
        return row >= std::min(AnchorRow, RangeEnd) && row <= std::max(AnchorRow, RangeEnd);
    return false;
}

CellLook GridHighlight::look(const ParamGrid &grid, int row, int column) const
{
    CellLook normal;
    if (row == 0) {
        normal.back = HeaderRepainted && column <= col::Description ? kGrey : kLightGrey;
    } else if (column == col::Marker) {
        normal.back = MarkersRepainted ? kDarkGrey : kLightGrey;
    } else if (column == col::Value && grid.validRow(row) && grid.row(row).editable) {
        normal.back = kWhite;
    }
    const CellLook lit{kHighlight, kWhite};
    if (column > col::Description)
        return normal;
    if (ColHighlighted && row >= 1 && column == HighlightCol)
        return lit;
    // Tested before the header row returns, so the header lights up too.
    if (AllSelected)
        return lit;
    if (row < 1)
        return normal;
    if (SelectStarted && row == AnchorRow)
        return column == col::Name ? CellLook{kGrey, 1} : lit;
    if (DragRowChanged && rowHighlighted(row)) {
        if (AnchorNameMarked && row == AnchorRow && column == col::Name)
            return CellLook{kLightGrey, 1};
        return lit;
    }
    return normal;
}

} // namespace varnholt::aoi::props
