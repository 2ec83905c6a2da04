#pragma once
// The Module Properties windows of the I/O configuration's slots as the
// program registers them: opened by the organizer's module nodes and the
// ladder's operand menu (the ModuleProperties opener: name the window's
// form, row the slot); their status follows the scan's start and stop; their
// world data buttons open the world's analysis by kind (WorldDataAnalysis).

namespace varnholt {

struct FeatureContext;

void registerModuleWindows(FeatureContext &context);

} // namespace varnholt
