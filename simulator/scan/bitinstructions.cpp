// XIC, XIO, ONS, AFI, OTE, OTU, OTL, OSR, OSF. A bit reads as set only when
// its value text is exactly "1"; anything else ("??", "-1", "") is clear.

#include "simulator/scan/instructions.h"
#include "simulator/scan/rungcompiler.h"

namespace varnholt {

namespace {

bool isBitTag(const ExecFrame &f, int slot)
{
    return !f.isQuestionMark(slot) && !f.isLiteral(slot);
}

ExecStatus xic(ExecFrame &f)
{
    const bool set = f.holdIsOne(1);
    if (f.rung && !set)
        f.rung = false;
    // The mark follows the bit, not the rung, so a set bit is marked even on a false rung.
    f.mark(set);
    return ExecStatus::Done;
}

ExecStatus xio(ExecFrame &f)
{
    const bool set = f.holdIsOne(1);
    if (f.rung && set)
        f.rung = false;
    f.mark(!set);
    return ExecStatus::Done;
}

ExecStatus ons(ExecFrame &f)
{
    // An operand that is not entered or is a literal leaves the rung as it came.
    if (f.isUnset(1) || f.isLiteral(1))
        return ExecStatus::Done;
    // The bit remembers the rung of the last scan. For rung false, true, true the bit goes 0, 1, 1
    // and the rung leaves as false, true, false; a false rung arms it again.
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

ExecStatus afi(ExecFrame &f)
{
    f.rung = false;
    return ExecStatus::Done;
}

ExecStatus ote(ExecFrame &f)
{
    if (!isBitTag(f, 1))
        return ExecStatus::Done;
    // Writes on a false rung too, which clears the bit. The mark changes only when the write
    // succeeded.
    if (f.writeBit(1, f.rung))
        f.mark(f.rung);
    return ExecStatus::Done;
}

ExecStatus latch(ExecFrame &f, bool value)
{
    // A false rung writes nothing, so the bit keeps its state until the opposite instruction or
    // another write changes it.
    if (f.rung && isBitTag(f, 1) && !f.isUnset(1))
        f.writeBit(1, value);
    f.mark(f.rung);
    return ExecStatus::Done;
}

ExecStatus otl(ExecFrame &f) { return latch(f, true); }
ExecStatus otu(ExecFrame &f) { return latch(f, false); }

bool oneShotOperandsSet(const ExecFrame &f)
{
    for (int slot : {1, 2})
        if (f.isUnset(slot) || f.isLiteral(slot))
            return false;
    return true;
}

// Ball 1 shows the output bit in slot 2, ball 2 the storage bit in slot 1. Both are read back, so
// this must run after the writes.
void oneShotBalls(ExecFrame &f)
{
    f.ball(1, f.isOne(2));
    f.ball(2, f.isOne(1));
}

ExecStatus osr(ExecFrame &f)
{
    if (!oneShotOperandsSet(f))
        return ExecStatus::Done;
    // For rung false, true, true the storage bit goes 0, 1, 1 and the output bit 0, 1, 0: one scan
    // of output per rising edge. The rung itself is not changed.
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

ExecStatus osf(ExecFrame &f)
{
    if (!oneShotOperandsSet(f))
        return ExecStatus::Done;
    // The mirror of osr: a true rung sets the storage bit, and the first false scan finds it set,
    // turns the output on and clears it. Rung true, false, false gives output 0, 1, 0.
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

ExecStatus nop(ExecFrame &)
{
    return ExecStatus::Done;
}

} // namespace

void registerBitInstructions(InstructionTable &table)
{
    table.add(QStringLiteral("XIC"), xic, InstrKind::Input);
    table.add(QStringLiteral("XIO"), xio, InstrKind::Input);
    table.add(QStringLiteral("ONS"), ons, InstrKind::Input);
    table.add(QStringLiteral("AFI"), afi, InstrKind::Input);
    table.add(QStringLiteral("OTE"), ote, InstrKind::Output);
    table.add(QStringLiteral("OTL"), otl, InstrKind::Output);
    table.add(QStringLiteral("OTU"), otu, InstrKind::Output);
    table.add(QStringLiteral("OSR"), osr, InstrKind::Output);
    table.add(QStringLiteral("OSF"), osf, InstrKind::Output);
    // NOP does nothing and passes the power flow on.
    table.add(QStringLiteral("NOP"), nop, InstrKind::Output);
}

} // namespace varnholt
