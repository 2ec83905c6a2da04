#pragma once
// A contact, coil or box whose operand names no tag of the program being
// run, or is not entered yet ("?"): the scan reads such an operand as 0 and
// writes it nowhere, so the rung looks dead. Going Online says which rung
// and which name, so the student makes the tag (or enters the operand)
// instead of wondering why the output never comes on.

#include <QString>

#include <optional>

namespace varnholt {

class Simulator;
struct ScanProgram;

// The first operand (rung order, routine order) of program's own routines
// that is not entered yet or names no tag of the program's scope or the
// controller's: a
// contact's or coil's, or a box's written as a tag (not a number or an
// expression); told as the status line shows it; nothing when all do or
// the tag database is not open. Jump labels, subroutine names, the boxes
// with expressions or object names, Add-On Instruction calls and their
// logic (whose names are its parameters) are not looked at.
[[nodiscard]] std::optional<QString> undeclaredOperandNotice(Simulator &sim, const ScanProgram &program);

} // namespace varnholt
