#pragma once
// The live values of one box while the scan runs: the value lines of its tag
// operands, the number lines the instruction wrote, a "?" of an Add-On
// Instruction parameter never entered, force marks and the status output
// bands, painted in place on the ladder picture without a redraw.

#include "simulator/state/views/ladderviewstate.h"

#include <QString>

#include <array>
#include <optional>

namespace platform {
class Surface;
}

namespace varnholt::ladder {

class RenderValues;

// Where the executed box stands and what the view shows.
struct BoxRefreshPlace {
    int scanProg = 0;
    int scanRout = 0;
    int scanRung = 0;
    int scanElem = 0;
    int openProg = 0; // the program and routine on view
    int openRout = 0;
    // The data-context selector (an Add-On Instruction routine on view):
    // shown, and its selected entry's text.
    bool contextShown = false;
    QString contextText;
    // The instance whose routine runs (the top of the call stack), if any.
    std::optional<QString> scanInstance;
    bool aoiCall = false;   // the mnemonic is an Add-On Instruction's
    bool udtName = false;   // the mnemonic names a user-defined data type
    // The status outputs the instruction set: lit, unlit, or untouched.
    std::array<std::optional<bool>, 3> balls{};
};

// The instance the data-context entry shows: "A1 (MainProgram)" gives "A1";
// an entry without "(" gives the empty text.
QString shownInstance(const QString &contextText);

// Paints the current instruction's box (state.Current, split in the scan
// form) at its recorded position; updates its HoldPVal entries. Nothing is
// painted when the scanned routine is not the one on view.
void RefreshBoxValues(platform::Surface &surface, LadderViewState &state, const RenderValues &values,
                      const BoxRefreshPlace &place);

} // namespace varnholt::ladder
