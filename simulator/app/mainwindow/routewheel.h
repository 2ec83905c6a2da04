#pragma once
// Where a wheel turn over a hooked window goes: the organizer's scroll bar
// when the cursor is over the organizer (whatever of the main window covers
// it; a turn over another window, such as a dialog lying over the organizer,
// is that window's), else the Edit Tags grid, else the Monitor Tags grid,
// else the first control under the
// cursor in the hooked window that can scroll (a tree without the window's
// own bar scrolls its rows). The main window installs it
// with platform::setWheelHandler.

#include "platform/forms/wheelhook.h"

class QScrollBar;
class QWidget;

namespace platform {
class FlexGrid;
}

namespace varnholt {

// The panes that exist; any may be missing (nullptr).
struct WheelPanes {
    QWidget *organizer = nullptr;
    QScrollBar *organizerScroll = nullptr;
    // The hooked window whose own scroll bar is not found by its name (the
    // main window, where "VScroll1" also names the organizer's), and that bar.
    QWidget *form = nullptr;
    QScrollBar *formScroll = nullptr;
    QWidget *editTags = nullptr;
    platform::FlexGrid *editTagsGrid = nullptr;
    QWidget *monitorTags = nullptr;
    platform::FlexGrid *monitorTagsGrid = nullptr;
};

// True when the screen point lies in the widget's rectangle, edges included.
bool CursorInWindow(const QWidget &window, int x, int y);

// Ten units a turn: towards the user (delta 0 or less) down, else up, within the range.
void ScrollBarStep(QScrollBar &bar, int delta);

// A list's own bar: the desktop's wheel lines a notch (delta 120), up for a
// positive delta, within the range.
void ScrollRows(QScrollBar &bar, int delta);

void RouteWheel(const platform::WheelMessage &message, const WheelPanes &panes);

} // namespace varnholt
