#pragma once
// The I/O rack panel joined to the world commands and the scan: the world
// commands show and hide its window, its close box hides it and clears I/O
// Rack's check mark (world 1 stays selected), and the scan's input exchange and last pass go to the
// panel (which decides by its visibility). Its project side joins the
// lifecycle, the mode selector and the forces.

#include "simulator/state/forcestate.h"

#include <functional>

namespace platform {
class FormRegistry;
}

namespace varnholt {

class ControllerMode;
class IOPanel;
class IOPanelHost;
class PanelProject;
class ScanLifecycleController;
class ScanDriver;
class Simulator;
class WorldsMenu;

void connectIOPanelToWorlds(IOPanelHost &host, WorldsMenu &worlds);
void connectIOPanelToScan(IOPanel &panel, ScanDriver &driver, Simulator &sim);

// What the force commands and the opening of a routine ask of the panel:
// its visibility, the push of its inputs, the repaint of its outputs.
class IOPanelForceViews : public ForceViewHooks {
public:
    IOPanelForceViews(IOPanelHost &host, PanelProject &project) : m_host(host), m_project(project) {}
    bool ioPanelVisible() const override;
    void ioPanelGoOnline() override;
    void ioPanelScanOuts() override;

private:
    IOPanelHost &m_host;
    PanelProject &m_project;
};

// What the main window shows over its work area that its window registry
// does not hold: the Monitor Tags or Edit Tags view, the cross reference
// pane.
struct WorkAreaViews {
    std::function<bool()> tagViewShown;
    std::function<bool()> crossRefLoaded;
};

// What the panel's activation asks, answered from the window registry
// (which never creates a window: one not built yet counts as hidden), the
// work area and the ladder view.
struct PanelActivationViews;
PanelActivationViews panelActivationViews(platform::FormRegistry &forms, Simulator &sim, WorkAreaViews area);

// The panel's state file loaded on every project open (the lifecycle's
// LoadIO; the defaults it writes for a project without one, or why it could
// not, told in the status line) and saved after each use of the I/O Worlds menu with a named
// project, a failure told to the student (Save and Save As go through the
// File commands' PanelFile, PanelFileSaver); its
// outputs repainted at every project reset; its inputs pushed before a run
// goes Online and before a single pass; the window's activation.
void connectIOPanelToProject(PanelProject &project, IOPanelHost &host, ScanLifecycleController &controller,
                             WorldsMenu &worlds, ControllerMode &mode);

} // namespace varnholt
