#pragma once
// What the windows keep, apart from the project: the ladder view's picture
// (current instruction, element positions, drawing width, selection marks),
// the ladder selection's box line and clicked names, and the search texts of
// the find dialogs and the toolbar. Simulator owns one of these and hands out
// its parts as Simulator::LadderView, Simulator::LadderLine and
// Simulator::Search; simulator.h only declares their types, so code that
// does not include these headers cannot use them.
//
// Only the libraries that draw a window or model one include the headers of
// this folder (scripts/check-includes.py holds the list): the project's
// logic (tags, values, ladder model, scan, project files ...) gets what it
// needs of a window through its hooks, never from this state.

#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/state/views/searchview.h"

namespace varnholt {

struct WindowState {
    LadderViewState LadderView;
    LadderLineSelection LadderLine;
    SearchState Search;
};

} // namespace varnholt
