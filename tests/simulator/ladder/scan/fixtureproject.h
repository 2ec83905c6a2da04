#pragma once
// A small project as the project reader leaves it: the task, the program
// table with its rung texts, the tags in memory, and the ladder grid loaded.
// A lamp follows a push button through a seal-in rung and a timer.

#include "simulator/state/simulator.h"

namespace varnholt::testing {

void loadFixtureProject(Simulator &sim);

} // namespace varnholt::testing
