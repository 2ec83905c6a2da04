#include "simulator/mainwindow/organizerfill.h"

#include "simulator/lifecycle/lifecycleparts.h"
#include "simulator/state/simulator.h"

namespace varnholt {

void ReloadPanelAndWorld(Simulator &sim, ControllerParts &controller)
{
    if (!sim.Lifecycle.JustStarted && !sim.Lifecycle.Skip4FileNew) {
        const int before = sim.Scan.CurrentWorld;
        controller.LoadIO();
        // The rack panel staying the world needs no restart; a 3-D world is
        // restarted so that it meets the project's outputs from the start.
        if (!(sim.Scan.CurrentWorld == 1 && before == 1)) {
            controller.CloseWorlds();
            controller.LoadIO();
            controller.RunWorld();
        }
    }
    EndFill(sim);
}

void EndFill(Simulator &sim)
{
    sim.Lifecycle.Skip4FileNew = false;
    sim.Lifecycle.JustStarted = false;
}

} // namespace varnholt
