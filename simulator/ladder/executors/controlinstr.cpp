#include "simulator/ladder/executors/controlinstr.h"

#include "platform/text/numbertext.h"
#include "simulator/ladder/executors/bitarrays.h"
#include "simulator/ladder/executors/elementtext.h"
#include "simulator/ladder/executors/statistics.h"
#include "simulator/ladder/executors/scanrecords.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tagvalues.h"

#include <limits>

namespace varnholt {

namespace {

const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");

bool on(const QString &bit)
{
    return bit == kOne;
}

// Where the instruction stands, as the long major-fault text names it.
QString faultLocation(const ExecFrame &f)
{
    const auto rout = std::size_t(f.scan.ScanRout);
    const QString routine = rout < f.program.routines.size() ? f.program.routines[rout].name : QString();
    return QStringLiteral("\r\nProgram: %1\r\nRoutine: %2\r\nRung: %3\r\nInstruction: %4")
        .arg(f.program.name, routine)
        .arg(f.scan.ScanRung)
        .arg(f.scan.ScanElem);
}

// The short text (FIFO) or the one naming program, routine, rung and
// element; the scan engine stops the run after the instruction.
void raiseMajorFault(ExecFrame &f, bool withLocation)
{
    f.scan.MajorFault = QLatin1String(kMajorFaultText);
    if (withLocation)
        f.scan.MajorFault += faultLocation(f);
}

// Sets a status bit and, when it shows on an output, that output's light.
void set(ExecFrame &f, QString &bit, bool value, int output = 0)
{
    bit = value ? kOne : kZero;
    if (output)
        f.ball(output, value);
}

bool entered(const ExecFrame &f, int count)
{
    for (int slot = 1; slot <= count; ++slot)
        if (isUnset(f.param(slot)))
            return false;
    return true;
}

void showSlot(ExecFrame &f, int slot, std::int32_t value)
{
    if (slot < f.Param.size())
        f.Param[slot] = QString::number(value);
}

// The record of the Control operand with the Length slot showing LEN; null
// when an operand is missing or the Control names no CONTROL record.
ControlRecord *start(ExecFrame &f, int required, int controlSlot, int lengthSlot)
{
    if (!entered(f, required))
        return nullptr;
    ControlRecord *r = controlRecord(f.sim, f.param(controlSlot));
    if (r)
        showSlot(f, lengthSlot, r->LEN);
    return r;
}

QString arrayName(const QString &operand)
{
    const qsizetype open = operand.indexOf(u'[');
    return open < 0 ? operand : operand.left(open);
}

bool increment(std::int32_t &v)
{
    if (v == std::numeric_limits<std::int32_t>::max())
        return false;
    ++v;
    return true;
}

// ---- bit shifts ----

bool shift(ExecFrame &f, bool left)
{
    ControlRecord *r = start(f, 4, 2, 4);
    if (!r)
        return true;
    if (!f.rung) {
        set(f, r->EN, false, 1);
        set(f, r->DN, false, 2);
        set(f, r->ER, false);
        r->POS = 0;
        return true;
    }
    if (on(r->EN))
        return true;
    set(f, r->EN, true, 1);
    const QString source = platform::text::Val(readTag(f.sim, f.param(3))) != 0 ? kOne : kZero;
    if (r->LEN == 0) {
        set(f, r->DN, true, 2);
        r->UL = source;
        return true;
    }
    if (r->LEN < 0) {
        set(f, r->ER, true);
        return true;
    }
    const QString reg = ArrayToBits(f.sim, f.param(1), r->LEN);
    if (reg.isEmpty()) { // no SINT, INT or DINT element of that name
        set(f, r->ER, true);
        return true;
    }
    // The register is the LEN bits from bit 0 of the start element: only
    // they move, the bits above them in the last element covered stay, and
    // the bit pushed out of the register is the one unloaded. Moving every
    // bit of the elements covered would change bits no register holds (a
    // BSL of length 5 on a DINT reached bits 5 to 31 and unloaded bit 31).
    const qsizetype count = std::min<qsizetype>(reg.size(), r->LEN);
    const QString kept = reg.left(reg.size() - count);
    const QString moved = reg.right(count);
    QString shifted;
    if (left) {
        r->UL = moved.left(1);
        shifted = moved.mid(1) + source;
    } else {
        r->UL = moved.right(1);
        shifted = source + moved.left(count - 1);
    }
    BitsToArray(f.sim, f.param(1), r->LEN, kept + shifted);
    set(f, r->DN, true, 2);
    return true;
}

// ---- FIFO and LIFO ----

// The status bits when nothing is transferred.
void statusUpdate(ExecFrame &f, ControlRecord &r)
{
    if (r.LEN < 0 || r.POS < 0) {
        set(f, r.EM, true, 3);
        return;
    }
    set(f, r.EM, false, 3);
    if (r.POS == 0)
        set(f, r.EM, true, 3);
    if (r.POS >= r.LEN)
        set(f, r.DN, true, 2);
}

// The end of every FIFO and LIFO path, a major fault's too: DN never stays
// on below LEN, whatever a tag edit left in it.
void finish(ExecFrame &f, ControlRecord &r)
{
    if (r.POS < r.LEN)
        set(f, r.DN, false, 2);
    showSlot(f, 5, r.POS);
}

// The edge of a FIFO or LIFO transfer: on a false rung or a held one only
// the status bits change; on the rising edge the enable bit is set and a
// negative LEN or POS sets EM. True when the transfer goes on.
bool transferEdge(ExecFrame &f, ControlRecord &r, QString &enable)
{
    if (!f.rung)
        set(f, enable, false, 1);
    if (!f.rung || on(enable)) {
        statusUpdate(f, r);
        finish(f, r);
        return false;
    }
    set(f, enable, true, 1);
    if (r.LEN < 0 || r.POS < 0) {
        set(f, r.EM, true, 3);
        finish(f, r);
        return false;
    }
    return true;
}

// FFL and LFL: the load into element POS - 1 of the array of arraySlot.
bool load(ExecFrame &f, bool longFault)
{
    ControlRecord *r = start(f, 4, 3, 4);
    if (!r)
        return true;
    if (!transferEdge(f, *r, r->EN))
        return true;
    set(f, r->EM, false, longFault ? 0 : 3);
    set(f, r->DN, false);
    if (!increment(r->POS))
        return false;
    if (r->POS >= r->LEN)
        set(f, r->DN, true, 2);
    const QString name = arrayName(f.param(2));
    if (arraySize(f.sim, name) < r->LEN) {
        raiseMajorFault(f, longFault);
        finish(f, *r);
        return true;
    }
    if (r->POS > r->LEN)
        --r->POS;
    else
        writeTag(f.sim, elementText(name, r->POS - 1), readTag(f.sim, f.param(1)));
    finish(f, *r);
    return true;
}

} // namespace

ExecStatus ExecBSL(ExecFrame &f)
{
    return doneIf(shift(f, true));
}

ExecStatus ExecBSR(ExecFrame &f)
{
    return doneIf(shift(f, false));
}

ExecStatus ExecFFL(ExecFrame &f)
{
    return doneIf(load(f, false));
}

ExecStatus ExecLFL(ExecFrame &f)
{
    return doneIf(load(f, true));
}

ExecStatus ExecFFU(ExecFrame &f)
{
    ControlRecord *r = start(f, 4, 3, 4);
    if (!r)
        return ExecStatus::Done;
    if (!transferEdge(f, *r, r->EU))
        return ExecStatus::Done;
    set(f, r->EM, false, 3);
    const QString name = arrayName(f.param(1));
    const std::int32_t size = arraySize(f.sim, name);
    if (size < r->LEN) {
        raiseMajorFault(f, false);
        finish(f, *r);
        return ExecStatus::Done;
    }
    if (r->POS <= 1)
        set(f, r->EM, true, 3);
    if (r->POS >= 1) {
        --r->POS;
        // The head of the FIFO is element 0, whatever subscript the operand shows.
        writeTag(f.sim, f.param(2), readTag(f.sim, elementText(name, 0)));
        // The move counts in 16 bits: a longer FIFO ends the instruction
        // here, Dest written and POS counted down, nothing moved.
        if (r->LEN > std::numeric_limits<std::int16_t>::max())
            return ExecStatus::Failed;
        for (std::int32_t i = 1; i <= r->LEN; ++i)
            writeTag(f.sim, elementText(name, i - 1), i < size ? readTag(f.sim, elementText(name, i)) : kZero);
    } else {
        writeTag(f.sim, f.param(2), kZero);
    }
    finish(f, *r);
    return ExecStatus::Done;
}

ExecStatus ExecLFU(ExecFrame &f)
{
    ControlRecord *r = start(f, 4, 3, 4);
    if (!r)
        return ExecStatus::Done;
    if (!transferEdge(f, *r, r->EU))
        return ExecStatus::Done;
    set(f, r->EM, false, 3);
    if (r->POS <= 1)
        set(f, r->EM, true, 3);
    if (r->POS <= 0) {
        writeTag(f.sim, f.param(2), kZero);
    } else {
        if (r->POS > r->LEN)
            r->POS = r->LEN;
        --r->POS;
        const QString name = arrayName(f.param(1));
        if (r->LEN > arraySize(f.sim, name)) {
            raiseMajorFault(f, true);
        } else {
            const QString top = elementText(name, r->POS);
            writeTag(f.sim, f.param(2), readTag(f.sim, top));
            writeTag(f.sim, top, kZero);
        }
    }
    finish(f, *r);
    return ExecStatus::Done;
}

// ---- sequencers ----

namespace {

struct Step {
    QString name;
    std::int64_t start = 0;
    std::int32_t size = 0;
    std::int64_t index(std::int64_t pos) const { return std::max<std::int64_t>(0, start + pos); }
    // The element of position pos. The size tests compare POS and LEN with
    // the element count, so a start subscript above 0 can reach an element
    // just past the array's end: it reads as 0 and takes no write.
    QString at(std::int64_t pos) const { return elementText(name, index(pos)); }
    bool inside(std::int64_t pos) const { return index(pos) < size; }
    QString read(Simulator &sim, std::int64_t pos) const { return inside(pos) ? readTag(sim, at(pos)) : kZero; }
};

Step stepOf(ExecFrame &f)
{
    const QString &array = f.param(1);
    Step s;
    const qsizetype open = array.lastIndexOf(u'[');
    if (open >= 0) {
        s.name = array.left(open);
        const qsizetype close = array.indexOf(u']', open);
        s.start = platform::text::CLng(array.mid(open + 1, close < 0 ? -1 : close - open - 1)).value_or(0);
    } else {
        s.name = array;
    }
    s.size = arraySize(f.sim, arrayName(array));
    return s;
}

// Source (slot 3) and the step element compared under Mask (slot 2), each a
// strict 32-bit number; nullopt when one is not.
std::optional<bool> maskedEqual(ExecFrame &f, const QString &elementValue)
{
    const auto mask = platform::text::CLng(readTag(f.sim, f.param(2)));
    const auto a = platform::text::CLng(readTag(f.sim, f.param(3)));
    const auto b = platform::text::CLng(elementValue);
    if (!mask || !a || !b)
        return std::nullopt;
    return (*a & *mask) == (*b & *mask);
}

// The step advance. A POS past the array's element count is the major
// fault (ER set); the instruction still carries out its step action.
void advance(ExecFrame &f, ControlRecord &r, const Step &s)
{
    set(f, r.EN, true, 1);
    set(f, r.ER, false);
    if (r.POS < r.LEN) {
        ++r.POS;
        if (r.POS > s.size) {
            set(f, r.ER, true);
            raiseMajorFault(f, true);
        }
    } else {
        r.POS = 1;
    }
}

} // namespace

ExecStatus ExecSQI(ExecFrame &f)
{
    ControlRecord *r = start(f, 5, 4, 5);
    if (!r)
        return ExecStatus::Done;
    if (f.rung) {
        if (r->LEN > 0 && r->POS >= 0 && r->POS <= r->LEN) {
            set(f, r->ER, false);
            const auto equal = maskedEqual(f, stepOf(f).read(f.sim, r->POS));
            if (!equal)
                return ExecStatus::Failed;
            if (!*equal)
                f.rung = false;
        } else {
            // An invalid LEN or POS is the CONTROL's error, not a failed
            // compare: the rung goes on as it was.
            set(f, r->ER, true);
        }
    }
    showSlot(f, 6, r->POS);
    return ExecStatus::Done;
}

ExecStatus ExecSQC(ExecFrame &f)
{
    ControlRecord *r = start(f, 5, 4, 5);
    if (!r)
        return ExecStatus::Done;
    const Step s = stepOf(f);
    if (!f.rung) {
        set(f, r->EN, false, 1);
        set(f, r->DN, false, 2);
        set(f, r->FD, false, 3);
    } else if (r->LEN <= 0 || r->POS < 0 || r->POS > r->LEN) {
        if (r->POS == r->LEN)
            set(f, r->DN, true, 2);
        set(f, r->ER, true);
    } else {
        set(f, r->ER, false);
        if (!on(r->EN))
            advance(f, *r, s);
        if (r->POS == r->LEN)
            set(f, r->DN, true, 2);
        if (r->POS > r->LEN) {
            set(f, r->ER, true);
        } else {
            const auto equal = maskedEqual(f, s.read(f.sim, r->POS));
            if (!equal)
                return ExecStatus::Failed;
            set(f, r->FD, *equal, 3);
        }
    }
    showSlot(f, 6, r->POS);
    return ExecStatus::Done;
}

namespace {

// The frame SQO and SQL share: EN cleared on a false rung, ER for a LEN or
// POS out of range, the step advance on the rising edge; then the step's
// action on every true scan.
template <typename Action>
bool stepped(ExecFrame &f, int required, int controlSlot, int lengthSlot, int positionSlot, Action action)
{
    ControlRecord *r = start(f, required, controlSlot, lengthSlot);
    if (!r)
        return true;
    const Step s = stepOf(f);
    bool ok = true;
    if (!f.rung) {
        set(f, r->EN, false, 1);
    } else if (r->LEN <= 0 || r->POS < 0) {
        if (r->POS == r->LEN)
            set(f, r->DN, true, 2);
        set(f, r->ER, true);
    } else {
        if (!on(r->EN))
            advance(f, *r, s);
        ok = action(*r, s);
    }
    showSlot(f, positionSlot, r->POS);
    return ok;
}

} // namespace

ExecStatus ExecSQO(ExecFrame &f)
{
    return doneIf(stepped(f, 5, 4, 5, 6, [&](ControlRecord &r, const Step &s) {
        set(f, r.DN, r.POS == r.LEN, 2);
        if (r.POS > r.LEN) {
            set(f, r.ER, true);
            return true;
        }
        const auto d = platform::text::CLng(readTag(f.sim, f.param(3)));
        const auto m = platform::text::CLng(readTag(f.sim, f.param(2)));
        const auto e = platform::text::CLng(s.read(f.sim, r.POS));
        if (!d || !m || !e)
            return false;
        writeTag(f.sim, f.param(3), QString::number((*d & ~*m) | (*e & *m)));
        return true;
    }));
}

ExecStatus ExecSQL(ExecFrame &f)
{
    return doneIf(stepped(f, 4, 3, 4, 5, [&](ControlRecord &r, const Step &s) {
        if (r.POS == r.LEN)
            set(f, r.DN, true, 2);
        if (r.POS > r.LEN)
            set(f, r.ER, true);
        else if (r.LEN > s.size)
            raiseMajorFault(f, true);
        else if (s.inside(r.POS))
            writeTag(f.sim, s.at(r.POS), readTag(f.sim, f.param(2)));
        return true;
    }));
}

// ---- statistics and sort ----

namespace {

// A Length past the array's end is no fault: the walk takes the elements
// there are (AVE still divides by Length, SRT sorts those it found).
template <typename Calc>
bool statistics(ExecFrame &f, int required, int controlSlot, int lengthSlot, int positionSlot, Calc calc)
{
    ControlRecord *r = start(f, required, controlSlot, lengthSlot);
    if (!r)
        return true;
    if (!f.rung) {
        r->POS = 0;
        if (on(r->DN)) {
            set(f, r->EN, false, 1);
            set(f, r->DN, false, 2);
            set(f, r->ER, false, 3);
        }
    } else {
        set(f, r->EN, true, 1);
        if (!on(r->ER) && !on(r->DN)) {
            // A negative LEN or POS is the major fault, but the instruction
            // still finishes this pass: the calculation runs, DN is set and
            // POS moves on, so the record shows what the faulting pass did.
            if (r->LEN < 0 || r->POS < 0)
                raiseMajorFault(f, true);
            if (r->LEN == 0) {
                set(f, r->DN, true, 2);
            } else {
                if (!calc())
                    set(f, r->ER, true, 3);
                set(f, r->DN, true, 2);
                const std::int64_t pos = std::int64_t(r->POS) + r->LEN;
                if (pos > std::numeric_limits<std::int32_t>::max() || pos < std::numeric_limits<std::int32_t>::min())
                    return false;
                r->POS = std::int32_t(pos);
            }
        }
    }
    showSlot(f, positionSlot, r->POS);
    return true;
}

} // namespace

ExecStatus ExecAVE(ExecFrame &f)
{
    return doneIf(statistics(f, 5, 4, 5, 6,
                             [&] { return ExecAVE(f.sim, f.param(1), f.param(2), f.param(3), f.param(5)); }));
}

ExecStatus ExecSTD(ExecFrame &f)
{
    return doneIf(statistics(f, 5, 4, 5, 6,
                             [&] { return ExecSTD(f.sim, f.param(1), f.param(2), f.param(3), f.param(5)); }));
}

ExecStatus ExecSRT(ExecFrame &f)
{
    return doneIf(
        statistics(f, 4, 3, 4, 5, [&] { return ExecSRT(f.sim, f.param(1), f.param(2), f.param(4)); }));
}

ControlRecord *controlRecord(Simulator &sim, const QString &text)
{
    const int at = LookUpControlR6(sim.Tags, text);
    if (at < 0 || at >= int(sim.Tags.ControlR6.records.size()) - 1)
        return nullptr;
    return &sim.Tags.ControlR6.records[std::size_t(at)];
}

} // namespace varnholt
