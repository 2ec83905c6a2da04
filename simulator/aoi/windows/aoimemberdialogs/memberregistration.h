#pragma once
// The member dialogs as the program registers them: the organizer's New
// Local Tag and New Parameter on an instruction's "Parameters and Local
// Tags" open New Parameter or Local Tag (the NewInstructionMember opener:
// name the instruction, row the usage preselected, kNewLocalTagUsage or
// kNewParameterUsage), whose store shows the instruction's views again.

namespace varnholt {

struct FeatureContext;

void registerAOIMemberDialogs(FeatureContext &context);

} // namespace varnholt
