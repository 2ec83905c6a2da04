#pragma once
// Where the element browser's two windows open, as pure functions of pixel
// positions so every case can be checked without a screen.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace varnholt {

// What the Add Ladder Element dialog's placement reads of the main window,
// in pixels: the top of the ladder pane picLadHold in the window's client
// area (under the menu bar) and the heights of a caption bar and of a menu
// bar.
struct AddLadderElementPlace {
    int ladHoldTop = 0;
    int captionHeight = 0;
    int menuHeight = 0;
};

// The Add Ladder Element dialog (its outer size is dialog) opens with its
// left edge kAddLadderElementLeft from the screen's left and its top at the
// ladder pane's top plus a caption, a menu bar and kAddLadderElementDrop
// from the screen's top, wherever the main window stands; then it is moved
// back inside screen, the available area of the screen that shows the main
// window (right and bottom edges first, so a dialog larger than the screen
// keeps its top-left corner visible).
inline constexpr int kAddLadderElementLeft = 447; // 6700 twips
inline constexpr int kAddLadderElementDrop = 120;
QPoint placeAddLadderElement(const AddLadderElementPlace &where, const QSize &dialog, const QRect &screen);

// What the main window knows when it places the pop-up under the entry box,
// all in pixels.
struct PopupPlacementInput {
    // The selected element as the ladder view recorded it: left x, top y and
    // height, in the coordinates of the ladder picture.
    int X0 = 0;
    int Y0 = 0;
    int D = 0;
    // The ladder holder picLadHold in the main window's client area.
    int ladHoldLeft = 0;
    int ladHoldTop = 0;
    // The scroll bars: positions, the top of the horizontal one and the width
    // of the vertical one.
    int hScrollValue = 0;
    int vScrollValue = 0;
    int hScrollTop = 0;
    int vScrollWidth = 0;
    // The main window: its outer top-left on the screen, width, frame width,
    // whether it is maximised, and the screen's width.
    QPoint windowTopLeft;
    int windowWidth = 0;
    int frameWidth = 0;
    bool maximised = false;
    int screenWidth = 0;
    // System metrics: the heights of a caption bar and of a menu bar.
    int captionHeight = 0;
    int menuHeight = 0;
    QSize popup; // the pop-up's width and height
};

// The pop-up's top-left on the screen: under the element, its right edge no
// further than the main window's inner width less the vertical scroll bar,
// and above the element when it would reach past the top of the horizontal
// scroll bar.
QPoint placeAddLadderElementPopup(const PopupPlacementInput &in);

} // namespace varnholt
