#pragma once
// The end of every organizer fill: unless the fill belongs to a start-up
// open or to New (which settle the panel and the world themselves), the
// project's I/O panel file is read again and its world is started anew.

namespace varnholt {

class ControllerParts;
class Simulator;

// Reads the panel file; unless the I/O rack panel was and stays the world,
// closes the running world, reads the file again and starts the saved world.
// Ends the fill (EndFill).
void ReloadPanelAndWorld(Simulator &sim, ControllerParts &controller);

// Clears the marks that a fill is for a start-up open or for New.
void EndFill(Simulator &sim);

} // namespace varnholt
