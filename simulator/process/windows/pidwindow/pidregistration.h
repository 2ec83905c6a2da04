#pragma once
// The PID Setup windows as the program registers them: one window per PID
// number, opened by the ladder's double click on a PID box's setup line
// (the PidSetup opener: row the PID number, name the control block
// operand), closed with the project's windows.

namespace varnholt {

struct FeatureContext;

void registerPidWindows(FeatureContext &context);

} // namespace varnholt
