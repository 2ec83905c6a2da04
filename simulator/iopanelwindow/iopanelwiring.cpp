#include "simulator/iopanelwindow/iopanelwiring.h"

#include "simulator/iopanelwindow/iopanelwindow.h"
#include "simulator/scan/scandriver.h"
#include "simulator/scan/worldio.h"
#include "simulator/scan/worlds.h"

namespace varnholt {

void connectIOPanelToWorlds(IOPanelHost &host, WorldsMenu &worlds)
{
    worlds.showIOPanel = [&host](bool on) { host.showIOPanel(on); };
    // The close box must not leave world 1 selected behind a hidden panel
    // (VarnholtZZ 2, saved with the project): it does what the checked
    // I/O Rack item does when chosen.
    host.closeBox = [&host, &worlds] {
        const WorldInfo *rack = worldOfNumber(1);
        if (rack && worlds.checks()[std::size_t(rack->menuItem)])
            worlds.mnuIOClick(rack->menuItem);
        else
            host.showIOPanel(false);
    };
}

void connectIOPanelToScan(IOPanel &panel, ScanDriver &driver, Simulator &sim)
{
    driver.exchangeInputs = [&panel, &sim] { panel.exchangeInputs([&sim] { ReadWorldInputs(sim); }); };
    driver.afterLastPass = [&panel] { panel.afterLastPass(); };
}

} // namespace varnholt
