#pragma once
// The simulator program's parts, joined as the program runs them: the state
// and its owner, the main window, the controller (scan driver, mode selector,
// worlds), the project lifecycle and the windows that hang on them. main()
// makes one and runs start-up; the course's screenshot tool makes one on an
// offscreen display the same way, so the windows it shows a student are the
// program's own.
//
//   varnholt::SimulatorProgram program;
//   if (!program.startUp(commandLine)) return 1;   // a fatal start-up
//   program.window().show();                       // start-up shows it
//
// Nothing is global: every part lives as long as the object, and they are
// made and ended in the order the program needs.

#include <QString>

#include <memory>

namespace varnholt {

class Simulator;
class frmVarnholt;
class ControllerMode;
class ProjectLifecycle;
class WorldsMenu;

class SimulatorProgram {
public:
    SimulatorProgram();
    ~SimulatorProgram();
    SimulatorProgram(const SimulatorProgram &) = delete;
    SimulatorProgram &operator=(const SimulatorProgram &) = delete;

    // Start-up with the command line (a project to open and run, or empty)
    // and the data folders of the process's environment. False when the
    // start was fatal (no working folder): the program ends.
    [[nodiscard]] bool startUp(const QString &commandLine);

    Simulator &sim();
    frmVarnholt &window();
    ControllerMode &mode();
    ProjectLifecycle &lifecycle();
    WorldsMenu &worlds();

private:
    struct Objects;
    std::unique_ptr<Objects> m;
};

} // namespace varnholt
