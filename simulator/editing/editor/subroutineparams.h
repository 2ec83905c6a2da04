#pragma once
// Adding and removing the parameters of JSR, SBR and RET on the selected
// box: each command is one edit (undo snapshot, element text, stored rung
// text and the changed mark together) that leaves the line it names
// highlighted through sim.LadderLine.ParamSel.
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
