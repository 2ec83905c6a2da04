/*
 * Passes scan-control requests on to the controller mode, the worlds menu, the force commands and
 * two optional callbacks. The four constructor arguments are kept by reference, so they must
 * outlive this object.
 */
#include "simulator/modeselector/scancontrollerparts.h"

#include "simulator/scan/controllermode.h"
#include "simulator/scan/savevalues.h"
#include "simulator/scan/scandriver.h"
#include "simulator/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "simulator/values/ioforces.h"

#include <utility>

namespace varnholt {

ScanControllerParts::ScanControllerParts(Simulator &sim, ControllerMode &mode, ScanDriver &driver,
                                         WorldsMenu &worlds)
    : m_sim(sim)
    , m_mode(mode)
    , m_driver(driver)
    , m_worlds(worlds)
{
}

bool ScanControllerParts::scanning() const
{
    // Either sign is enough: the driver's running state or the simulator's ScanningIsOn flag.
    return m_driver.running() || m_sim.ScanningIsOn;
}

void ScanControllerParts::goOffline()
{
    m_mode.goOffline();
}

void ScanControllerParts::goOnline()
{
    // With fewer than three entries the list is filled before the click on Online.
    if (m_mode.entries().size() < 3)
        m_mode.fillEntries(true);
    m_mode.click(ControllerMode::Online);
    m_mode.lostFocus();
}

void ScanControllerParts::RemoveIOForces()
{
    varnholt::RemoveIOForces(m_sim);
}

void ScanControllerParts::LoadIO()
{
    // An unset callback makes this a no-op.
    if (loadIO)
        loadIO();
}

void ScanControllerParts::RunWorld()
{
    m_worlds.RunWorld();
}

void ScanControllerParts::CloseWorlds()
{
    m_worlds.CloseWorlds();
}

void ScanControllerParts::ScanOuts()
{
    if (scanOuts)
        scanOuts();
}

platform::db::Status ScanControllerParts::writeRunValues()
{
    // The write-back of the run's end, now; a skip asked for that end is
    // left for it.
    const bool skip = std::exchange(m_sim.Lifecycle.SkipValueSave, false);
    const platform::db::Status written = SaveValuesToDB(m_sim, true);
    // Put back whatever status the save returned, so the request to skip still holds later.
    m_sim.Lifecycle.SkipValueSave = skip;
    return written;
}

} // namespace varnholt
