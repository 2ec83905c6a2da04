#include "simulator/ladder/executors/programcontrol.h"

#include "platform/text/numbertext.h"
#include "simulator/ladder/scan/rungcompiler.h"
#include "simulator/state/simulator.h"

namespace varnholt {

namespace {

// Switches the scan to rung 0 of rout after pushing the caller.
bool enterRoutine(ExecFrame &f, int rout, ScanFrame caller)
{
    if (!pushCall(f.scan, std::move(caller)))
        return false;
    f.scan.ScanRout = rout;
    f.scan.ScanRung = 0;
    f.scan.SegmentEnd = true;
    return true;
}

} // namespace

ExecStatus ExecJSR(ExecFrame &f)
{
    if (!f.rung || f.param(1) == QLatin1String("?") || isNumberOperand(f.param(1)))
        return ExecStatus::Done;
    if (!enterRoutine(f, f.program.routNo4Name(f.param(1)),
                      ScanFrame{f.scan.ScanRout, f.scan.ScanRung, f.scan.AOIName, f.scan.AOIInstance}))
        return ExecStatus::Done;
    const int m = f.count();
    if (m > 1) {
        const auto n = platform::text::CInt(f.param(m));
        if (!n)
            return ExecStatus::Failed;
        for (int k = 2; k <= *n + 1; ++k)
            f.scan.InputPars.append(f.param(k));
        // The RET of this call writes its values into these.
        QStringList &returnTo = f.scan.ScanStack.back().returnTo;
        for (int k = *n + 2; k <= m - 1; ++k)
            returnTo.append(f.param(k));
    }
    return ExecStatus::Done;
}

ExecStatus ExecSBR(ExecFrame &f)
{
    for (int k = 1; k <= f.count(); ++k)
        if (k - 1 < f.scan.InputPars.size())
            f.write(k, f.valueOf(f.scan.InputPars[k - 1]));
    f.scan.InputPars.clear();
    return ExecStatus::Done;
}

ExecStatus ExecRET(ExecFrame &f)
{
    if (!f.rung)
        return ExecStatus::Done;
    f.scan.ReturnPending = true;
    // One call, one result: the values go to the return operands of the JSR
    // that called this routine, now (a RET without a caller has none).
    const QStringList returnTo = f.scan.ScanStack.back().returnTo;
    for (int k = 1; k <= f.count() && k - 1 < returnTo.size(); ++k)
        f.writeTo(returnTo[k - 1], f.value(k));
    return ExecStatus::Done;
}

ExecStatus ExecJMP(ExecFrame &f)
{
    if (!isUnset(f.param(1)) && f.rung) {
        f.scan.JumpPending = true;
        f.scan.JumpLabel = f.param(1);
        f.scan.JumpRung = f.scan.ScanRung;
    }
    f.mark(f.rung);
    return ExecStatus::Done;
}

ExecStatus ExecLBL(ExecFrame &f)
{
    f.mark(f.rung);
    return ExecStatus::Done;
}

ExecStatus ExecMCR(ExecFrame &f)
{
    if (f.scan.MCRZone) {
        f.scan.MCRZone = false;
    } else {
        f.scan.MCRZone = true;
        f.scan.MCREnabled = f.rung;
    }
    f.mark(f.rung);
    return ExecStatus::Done;
}

ExecStatus ExecTND(ExecFrame &f)
{
    if (f.rung) {
        const int rout = f.scan.ScanRout;
        f.scan.ScanRung = rout >= 0 && rout < int(f.program.routines.size())
                              ? f.program.routines[std::size_t(rout)].rungCount
                              : 0;
    }
    f.mark(f.rung);
    return ExecStatus::Done;
}

// The instance tag is the first operand; the definition's Logic routine runs
// on a true rung, its EnableInFalse routine on a false one (routine 0, which
// holds no rungs, when the program has no such routine). A call bound to its
// instance runs its own copies of them.
ExecStatus ExecAOICall(ExecFrame &f)
{
    if (f.param(1) == QLatin1String("?") || isNumberOperand(f.param(1)))
        return ExecStatus::Done;
    int rout = f.rung ? f.instr.callLogic : f.instr.callEnableInFalse;
    if (rout < 0)
        rout = f.program.routNo4Name(QStringLiteral("AOI_") + f.instr.mnemonic
                                     + (f.rung ? QStringLiteral("_Logic") : QStringLiteral("_EnableInFalse")));
    if (enterRoutine(f, rout,
                     ScanFrame{f.scan.ScanRout, f.scan.ScanRung, f.scan.AOIName, f.scan.AOIInstance})) {
        f.scan.AOIName = f.param(0);
        f.scan.AOIInstance = f.param(1);
    }
    return ExecStatus::Done;
}

} // namespace varnholt
