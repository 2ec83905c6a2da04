#pragma once
// The scan engine: the program fixed at the start of a run, compiled once,
// run one rung at a time. The caller (ScanDriver, or a test or benchmark)
// decides the pace; the engine never waits and never runs an event loop.
//
// A segment is the stretch between two input exchanges: rungs of one routine
// from the current rung until that routine ends, a call leaves it, or
// scanning is switched off (Simulator::ScanningIsOn). After each segment the
// first-scan bit "S:FS" reads 0 and an open master control zone closes. A
// pass is the main routine from its first rung to its end, with every
// routine it calls; Step Mode (ScanState::SinglePass) ends the run after one.

#include "simulator/ladder/scan/aoibinding.h"
#include "simulator/ladder/scan/execframe.h"
#include "simulator/ladder/scan/rungcompiler.h"
#include "simulator/ladder/scan/scanprogram.h"
#include "simulator/state/tablefields.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>

namespace varnholt {

class Simulator;

// A box the scan has just executed, for the view's live values: where it
// stands (the place it ran at, also for a call, whose jump follows) and its
// frame after the instruction (operand slots and status outputs).
struct ExecutedBox {
    int rout = 0;
    int rung = 0;
    int elem = 0;
    QString instance; // the Add-On Instruction instance whose routine ran it; empty outside
    const ExecFrame &frame;
    // The operand slots (bit k for slot k) whose element no index picks:
    // the instruction did not run, and the box shows those values unread.
    std::uint32_t unread = 0;
};

// The energised state a contact, coil or program-control element has just
// shown, for the view's marks beside its glyph.
struct ElementMark {
    int rout = 0;
    int rung = 0;
    int elem = 0;
    QString mnemonic;
    QString instance; // as ExecutedBox::instance
    bool on = false;
};

class ScanEngine {
public:
    enum class Step {
        Continue,   // the next rung of the segment follows
        SegmentEnd, // a new segment follows (a call, a return, the routine restarting)
        Finished,   // scanning is off and the run has left its loop
    };

    struct Hooks {
        // The input exchange at every segment start (world words or the I/O panel).
        std::function<void()> exchangeInputs;
        // The monitor refresh after every segment.
        std::function<void()> afterSegment;
        // After every box instruction that ran to its end, true rung or
        // false (a run-time failure skips it), and after one that did not
        // run because an index picks no element (ExecutedBox::unread).
        std::function<void(const ExecutedBox &)> afterBox;
        // After every element that shows its energised state (an element
        // that left it alone, such as a refused OTE, reports nothing).
        std::function<void(const ElementMark &)> afterMark;
        // An instruction did not run because an index tag picks no element
        // of its list: the text names the rung, the instruction, the operand
        // and the index. Told at every scan the fault lasts; the empty text
        // once a pass of the main routine has run without one.
        std::function<void(const QString &)> runTimeFailure;
    };

    ScanEngine(Simulator &sim, const InstructionTable &table);
    // The compiled instructions point into the engine's own operands.
    ScanEngine(const ScanEngine &) = delete;
    ScanEngine &operator=(const ScanEngine &) = delete;

    // Compiles the program and sets the run up at routine startRout (the
    // program's main routine, else the routine on view). Refused with a
    // message text when there is no routine to run or the program holds an
    // instruction that cannot be executed; nothing is changed then.
    // firstPass: the run begins the controller's running (the prescan of
    // every instruction, S:FS on, the Prescan routines first); a Step Mode
    // pass after the first carries on with S:FS off and no prescan.
    QString start(ScanProgram program, int startRout, bool firstPass = true);

    // Runs one rung (a skipped rung counts) and the segment's end when it
    // ends there.
    Step step();
    bool finished() const { return m_phase == Phase::Done; }
    // The fault that stopped the run (a major fault); empty otherwise.
    const QString &majorFault() const { return m_regs.MajorFault; }

    Hooks hooks;

    const ScanRegisters &registers() const { return m_regs; }
    const CompiledProgram &compiled() const { return m_compiled; }
    const ScanProgram &program() const { return m_program; }

private:
    enum class Phase { Idle, Running, Postscan, Done };
    enum class RungEnd { Complete, SegmentEnd, RoutineEnd, Stopped };

    RungEnd runRung();
    // Asks the memory for the rungs that follow rungNo in rout.
    void prefetchAhead(int rout, int rungNo) const;
    bool eval(const RungNode &node, bool power, CompiledRung &rung, bool &abort);
    bool exec(CompiledInstr &in, bool power, bool &abort);
    // Tells a run-time failure of an index of the instruction at rout and
    // rungNo: the operand and the index in fault's words.
    void reportIndexFault(const CompiledInstr &in, int rout, int rungNo, const QString &fault);
    // Tells a text of the present pass through hooks.runTimeFailure, which
    // takes it back once a pass of the main routine runs without one.
    void reportRunTime(const QString &text);
    int rungCount(int rout) const;
    // A pending jump belongs to the routine whose JMP made it: leaving the
    // routine (a call, a return) keeps it with that routine, and the label
    // is looked for when the routine runs again, as the main routine finds
    // a label above its jump when it restarts.
    void parkJump(int rout);
    void takeParkedJump(int rout);
    // Tells the student when the routine ends with a jump whose label no
    // rung of it begins with: the rest of the routine is skipped for good.
    void reportMissingLabel(int rout);
    bool hasLabel(int rout, const QString &label) const;
    QString routineName(int rout) const;
    // End of routine: back to the caller, or the routine restarts. False
    // when the postscan phase has ended.
    void endRoutine();
    void afterSegment();
    // Scanning was switched off: the postscan routines run, or the run ends.
    void leave();
    // Gives every rung's instructions an allocation of their own size, in
    // the order the rungs run.
    void packInstructions();
    // Resolves every operand of the compiled program for the run's scope.
    void bindOperands();
    // Pops the last set-up frame into the scan position (the names with it).
    void takeTopFrame();
    // The controller starts running: before the first pass every
    // instruction of the routines the run can reach from startRout
    // (through JSR and Add-On Instruction calls, whatever their rungs)
    // does its InstructionInfo::prescan, so an output coil's bit left on by
    // an earlier run or a saved project cannot hold its rung sealed in.
    void prescan(int startRout);
    // The routines instruction in may call (a JSR's, an Add-On Instruction
    // call's Logic and EnableInFalse), appended to into.
    void calledRoutines(const CompiledInstr &in, std::vector<int> &into) const;
    // Whether the definition aoiName's field (ExecutePrescan, ExecutePostscan) is "true".
    bool definitionSays(const QString &aoiName, std::size_t field) const;

    Simulator &m_sim;
    const InstructionTable &m_table;
    ScanProgram m_program;
    CompiledProgram m_compiled;
    // Every bound operand of m_compiled, in the order the rungs run.
    std::vector<BoundOperand> m_operands;
    // The Add-On Instruction calls bound to their instances, in rung order.
    std::vector<AOIBinding> m_bindings;
    ScanRegisters m_regs;
    struct ParkedJump {
        QString label;
        int rung = 0;
    };
    QHash<int, ParkedJump> m_parkedJumps;
    Phase m_phase = Phase::Idle;
    bool m_segmentStart = true;
    // The Step Mode pass has ended: the run ends without its Postscan
    // routines, as the controller is still running between two passes.
    bool m_stepPassEnded = false;
    // A run-time failure was told, and one came in the present pass.
    bool m_failureTold = false;
    bool m_failedThisPass = false;
};

// The routine a run starts in: the program's main routine when it names one
// that exists, else the routine on view (openRout) when the program has it;
// 0 when neither.
int startRoutine(const ScanProgram &program, int openRout);

} // namespace varnholt
