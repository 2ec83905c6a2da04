// EQU, NEQ, LES, LEQ, GRT, GEQ, MEQ, LIM: tests that only ever make the rung
// false. A rung already false reads no operand.

#include "platform/text/numbertext.h"
#include "simulator/scan/instructions.h"

namespace varnholt {

namespace {

using platform::text::CLng;

// Reads the operands in slot order; false (rung cleared) when one is not entered.
bool operands(ExecFrame &f, int count, double *out)
{
    // All slots are checked before the first number is read, so a missing second operand also
    // keeps the first from being read.
    for (int slot = 1; slot <= count; ++slot)
        if (f.isUnset(slot)) {
            f.rung = false;
            return false;
        }
    for (int slot = 1; slot <= count; ++slot)
        out[slot - 1] = f.number(slot);
    return true;
}

template <bool (*Test)(double, double)>
ExecStatus compare(ExecFrame &f)
{
    double v[2];
    // The order of the tests matters: a false rung stops before any read, and operands has already
    // cleared the rung when it returns false.
    if (f.rung && operands(f, 2, v) && !Test(v[0], v[1]))
        f.rung = false;
    return ExecStatus::Done;
}

// Values are compared exactly as doubles, without a tolerance.
bool equ(double a, double b) { return a == b; }
bool neq(double a, double b) { return a != b; }
bool les(double a, double b) { return a < b; }
bool leq(double a, double b) { return a <= b; }
bool grt(double a, double b) { return a > b; }
bool geq(double a, double b) { return a >= b; }

ExecStatus meq(ExecFrame &f)
{
    if (!f.rung)
        return ExecStatus::Done;
    for (int slot = 1; slot <= 3; ++slot)
        if (f.isUnset(slot)) {
            f.rung = false;
            return ExecStatus::Done;
        }
    std::int32_t v[3];
    for (int slot = 1; slot <= 3; ++slot) {
        const auto n = CLng(f.value(slot));
        // A value that does not convert to a 32-bit integer fails the instruction and leaves the
        // rung unchanged.
        if (!n)
            return ExecStatus::Failed;
        v[slot - 1] = *n;
    }
    // Slot 2 is the mask, and only its set bits are compared. Source 18, mask 15 and compare 2
    // match, because 18 & 15 and 2 & 15 are both 2.
    if ((v[0] & v[1]) != (v[2] & v[1]))
        f.rung = false;
    return ExecStatus::Done;
}

ExecStatus lim(ExecFrame &f)
{
    double v[3];
    // When an operand is missing, operands has already made the rung false.
    if (!f.rung || !operands(f, 3, v))
        return ExecStatus::Done;
    const double low = v[0], test = v[1], high = v[2];
    const bool outside = test < low || test > high || low > high;
    const bool outsideReversed = test > low || test < high || low < high;
    if (outside && outsideReversed)
        f.rung = false;
    return ExecStatus::Done;
}

} // namespace

void registerCompareInstructions(InstructionTable &table)
{
    // The test is a template argument, so another two-operand comparison needs only a predicate
    // and a line here.
    table.add(QStringLiteral("EQU"), compare<equ>, InstrKind::Input);
    table.add(QStringLiteral("NEQ"), compare<neq>, InstrKind::Input);
    table.add(QStringLiteral("LES"), compare<les>, InstrKind::Input);
    table.add(QStringLiteral("LEQ"), compare<leq>, InstrKind::Input);
    table.add(QStringLiteral("GRT"), compare<grt>, InstrKind::Input);
    table.add(QStringLiteral("GEQ"), compare<geq>, InstrKind::Input);
    table.add(QStringLiteral("MEQ"), meq, InstrKind::Input);
    table.add(QStringLiteral("LIM"), lim, InstrKind::Input);
}

} // namespace varnholt
