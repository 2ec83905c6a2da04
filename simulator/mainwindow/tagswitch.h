#pragma once
// Logic > Monitor Tags and Edit Tags without the window: the view switched
// to keeps the tag the student had selected and, when both grids hold the
// same tags, the same rows in view.

#include <QString>

namespace varnholt {

class Simulator;

// A tag view's grid as the switch sees it.
class TagGridFace {
public:
    virtual ~TagGridFace() = default;
    // The tag name of the current row (column 1); empty: none.
    virtual QString currentTag() const = 0;
    virtual int rows() const = 0;
    virtual int topRow() const = 0;
    virtual void setTopRow(int row) = 0;
    // Current cell (0, 0) and its click: the grid refilled for the scope.
    virtual void rebuild() = 0;
    // The grid's click: selects the row of the tag in ClickedOnTag.
    virtual void click() = 0;
    // Closes the cell editors.
    virtual void closeAll() = 0;
};

class TagSwitchHost {
public:
    virtual ~TagSwitchHost() = default;
    // Null when that view does not exist yet.
    virtual TagGridFace *monitorGrid() = 0;
    virtual TagGridFace *editGrid() = 0;
    // ETVisible / FVVisible and the work area laid out for that view.
    virtual void layOutFor(bool edit) = 0;
    // The view shown in front, the other hidden.
    virtual void present(bool edit) = 0;
    // The I/O map and the I/O panel brought back above the tag view.
    virtual void raiseOverlays() = 0;
    // The organizer's own follow-up of the switch.
    virtual void organizerFollows(bool edit) = 0;
};

// Switches to the Edit Tags view (edit) or the Monitor Tags view.
void switchTagView(Simulator &sim, TagSwitchHost &host, bool edit);

} // namespace varnholt
