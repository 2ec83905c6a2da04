#pragma once
// The Add-On Instruction Definition window as the program registers it:
// the organizer's Open, Properties and double-click on an instruction or
// one of its routines, New Add-On Instruction's "open definition" and the
// tag views' Edit "<type>" Definition open it (the AOIDefinition opener:
// row the instruction's AOIDefns row when known, else name the
// instruction, or scope the program of one of its routines). What the
// window then asks of the main window goes through FeatureWindow.

namespace varnholt {

struct FeatureContext;

void registerAOIDefinitionWindow(FeatureContext &context);

} // namespace varnholt
