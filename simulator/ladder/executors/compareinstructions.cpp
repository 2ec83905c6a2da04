#include "simulator/ladder/executors/compareinstructions.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/values/valuetexts.h"

namespace varnholt {

namespace {


// Reads the operands in slot order; false (rung cleared) when one is not entered.
bool operands(ExecFrame &f, int count, double *out)
{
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
    if (f.rung && operands(f, 2, v) && !Test(v[0], v[1]))
        f.rung = false;
    return ExecStatus::Done;
}

bool equ(double a, double b) { return a == b; }
bool neq(double a, double b) { return a != b; }
bool les(double a, double b) { return a < b; }
bool leq(double a, double b) { return a <= b; }
bool grt(double a, double b) { return a > b; }
bool geq(double a, double b) { return a >= b; }

} // namespace

ExecStatus ExecEQU(ExecFrame &f) { return compare<equ>(f); }
ExecStatus ExecNEQ(ExecFrame &f) { return compare<neq>(f); }
ExecStatus ExecLES(ExecFrame &f) { return compare<les>(f); }
ExecStatus ExecLEQ(ExecFrame &f) { return compare<leq>(f); }
ExecStatus ExecGRT(ExecFrame &f) { return compare<grt>(f); }
ExecStatus ExecGEQ(ExecFrame &f) { return compare<geq>(f); }

ExecStatus ExecMEQ(ExecFrame &f)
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
        const auto n = values::operandLong(f.value(slot));
        if (!n)
            return ExecStatus::Failed;
        v[slot - 1] = *n;
    }
    if ((v[0] & v[1]) != (v[2] & v[1]))
        f.rung = false;
    return ExecStatus::Done;
}

ExecStatus ExecLIM(ExecFrame &f)
{
    double v[3];
    if (!f.rung || !operands(f, 3, v))
        return ExecStatus::Done;
    const double low = v[0], test = v[1], high = v[2];
    const bool outside = test < low || test > high || low > high;
    const bool outsideReversed = test > low || test < high || low < high;
    if (outside && outsideReversed)
        f.rung = false;
    return ExecStatus::Done;
}

} // namespace varnholt
