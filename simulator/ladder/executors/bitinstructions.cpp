#include "simulator/ladder/executors/bitinstructions.h"

#include "simulator/ladder/scan/rungcompiler.h"

namespace varnholt {

namespace {

bool isBitTag(const ExecFrame &f, int slot)
{
    return !f.isQuestionMark(slot) && !f.isLiteral(slot);
}

ExecStatus latch(ExecFrame &f, bool value)
{
    if (f.rung && isBitTag(f, 1) && !f.isUnset(1))
        f.writeBit(1, value);
    f.mark(f.rung);
    return ExecStatus::Done;
}

bool oneShotOperandsSet(const ExecFrame &f)
{
    for (int slot : {1, 2})
        if (f.isUnset(slot) || f.isLiteral(slot))
            return false;
    return true;
}

void oneShotBalls(ExecFrame &f)
{
    f.ball(1, f.isOne(2));
    f.ball(2, f.isOne(1));
}

} // namespace

ExecStatus ExecXIC(ExecFrame &f)
{
    const bool set = f.holdIsOne(1);
    if (f.rung && !set)
        f.rung = false;
    f.mark(set);
    return ExecStatus::Done;
}

ExecStatus ExecXIO(ExecFrame &f)
{
    const bool set = f.holdIsOne(1);
    if (f.rung && set)
        f.rung = false;
    f.mark(!set);
    return ExecStatus::Done;
}

ExecStatus ExecONS(ExecFrame &f)
{
    if (f.isUnset(1) || f.isLiteral(1))
        return ExecStatus::Done;
    if (!f.rung) {
        f.writeBit(1, false);
    } else if (!f.isOne(1)) {
        f.writeBit(1, true);
    } else {
        f.rung = false;
    }
    f.mark(f.rung);
    return ExecStatus::Done;
}

ExecStatus ExecAFI(ExecFrame &f)
{
    f.rung = false;
    return ExecStatus::Done;
}

ExecStatus ExecOTE(ExecFrame &f)
{
    if (!isBitTag(f, 1))
        return ExecStatus::Done;
    if (f.writeBit(1, f.rung))
        f.mark(f.rung);
    return ExecStatus::Done;
}

ExecStatus ExecOTL(ExecFrame &f) { return latch(f, true); }
ExecStatus ExecOTU(ExecFrame &f) { return latch(f, false); }

ExecStatus ExecOSR(ExecFrame &f)
{
    if (!oneShotOperandsSet(f))
        return ExecStatus::Done;
    if (f.rung) {
        if (!f.isOne(1)) {
            f.writeBit(1, true);
            f.writeBit(2, true);
        } else {
            f.writeBit(2, false);
        }
    } else {
        f.writeBit(1, false);
        f.writeBit(2, false);
    }
    oneShotBalls(f);
    return ExecStatus::Done;
}

ExecStatus ExecOSF(ExecFrame &f)
{
    if (!oneShotOperandsSet(f))
        return ExecStatus::Done;
    if (!f.rung) {
        if (!f.isOne(1)) {
            f.writeBit(2, false);
        } else {
            f.writeBit(2, true);
            f.writeBit(1, false);
        }
    } else {
        f.writeBit(1, true);
        f.writeBit(2, false);
    }
    oneShotBalls(f);
    return ExecStatus::Done;
}

ExecStatus ExecNOP(ExecFrame &)
{
    return ExecStatus::Done;
}

ExecStatus PrescanOTE(ExecFrame &f)
{
    if (isBitTag(f, 1) && !f.isUnset(1))
        f.writeBit(1, false);
    return ExecStatus::Done;
}

ExecStatus PrescanONS(ExecFrame &f)
{
    if (!f.isUnset(1) && !f.isLiteral(1))
        f.writeBit(1, true);
    return ExecStatus::Done;
}

ExecStatus PrescanOSR(ExecFrame &f)
{
    if (oneShotOperandsSet(f)) {
        f.writeBit(1, true);
        f.writeBit(2, false);
    }
    return ExecStatus::Done;
}

ExecStatus PrescanOSF(ExecFrame &f)
{
    if (oneShotOperandsSet(f)) {
        f.writeBit(1, false);
        f.writeBit(2, false);
    }
    return ExecStatus::Done;
}

} // namespace varnholt
