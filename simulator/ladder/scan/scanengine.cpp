#include "simulator/ladder/scan/scanengine.h"

#include "platform/clock/busyanswer.h"
#include "platform/clock/clock.h"
#include "simulator/state/simulator.h"

#include <QScopeGuard>

#include <algorithm>
#include <iterator>
#include <utility>

namespace varnholt {

int startRoutine(const ScanProgram &program, int openRout)
{
    if (!program.mainRoutine.isEmpty()) {
        const int main = program.routNo4Name(program.mainRoutine);
        if (main > 0)
            return main;
    }
    return openRout > 0 && openRout <= program.routineCount() ? openRout : 0;
}

ScanEngine::ScanEngine(Simulator &sim, const InstructionTable &table)
    : m_sim(sim)
    , m_table(table)
{
}

QString ScanEngine::start(ScanProgram program, int startRout, bool firstPass)
{
    if (startRout < 1 || startRout > program.routineCount())
        return QStringLiteral("Program \"%1\" has no routine to run.").arg(program.name);
    // An instruction neither the table nor a definition knows does nothing
    // and passes its rung's power on; the run's start notice names it.
    CompiledProgram compiled = compileProgram(program, m_sim.Tags.Symbols, m_table, m_sim.Types);

    AOIBindings bindings = bindAOICalls(program, compiled, m_sim.Types);
    if (!bindings.refusal.isEmpty())
        return bindings.refusal;

    m_program = std::move(program);
    m_compiled = std::move(compiled);
    m_bindings = std::move(bindings.calls);
    m_regs = ScanRegisters{};
    m_parkedJumps.clear();
    m_regs.ScanRout = startRout;
    m_failureTold = m_failedThisPass = false;
    m_sim.Tags.Scope = m_program.name;
    m_sim.STATUSSCOLONFS = firstPass ? QStringLiteral("1") : QStringLiteral("0");
    m_stepPassEnded = false;
    packInstructions();
    bindOperands();

    // Timers add only scanned time: the time since their last execution in
    // an earlier run (or since the project was loaded) is not theirs.
    const std::int32_t now = std::int32_t(platform::clock().ticks());
    for (TimerRecord &t : m_sim.Tags.TimerT4.records)
        t.LastTick = now;
    if (firstPass)
        prescan(startRout);

    // Prescan routines run first, one segment each, in the order of the
    // calls: the first call's frame is the top one.
    if (firstPass && !m_bindings.empty()) {
        m_regs.ScanStack.push_back(ScanFrame{startRout, -1, {}, {}});
        for (auto b = m_bindings.rbegin(); b != m_bindings.rend(); ++b)
            if (definitionSays(b->aoiName, defnfield::ExecutePrescan))
                m_regs.ScanStack.push_back(ScanFrame{b->prescan, -1, b->aoiName, b->instance});
        takeTopFrame();
    }
    m_phase = Phase::Running;
    m_segmentStart = true;
    return QString();
}

bool ScanEngine::definitionSays(const QString &aoiName, std::size_t field) const
{
    for (std::size_t d = 1; d < m_sim.Types.AOIDefns.size(); ++d) {
        const auto &def = m_sim.Types.AOIDefns[d];
        if (def[defnfield::Name] == aoiName)
            return def[field] == QLatin1String("true");
    }
    return false;
}

void ScanEngine::packInstructions()
{
    // The compiler's lists grew one instruction at a time, each among the
    // other allocations of its rung. All new ones are made before the old
    // ones go, so that they follow each other in memory.
    std::vector<std::vector<CompiledInstr>> packed;
    for (auto &routine : m_compiled.rungs)
        for (CompiledRung &rung : routine) {
            std::vector<CompiledInstr> instrs;
            instrs.reserve(rung.instrs.size());
            std::move(rung.instrs.begin(), rung.instrs.end(), std::back_inserter(instrs));
            packed.push_back(std::move(instrs));
        }
    std::size_t next = 0;
    for (auto &routine : m_compiled.rungs)
        for (CompiledRung &rung : routine)
            std::swap(rung.instrs, packed[next++]);
}

void ScanEngine::bindOperands()
{
    // One array for every operand of the program, in the order the rungs
    // run them: a pass reads it front to back.
    std::size_t count = 0;
    for (const auto &routine : m_compiled.rungs)
        for (const CompiledRung &rung : routine)
            for (const CompiledInstr &in : rung.instrs)
                if (in.info)
                    count += std::size_t(std::max<qsizetype>(in.Param.size() - 1, 0));
    m_operands.clear();
    m_operands.resize(count);
    BoundOperand *next = m_operands.data();
    for (auto &routine : m_compiled.rungs)
        for (CompiledRung &rung : routine) {
            // A program of thousands of rungs binds for a good part of a
            // second as it goes Online: the window answers meanwhile.
            platform::answerIfDue();
            for (CompiledInstr &in : rung.instrs) {
                if (!in.info)
                    continue;
                in.heldParam = in.Param;
                in.heldTexts = in.heldParam.constData();
                in.bound = next;
                in.boundCount = int(in.Param.size() - 1);
                in.indexes = IndexedOperands::of(in.Param, in.info->nameSlots);
                in.indexed = bool(in.indexes);
                for (qsizetype k = 1; k < in.Param.size(); ++k)
                    (next++)->prepare(m_sim, std::as_const(in.Param)[k]);
            }
        }
}

void ScanEngine::calledRoutines(const CompiledInstr &in, std::vector<int> &into) const
{
    if (in.info->kind == InstrKind::Call) {
        for (const auto &[bound, suffix] : {std::pair{in.callLogic, QStringLiteral("_Logic")},
                                            std::pair{in.callEnableInFalse, QStringLiteral("_EnableInFalse")}})
            into.push_back(bound >= 0 ? bound
                                      : m_program.routNo4Name(QStringLiteral("AOI_") + in.mnemonic + suffix));
    } else if (in.mnemonic == QLatin1String("JSR") && in.Param.size() > 1) {
        into.push_back(m_program.routNo4Name(in.Param[1]));
    }
}

void ScanEngine::prescan(int startRout)
{
    // The start writes as the run writes, into the run's memory (the
    // write-back stores it with the run's values): through the store of a
    // stopped controller every coil it clears was a transaction of its own
    // in the tag database, a tenth of a second before the first rung of a
    // program of thousands.
    const bool wasScanning = std::exchange(m_sim.ScanningIsOn, true);
    const auto restore = qScopeGuard([&] { m_sim.ScanningIsOn = wasScanning; });
    std::vector<bool> reached(m_compiled.rungs.size(), false);
    std::vector<int> pending{startRout};
    while (!pending.empty()) {
        const int rout = pending.back();
        pending.pop_back();
        if (rout <= 0 || rout >= int(m_compiled.rungs.size()) || reached[std::size_t(rout)])
            continue;
        reached[std::size_t(rout)] = true;
        std::vector<CompiledRung> &routine = m_compiled.rungs[std::size_t(rout)];
        const int rungs = std::min(rungCount(rout), int(routine.size()));
        for (int r = 0; r < rungs; ++r) {
            CompiledRung &rung = routine[std::size_t(r)];
            if (!rung.usable)
                continue;
            for (CompiledInstr &in : rung.instrs) {
                if (!in.info)
                    continue;
                calledRoutines(in, pending);
                if (!in.info->prescan)
                    continue;
                QStringList param;
                if (in.indexed) {
                    // The element the index picks now, as the first pass
                    // would find it; an index outside its list picks none.
                    const IndexedOperands::Outcome picked = in.indexes->refresh(m_sim);
                    if (picked.fault)
                        continue;
                    if (picked.changed) {
                        in.recordIndex = -1;
                        in.recordVersion = ~std::uint64_t(0);
                    }
                    param = *picked.param;
                } else {
                    param = in.Param;
                }
                ExecFrame frame{m_sim, m_regs, m_program, in, std::move(param), false, {}, false};
                (void)in.info->prescan(frame);
            }
        }
    }
}

void ScanEngine::takeTopFrame()
{
    const ScanFrame top = m_regs.ScanStack.back();
    m_regs.ScanStack.pop_back();
    m_regs.ScanRout = top.rout;
    m_regs.ScanRung = 0;
    m_regs.AOIName = top.aoiName;
    m_regs.AOIInstance = top.instance;
}

int ScanEngine::rungCount(int rout) const
{
    return rout > 0 && rout < int(m_program.routines.size()) ? m_program.routines[std::size_t(rout)].rungCount : 0;
}

ScanEngine::Step ScanEngine::step()
{
    if (m_phase == Phase::Done || m_phase == Phase::Idle)
        return Step::Finished;
    if (!m_sim.ScanningIsOn) {
        leave();
        return m_phase == Phase::Done ? Step::Finished : Step::SegmentEnd;
    }
    const bool first = m_segmentStart;
    if (m_segmentStart) {
        m_segmentStart = false;
        if (hooks.exchangeInputs)
            hooks.exchangeInputs();
    }
    // A segment runs its current rung at least once: a return after a call
    // on the last rung reaches the routine's END rung, which does nothing.
    RungEnd end = RungEnd::RoutineEnd;
    if (first || m_regs.ScanRung < rungCount(m_regs.ScanRout)) {
        end = runRung();
        if (end == RungEnd::Complete) {
            ++m_regs.ScanRung;
            if (!m_sim.ScanningIsOn)
                end = RungEnd::Stopped;
            else if (m_regs.ScanRung < rungCount(m_regs.ScanRout))
                return Step::Continue;
            else
                end = RungEnd::RoutineEnd;
        }
    }
    if (end == RungEnd::RoutineEnd)
        endRoutine();
    afterSegment();
    if (!m_sim.ScanningIsOn)
        leave();
    return m_phase == Phase::Done ? Step::Finished : Step::SegmentEnd;
}

namespace {

void prefetchBytes(const void *data, std::size_t bytes)
{
    const char *p = static_cast<const char *>(data);
    for (std::size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(p + offset);
}

} // namespace

// A long program is larger than the processor's caches, and a rung's
// instructions, operand lists, operands and tag values lie apart in memory:
// each one read would wait for the memory in turn. The rungs about to run
// are asked for ahead instead, one layer a rung (the instructions three
// rungs on; once they are there, their operands and operand lists; then the
// values and records the operands name), so that everything arrives while
// the rungs before it run.
void ScanEngine::prefetchAhead(int rout, int rungNo) const
{
    if (rout <= 0 || rout >= int(m_compiled.rungs.size()))
        return;
    const std::vector<CompiledRung> &routine = m_compiled.rungs[std::size_t(rout)];
    const std::size_t at = std::size_t(rungNo);
    if (at + 3 < routine.size()) {
        const CompiledRung &far = routine[at + 3];
        // The line each execution reads, and a record's binding.
        for (const CompiledInstr &in : far.instrs) {
            __builtin_prefetch(&in);
            __builtin_prefetch(&in.recordVersion);
        }
        if (!far.series)
            prefetchBytes(far.root.children.data(), far.root.children.size() * sizeof(RungNode));
    }
    if (at + 2 < routine.size()) {
        const CompiledRung &near = routine[at + 2];
        for (const CompiledInstr &in : near.instrs) {
            if (in.bound)
                prefetchBytes(in.bound, std::size_t(in.boundCount) * sizeof(BoundOperand));
        }
    }
    if (at + 1 < routine.size()) {
        for (const CompiledInstr &in : routine[at + 1].instrs) {
            if (in.bound)
                for (int k = 0; k < in.boundCount; ++k)
                    in.bound[k].prefetch(m_sim);
            if (in.recordIndex >= 0 && std::size_t(in.recordIndex) < m_sim.Tags.TimerT4.records.size()) {
                const TimerRecord &record = m_sim.Tags.TimerT4.records[std::size_t(in.recordIndex)];
                __builtin_prefetch(&record.LastTick);
                __builtin_prefetch(&record.ACC);
            }
        }
    }
}

ScanEngine::RungEnd ScanEngine::runRung()
{
    prefetchAhead(m_regs.ScanRout, m_regs.ScanRung);
    CompiledRung *rung = m_compiled.rung(m_regs.ScanRout, m_regs.ScanRung);
    if (!rung || rung->empty() || !rung->usable)
        return RungEnd::Complete;
    const CompiledInstr *first = rung->first();
    if (m_regs.JumpPending) {
        if (first->mnemonic != QLatin1String("LBL") || first->operandText != m_regs.JumpLabel)
            return RungEnd::Complete;
        m_regs.JumpPending = false;
    }
    bool power = true;
    if (m_regs.MCRZone && !m_regs.MCREnabled && first->mnemonic != QLatin1String("MCR"))
        power = false;
    bool abort = false;
    if (rung->series) {
        for (CompiledInstr &in : rung->instrs) {
            power = exec(in, power, abort);
            if (abort)
                break;
        }
    } else {
        eval(rung->root, power, *rung, abort);
    }
    if (m_regs.SegmentEnd) {
        m_regs.SegmentEnd = false;
        const int caller = m_regs.ScanStack.back().rout;
        parkJump(caller);
        takeParkedJump(m_regs.ScanRout);
        return RungEnd::SegmentEnd;
    }
    if (!m_sim.ScanningIsOn)
        return RungEnd::Stopped;
    if (m_regs.ReturnPending) {
        m_regs.ReturnPending = false;
        return RungEnd::RoutineEnd;
    }
    return RungEnd::Complete;
}

bool ScanEngine::eval(const RungNode &node, bool power, CompiledRung &rung, bool &abort)
{
    switch (node.kind) {
    case RungNode::Kind::Instr:
        return exec(rung.instrs[std::size_t(node.instr)], power, abort);
    case RungNode::Kind::Series:
        for (const RungNode &child : node.children) {
            power = eval(child, power, rung, abort);
            if (abort)
                break;
        }
        return power;
    case RungNode::Kind::Parallel: {
        bool any = false;
        for (const RungNode &level : node.children) {
            any = eval(level, power, rung, abort) || any;
            if (abort)
                break;
        }
        return any;
    }
    }
    return power;
}

bool ScanEngine::exec(CompiledInstr &in, bool power, bool &abort)
{
    if (!in.info) // END and ZQH
        return power;
    m_regs.ScanElem = in.element;
    // A call moves the scan position while it runs: the box stays where it
    // was, in the routine the student sees (a call's copy of a definition's
    // routine shows in the definition's routine).
    const int rout = m_regs.ScanRout, rungNo = m_regs.ScanRung;
    // The instance the instruction ran in, for the view only.
    const bool reports = hooks.afterMark || hooks.afterBox;
    const QString instance = reports ? m_regs.AOIInstance : QString();
    // The frame takes the compiled list itself when a second holder keeps
    // its texts (no copy per execution) and gives it back unless the
    // executor wrote to a slot, which made the frame's list a copy.
    const bool held = !in.indexed && in.heldTexts && in.heldTexts == in.Param.constData();
    QStringList param;
    if (in.indexed) {
        // The elements the index tags pick now; an index outside its list
        // is the instruction's run-time failure: it does not run at all.
        const IndexedOperands::Outcome picked = in.indexes->refresh(m_sim);
        if (picked.fault) {
            reportIndexFault(in, rout, rungNo, values::subscriptFaultText(*picked.fault, picked.operand));
            // The box shows that operand unread: the value the last
            // element gave would read as this one's.
            if (in.showsValues && hooks.afterBox) {
                const ExecFrame shown{m_sim, m_regs, m_program, in, QStringList(in.Param), power, {}, true};
                hooks.afterBox(ExecutedBox{m_program.sourceRoutine(rout), rungNo, in.element, instance, shown,
                                           1u << picked.slot});
            }
            return in.info->kind == InstrKind::Input ? false : power;
        }
        if (picked.changed) {
            // A TIMER, COUNTER or CONTROL record is another one.
            in.recordIndex = -1;
            in.recordVersion = ~std::uint64_t(0);
        }
        param = *picked.param;
    } else {
        param = held ? std::move(in.Param) : QStringList(in.Param);
    }
    ExecFrame frame{m_sim, m_regs, m_program, in, std::move(param), power, {}, in.showsValues && bool(hooks.afterBox)};
    struct GiveBack {
        CompiledInstr &in;
        QStringList &param;
        bool held;
        ~GiveBack()
        {
            if (!held)
                return;
            if (param.constData() == in.heldTexts && param.size() == in.boundCount + 1)
                in.Param = std::move(param);
            else
                in.Param = in.heldParam;
        }
    } giveBack{in, frame.Param, held};
    in.energised.reset();
    const ExecStatus status = in.info->exec(frame);
    if (in.energised && hooks.afterMark)
        hooks.afterMark(ElementMark{m_program.sourceRoutine(rout), rungNo, in.element, in.mnemonic, instance,
                                    *in.energised});
    if (status == ExecStatus::Failed && in.info->kind == InstrKind::Input)
        frame.rung = false;
    if (!m_regs.IndexFault.isEmpty())
        reportIndexFault(in, rout, rungNo, std::exchange(m_regs.IndexFault, QString()));
    if (!m_regs.Notice.isEmpty())
        reportRunTime(QStringLiteral("Rung %1 of %2: %3.")
                          .arg(rungNo)
                          .arg(routineName(rout), std::exchange(m_regs.Notice, QString())));
    // The box shows what the instruction left, whether it ended in a
    // run-time failure or not: a failed one keeps the values it had.
    if (in.showsValues && hooks.afterBox) {
        if (in.indexed)
            in.indexes->restore(frame.Param);
        for (std::size_t k = 0; k < 3; ++k) {
            if (frame.balls[k] == Ball::Untouched)
                frame.balls[k] = in.shownBalls[k];
            else
                in.shownBalls[k] = frame.balls[k];
        }
        hooks.afterBox(ExecutedBox{m_program.sourceRoutine(rout), rungNo, in.element, instance, frame});
    }
    if (!m_regs.MajorFault.isEmpty())
        m_sim.ScanningIsOn = false;
    if (m_regs.SegmentEnd || !m_sim.ScanningIsOn)
        abort = true;
    return frame.rung;
}

QString ScanEngine::routineName(int rout) const
{
    const int source = m_program.sourceRoutine(rout);
    return source > 0 && source < int(m_program.routines.size()) ? m_program.routines[std::size_t(source)].name
                                                                 : QString();
}

void ScanEngine::reportRunTime(const QString &text)
{
    if (!hooks.runTimeFailure)
        return;
    m_failedThisPass = m_failureTold = true;
    hooks.runTimeFailure(text);
}

void ScanEngine::reportIndexFault(const CompiledInstr &in, int rout, int rungNo, const QString &fault)
{
    reportRunTime(QStringLiteral("Rung %1 of %2: the %3 did not run: %4.")
                      .arg(rungNo)
                      .arg(routineName(rout), in.mnemonic, fault));
}

void ScanEngine::parkJump(int rout)
{
    if (!m_regs.JumpPending)
        return;
    m_parkedJumps.insert(rout, ParkedJump{m_regs.JumpLabel, m_regs.JumpRung});
    m_regs.JumpPending = false;
}

void ScanEngine::takeParkedJump(int rout)
{
    const auto parked = m_parkedJumps.constFind(rout);
    if (parked == m_parkedJumps.cend())
        return;
    m_regs.JumpPending = true;
    m_regs.JumpLabel = parked->label;
    m_regs.JumpRung = parked->rung;
    m_parkedJumps.erase(parked);
}

bool ScanEngine::hasLabel(int rout, const QString &label) const
{
    if (rout <= 0 || rout >= int(m_compiled.rungs.size()))
        return false;
    for (const CompiledRung &rung : m_compiled.rungs[std::size_t(rout)])
        if (!rung.empty() && rung.usable && rung.first()->mnemonic == QLatin1String("LBL")
            && rung.first()->operandText == label)
            return true;
    return false;
}

void ScanEngine::reportMissingLabel(int rout)
{
    if (!m_regs.JumpPending || !hooks.runTimeFailure || hasLabel(rout, m_regs.JumpLabel))
        return;
    const QString routine = routineName(rout);
    reportRunTime(QStringLiteral("Rung %1 of %2: the JMP to %3 finds no rung of %2 that begins with "
                                 "LBL(%3): from there on every rung of %2 is skipped. Begin a rung of %2 "
                                 "with LBL(%3).")
                      .arg(m_regs.JumpRung)
                      .arg(routine, m_regs.JumpLabel));
}

void ScanEngine::endRoutine()
{
    reportMissingLabel(m_regs.ScanRout);
    m_regs.ScanRung = 0;
    if (!m_regs.StackNotEmpty()) {
        // A whole pass without a run-time failure takes back what was told.
        if (m_failureTold && !m_failedThisPass && hooks.runTimeFailure) {
            m_failureTold = false;
            hooks.runTimeFailure(QString());
        }
        m_failedThisPass = false;
        // The main routine has ended: in Step Mode the pass is over.
        if (m_phase == Phase::Running && m_sim.Scan.SinglePass) {
            m_sim.Scan.SinglePass = false;
            m_sim.ScanningIsOn = false;
            m_stepPassEnded = true;
        }
        return;
    }
    const ScanFrame top = m_regs.ScanStack.back();
    m_regs.ScanStack.pop_back();
    if (top.call)
        --m_regs.CallDepth;
    parkJump(m_regs.ScanRout);
    takeParkedJump(top.rout);
    m_regs.ScanRout = top.rout;
    m_regs.ScanRung = top.rung + 1;
    m_regs.AOIName = top.aoiName;
    m_regs.AOIInstance = top.instance;
    // The return that reaches the stop frame ends the postscan phase without
    // running the stopped routine again.
    if (m_phase == Phase::Postscan && !m_regs.StackNotEmpty())
        m_sim.ScanningIsOn = false;
}

void ScanEngine::afterSegment()
{
    m_segmentStart = true;
    m_sim.STATUSSCOLONFS = QStringLiteral("0");
    m_regs.MCRZone = false;
    if (hooks.afterSegment)
        hooks.afterSegment();
}

void ScanEngine::leave()
{
    if (m_phase == Phase::Postscan || m_stepPassEnded || !m_regs.MajorFault.isEmpty()) {
        m_phase = Phase::Done;
        return;
    }
    // The postscan routines of the calls run once more, as segments; with
    // none, the run ends at once (the stopped routine never runs again).
    std::vector<ScanFrame> postscan;
    for (auto b = m_bindings.rbegin(); b != m_bindings.rend(); ++b)
        if (definitionSays(b->aoiName, defnfield::ExecutePostscan))
            postscan.push_back(ScanFrame{b->postscan, -1, b->aoiName, b->instance});
    if (postscan.empty()) {
        m_phase = Phase::Done;
        return;
    }
    m_regs.ScanStack.assign(1, ScanFrame{});
    m_regs.CallDepth = 0;
    m_regs.ScanStack.push_back(ScanFrame{m_regs.ScanRout, m_regs.ScanRung, m_regs.AOIName, m_regs.AOIInstance});
    m_regs.ScanStack.insert(m_regs.ScanStack.end(), postscan.begin(), postscan.end());
    takeTopFrame();
    m_regs.JumpPending = false;
    m_sim.ScanningIsOn = true;
    m_phase = Phase::Postscan;
    m_segmentStart = true;
}

} // namespace varnholt
