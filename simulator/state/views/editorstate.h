#pragma once
// The ladder selection beyond the selected rung and element (those are
// LadderState::RungSel and InstrSel): the box line, the operand under the
// last click and what a drag or the menu commands take from it. The marks
// that show the selection on the picture are LadderViewState::Marks.

#include <QString>

namespace varnholt {

struct LadderLineSelection {
    // The selected line of the selected box: -1 none, 0 the title, n operand line n.
    int ParamSel = -1;
    // Operand text under the click (for a box: its root name after a press)
    // and the whole operand text the menu commands read.
    QString ClickedOnName;
    QString ClickedOnName2;
    // The selected box line: its slot key, its text and its y; reset at
    // every selection so a drag never carries an older box's line.
    QString ParamSelSlot;
    QString ParamSelText;
    int ParamSelY = 0;
    // The last click that hit a box (the double click reads it).
    double ClickX = 0;
    double ClickY = 0;
    // The last press, in whole pixels (the drag timers read it).
    int DownX = 0;
    int DownY = 0;
};

} // namespace varnholt
