#include "simulator/files/lifecycle/scanlifecyclecontroller.h"

#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/savevalues.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/ioforces.h"

#include <utility>

namespace varnholt {

ScanLifecycleController::ScanLifecycleController(Simulator &sim, ControllerMode &mode, ScanDriver &driver,
                                         WorldsMenu &worlds)
    : m_sim(sim)
    , m_mode(mode)
    , m_driver(driver)
    , m_worlds(worlds)
{
}

bool ScanLifecycleController::scanning() const
{
    return m_driver.running() || m_sim.ScanningIsOn;
}

void ScanLifecycleController::goOffline()
{
    m_mode.goOffline();
}

void ScanLifecycleController::leaveStepMode()
{
    if (m_mode.selected() != ControllerMode::Offline)
        m_mode.goOffline();
}

void ScanLifecycleController::goOnline()
{
    if (m_mode.entries().size() < 3)
        m_mode.fillEntries(true);
    m_mode.click(ControllerMode::Online);
    m_mode.lostFocus();
}

void ScanLifecycleController::RemoveIOForces()
{
    varnholt::RemoveIOForces(m_sim);
}

void ScanLifecycleController::LoadIO()
{
    if (loadIO)
        loadIO();
}

void ScanLifecycleController::RunWorld()
{
    m_worlds.RunWorld();
}

void ScanLifecycleController::CloseWorlds()
{
    m_worlds.CloseWorlds();
}

void ScanLifecycleController::ScanOuts()
{
    if (scanOuts)
        scanOuts();
}

platform::db::Status ScanLifecycleController::writeRunValues()
{
    // The write-back of the run's end, now; a skip asked for that end is
    // left for it.
    const bool skip = std::exchange(m_sim.Lifecycle.SkipValueSave, false);
    const platform::db::Status written = SaveValuesToDB(m_sim, true);
    m_sim.Lifecycle.SkipValueSave = skip;
    return written;
}

} // namespace varnholt
