#pragma once
// A tag view as the main window docks it into its work area: the Monitor
// Tags view fv and the Edit Tags view et. The window sizes it to the holder,
// shows one and hides the other, closes its cell editors when the ladder
// comes back and refreshes it after the organizer's fill.

#include <QSize>
#include <QString>

class QWidget;

namespace varnholt {

class SearchableTagGrid;

class DockedTagView {
public:
    virtual ~DockedTagView() = default;
    virtual QWidget &view() = 0;
    // The height of its grid, and the grid's new size (width 0: the grid
    // keeps its width).
    virtual int gridHeight() const = 0;
    virtual void setGridSize(QSize size) = 0;
    // Closes the cell editors (a half-entered row goes with them).
    virtual void CloseAll() = 0;
    // Current cell (0, 0) and its click: the grid refilled for the scope shown.
    virtual void refresh() = 0;
    // What a switch between the two views carries over. A view that cannot
    // tell its rows (-1) never has its top row carried.
    virtual int rows() const { return -1; }
    virtual int topRow() const { return 0; }
    virtual void setTopRow(int) {}
    // The tag name of the current row (column 1), as the grid shows it.
    virtual QString currentTag() const { return {}; }
    // The tag path of the current row as the tag database stores it, what
    // an action on the row goes by.
    virtual QString currentTagPath() const { return currentTag().trimmed(); }
    // The Base Tag column of the current row (an alias row's I/O point).
    virtual QString currentBaseTag() const { return {}; }
    // The grid's click: selects the row of the tag in ClickedOnTag.
    virtual void clickTag() {}
    // The grid as the tag search sees it (null: not searchable).
    virtual SearchableTagGrid *searchGrid() { return nullptr; }
    // A key the current row's menu shows beside an entry ("Ctrl+X", "Del"):
    // the entry runs as if chosen, when it is enabled. True when the menu
    // shows the key.
    virtual bool runKey(const QString &) { return false; }
    // Whether the current row's menu shows the key beside an entry (enabled
    // or not): a key runKey takes.
    virtual bool showsKey(const QString &) { return false; }
};

} // namespace varnholt
