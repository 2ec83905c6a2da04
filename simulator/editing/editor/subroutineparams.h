#pragma once
// Adding and removing the parameters of JSR, SBR and RET on the selected
// box: each command changes the element text, the stored rung text and the
// changed mark together, takes no undo step of its own (the snapshot of the
// edit before stays), and leaves the line it names selected
// (sim.LadderLine.ParamSel) and shown selected on the redrawn ladder.
//
// Refused, with nothing changed: while the scan runs, without a selected
// element, on the rung comment, on any other instruction, on a JSR whose
// count is not a whole number, on a rung without a record, and (removal)
// without a valid line or on a JSR's routine line.

namespace varnholt {
class Simulator;
}

namespace varnholt::editor {

bool AddJSRInputPar(Simulator &sim);
bool AddJSROutputPar(Simulator &sim);
bool JSRRemovePar(Simulator &sim);

} // namespace varnholt::editor
