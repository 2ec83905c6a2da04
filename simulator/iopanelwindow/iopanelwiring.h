#pragma once
// The I/O rack panel joined to the world commands and the scan: the world
// commands show and hide its window, its close box switches I/O Rack off as
// the menu item does, and the scan's input exchange and last pass go to the
// panel (which decides by its visibility).

namespace varnholt {

class IOPanel;
class IOPanelHost;
class ScanDriver;
class Simulator;
class WorldsMenu;

void connectIOPanelToWorlds(IOPanelHost &host, WorldsMenu &worlds);
void connectIOPanelToScan(IOPanel &panel, ScanDriver &driver, Simulator &sim);

} // namespace varnholt
