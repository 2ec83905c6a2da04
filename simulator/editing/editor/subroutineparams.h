#pragma once
// Adding and removing the parameters of JSR, SBR and RET on the selected
// box: each command changes the element text, the stored rung text and the
// changed mark together, takes no undo step of its own (the snapshot of the
// edit before stays), and leaves the line it names selected
// (sim.LadderLine.ParamSel) and shown selected on the redrawn ladder.
//
// Refused, with nothing changed and the reason given back: while the scan
// runs, without a selected element, on the rung comment, on any other
// instruction, on a JSR whose count is not a whole number, on a rung without
// a record, and (removal) without a valid line or on a JSR's routine line.

#include <QString>

namespace varnholt {
class Simulator;
}

namespace varnholt::editor {

// changed: the call was rewritten. Otherwise refusal says why, for the status
// line; it is empty only where the edit itself already told the student.
struct ParamEdit {
    bool changed = false;
    QString refusal;
};

[[nodiscard]] ParamEdit AddJSRInputPar(Simulator &sim);
[[nodiscard]] ParamEdit AddJSROutputPar(Simulator &sim);
[[nodiscard]] ParamEdit JSRRemovePar(Simulator &sim);

} // namespace varnholt::editor
