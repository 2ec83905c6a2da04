#pragma once
// A tag grid as Find Next and Replace in tags see it: the Edit Tags and
// Monitor Tags grids and the Add-On Instruction views' grids implement it
// over their own grid and overlay box (the search logic is tagsearch.h).

#include <QString>

namespace varnholt {

enum class TagGridKind { EditTags, MonitorTags, AOIMonitor, AOIEdit };

enum class ReplaceOutcome { Accepted, Refused };

// A tag grid with its overlay box: header row 0, data rows 1 to rows()-1.
class SearchableTagGrid {
public:
    virtual ~SearchableTagGrid() = default;
    virtual TagGridKind kind() const = 0;
    virtual int rows() const = 0;
    virtual QString cell(int row, int col) const = 0;
    virtual void setCell(int row, int col, const QString &text) = 0;
    virtual int row() const = 0;
    virtual int col() const = 0;
    virtual void setCurrent(int row, int col) = 0;
    // Scrolls so that row is the first visible row when it is not in view.
    virtual void scrollTo(int row) = 0;
    virtual bool overlayShown() const = 0;
    virtual void hideOverlay() = 0;
    // Lays the overlay over the current cell and returns the text it shows
    // (which may differ from the cell: a trimmed name, CR LF line ends).
    virtual QString Showtxt() = 0;
    virtual void selectInOverlay(int start, int length) = 0;
    // The overlay is white: the cell may be changed.
    virtual bool mayBeChanged() const = 0;
    // Applies the current cell's text to the tag as the view's own editing
    // would; a refusal has told the student why and stored nothing.
    virtual ReplaceOutcome ReplaceWith() = 0;
    virtual void setRedraw(bool on) = 0;
};

} // namespace varnholt
