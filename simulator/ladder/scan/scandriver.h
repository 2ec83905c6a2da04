#pragma once
// Runs the scan engine on the window thread at the controller's pace: one
// rung, then 10 ms later the next, from a single-shot tick timer, so the
// window stays responsive without a nested event loop. Under a virtual clock
// (tests) the pace runs on virtual time.
//
// A box or modal window that is open when a rung falls due holds the scan
// until it closes; one opened by the scan itself (a major fault) holds it
// anyway, as the next rung is timed only after the box returns.

#include "platform/clock/ticktimer.h"
#include "platform/clock/wait.h"
#include "simulator/ladder/scan/scanengine.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace varnholt {

class ScanDriver {
public:
    static constexpr int kRungPaceMs = 10;

    ScanDriver(Simulator &sim, const InstructionTable &table);
    ~ScanDriver();
    ScanDriver(const ScanDriver &) = delete;
    ScanDriver &operator=(const ScanDriver &) = delete;

    // Starts a run of program at startRout; sets ScanningIsOn. Ignored while
    // a run is in progress (false). A program with nothing to run is refused
    // with a message box (false, ScanningIsOn cleared). firstPass as
    // ScanEngine::start has it.
    bool start(ScanProgram program, int startRout, bool firstPass = true);
    // A run is in progress (scanning, or leaving: the last wait and the write-back).
    bool running() const { return m_state != State::Idle; }

    // Runs action once the run in progress has stopped and written its
    // values back, or at once when none runs. The caller switches the mode
    // to Offline to stop it; skipValueSave makes the run write nothing back
    // (the project is about to be replaced or closed).
    void whenStopped(std::function<void()> action, bool skipValueSave);

    ScanEngine &engine() { return m_engine; }
    // The hooks every run of the driver installs in its engine: each passes
    // the engine's report on to the driver's function of the same name
    // below, when one is set.
    ScanEngine::Hooks engineHooks();

    // Input exchange at each segment start (ReadWorldInputs unless replaced)
    // and monitor refresh after each.
    std::function<void()> exchangeInputs;
    // The last pass has run (a Single Scan, or scanning switched off): the
    // I/O panel shows the outputs it left.
    std::function<void()> afterLastPass;
    std::function<void()> afterSegment;
    // After each executed box: the ladder view repaints its live values.
    std::function<void(const ExecutedBox &)> afterBox;
    // After each element that shows its energised state: the ladder view's marks.
    std::function<void(const ElementMark &)> afterMark;
    // True while a box or modal window is open.
    std::function<bool()> modalOpen;
    // True while the mode selector shows Step Mode (the ladder is then not
    // redrawn after the write-back).
    std::function<bool()> stepMode;
    // An instruction did not run because an index tag picks no element of
    // its list (ScanEngine::Hooks::runTimeFailure): told once for as long
    // as the same fault repeats, again when another one comes; the empty
    // text when a pass ran without one and when a run starts, so that what
    // was told can be taken away; at the start, instead, the first contact
    // or coil that names no tag (undeclaredOperandNotice), with its rung.
    std::function<void(const QString &)> onRunTimeFailure;
    // The run ended with a fault: the caller switches to Offline (which
    // clears the outputs) and shows the controller's fault (a major fault
    // is in Simulator::Scan.MajorFault by then). Called before the box that
    // tells the fault, and before the leaving steps.
    std::function<void(const QString &)> onFault;
    // The run has left: values written back, waiting actions run, and no
    // longer counted as a wait (the lifecycle's deferred command may run here).
    std::function<void()> onFinished;

private:
    enum class State { Idle, Running, Leaving };

    void tick();
    void fault(const QString &text);
    void finish();
    // SaveValuesToDB once a run: the values of the run into the tag database.
    void writeBack();

    Simulator &m_sim;
    ScanEngine m_engine;
    std::unique_ptr<platform::TickTimer> m_timer;
    // Held for the whole run: to the lifecycle a run is a loop that handles
    // messages while it lasts, so a reset, open or exit asked for meanwhile
    // is deferred until the run has written its values back.
    std::optional<platform::WaitGuard> m_runGuard;
    State m_state = State::Idle;
    QString m_lastFailure; // the run-time failure told last in this run
    bool m_writtenBack = false; // the run's values are in the tag database already
    std::vector<std::function<void()>> m_afterStop;
};

} // namespace varnholt
