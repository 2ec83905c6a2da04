#include "simulator/app/mainwindow/organizerfill.h"

#include "simulator/state/simulator.h"

namespace varnholt {

void EndFill(Simulator &sim)
{
    sim.Lifecycle.Skip4FileNew = false;
    sim.Lifecycle.JustStarted = false;
}

} // namespace varnholt
