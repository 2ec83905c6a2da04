#pragma once
// The lifecycle's controller, answered by the scan area: the mode selector
// and its run, the forces and the worlds. The I/O panel's steps are hooks
// the panel's wiring fills (connectIOPanelToProject).

#include "simulator/files/lifecycle/lifecycleservices.h"

#include <functional>

namespace varnholt {

class ControllerMode;
class ScanDriver;
class Simulator;
class WorldsMenu;

class ScanLifecycleController : public LifecycleController {
public:
    ScanLifecycleController(Simulator &sim, ControllerMode &mode, ScanDriver &driver, WorldsMenu &worlds);

    bool scanning() const override;
    void goOffline() override;
    void leaveStepMode() override;
    void goOnline() override;
    void RemoveIOForces() override;
    void LoadIO() override;
    void RunWorld() override;
    void CloseWorlds() override;
    void ScanOuts() override;
    platform::db::Status writeRunValues() override;

    std::function<void()> loadIO;
    std::function<void()> scanOuts;

private:
    Simulator &m_sim;
    ControllerMode &m_mode;
    ScanDriver &m_driver;
    WorldsMenu &m_worlds;
};

} // namespace varnholt
