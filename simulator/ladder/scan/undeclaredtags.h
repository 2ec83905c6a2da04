#pragma once
// A contact or coil whose operand names no tag of the program being run:
// the scan reads such a bit as 0 and writes it nowhere, so the rung looks
// dead. Going Online says which rung and which name, so the student makes
// the tag instead of wondering why the output never comes on.

#include <QString>

#include <optional>

namespace varnholt {

class Simulator;
struct ScanProgram;

// The first contact or coil (rung order, routine order) of program's own
// routines whose operand names no tag of the program's scope or the
// controller's, told as the status line shows it; nothing when all do or
// the tag database is not open. Jump labels and Add-On Instruction logic
// (whose names are its parameters) are not looked at.
[[nodiscard]] std::optional<QString> undeclaredOperandNotice(Simulator &sim, const ScanProgram &program);

} // namespace varnholt
