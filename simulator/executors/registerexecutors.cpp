// The scan engine's entries for these families: each call gives the
// instruction its operands, rung condition and status outputs, and hands a
// major fault to the engine, which stops the run after this instruction.

#include "simulator/executors/computeinstr.h"
#include "simulator/executors/mathinstr.h"
#include "simulator/executors/registerexecutors.h"
#include "simulator/scan/rungcompiler.h"
#include "simulator/scan/scanprogram.h"

#include <QHash>

namespace varnholt {

namespace {

const QHash<QString, const ExecutorEntry *> &byMnemonic()
{
    static const QHash<QString, const ExecutorEntry *> map = [] {
        QHash<QString, const ExecutorEntry *> m;
        for (const ExecutorEntry &e : executorEntries())
            m.insert(QLatin1String(e.mnemonic), &e);
        return m;
    }();
    return map;
}

QString locationOf(const ExecFrame &f)
{
    const auto rout = std::size_t(f.scan.ScanRout);
    const QString routine = rout < f.program.routines.size() ? f.program.routines[rout].name : QString();
    return QStringLiteral("\r\nProgram: %1\r\nRoutine: %2\r\nRung: %3\r\nInstruction: %4")
        .arg(f.program.name, routine)
        .arg(f.scan.ScanRung)
        .arg(f.scan.ScanElem);
}

// The entry the compiled instruction was bound to, else the one its
// mnemonic names.
const ExecutorEntry *entryOf(const ExecFrame &f)
{
    if (f.instr.info && f.instr.info->data)
        return static_cast<const ExecutorEntry *>(f.instr.info->data);
    const QString mnemonic = canonicalMnemonic(f.param(0));
    return byMnemonic().value(mnemonic.startsWith(QLatin1String("LN")) ? QStringLiteral("LN") : mnemonic);
}

ExecStatus dispatch(ExecFrame &f)
{
    const ExecutorEntry *entry = entryOf(f);
    if (!entry)
        return ExecStatus::Done;
    InstrContext c{f.sim, f.Param, f.rung, [&f] { return locationOf(f); }, {}, {}, &f};
    const bool ok = entry->exec(c);
    for (int n = 1; n <= 3; ++n)
        if (c.lights[std::size_t(n - 1)] != Light::Untouched)
            f.ball(n, c.lights[std::size_t(n - 1)] == Light::Lit);
    if (c.faulted())
        f.scan.MajorFault = c.majorFault;
    return ok ? ExecStatus::Done : ExecStatus::Failed;
}

} // namespace

void registerExecutorInstructions(InstructionTable &table)
{
    for (const ExecutorEntry &e : executorEntries())
        table.add(QLatin1String(e.mnemonic), dispatch, e.input ? InstrKind::Input : InstrKind::Output, &e);
    registerComputeInstructions(table);
}

} // namespace varnholt
