#pragma once
// The end of every organizer fill. The I/O panel file is not read here:
// opening a project and New Controller read it once, and a refill after a
// structural change keeps what the student set on the panel.

namespace varnholt {

class Simulator;

// Clears the marks that a fill is for a start-up open or for New.
void EndFill(Simulator &sim);

} // namespace varnholt
