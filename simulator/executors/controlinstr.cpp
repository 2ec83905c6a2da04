#include "simulator/executors/controlinstr.h"

#include "platform/text/numbertext.h"
#include "simulator/executors/bitarrays.h"
#include "simulator/executors/elementtext.h"
#include "simulator/executors/statistics.h"
#include "simulator/scan/instructions.h"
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

// Sets a status bit and, when it shows on an output, that output's light.
void set(InstrContext &c, QString &bit, bool value, int output = 0)
{
    bit = value ? kOne : kZero;
    if (output)
        c.light(output, value);
}

bool entered(const InstrContext &c, int count)
{
    for (int slot = 1; slot <= count; ++slot)
        if (isUnset(c.param(slot)))
            return false;
    return true;
}

void showSlot(InstrContext &c, int slot, std::int32_t value)
{
    if (slot < c.Param.size())
        c.Param[slot] = QString::number(value);
}

// The record of the Control operand with the Length slot showing LEN; null
// when an operand is missing or the Control names no CONTROL record.
ControlRecord *start(InstrContext &c, int required, int controlSlot, int lengthSlot)
{
    if (!entered(c, required))
        return nullptr;
    ControlRecord *r = controlRecord(c.sim, c.param(controlSlot));
    if (r)
        showSlot(c, lengthSlot, r->LEN);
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

bool shift(InstrContext &c, bool left)
{
    ControlRecord *r = start(c, 4, 2, 4);
    if (!r)
        return true;
    if (!c.rung) {
        set(c, r->EN, false, 1);
        set(c, r->DN, false, 2);
        set(c, r->ER, false);
        r->POS = 0;
        return true;
    }
    if (on(r->EN))
        return true;
    set(c, r->EN, true, 1);
    const QString source = platform::text::Val(readTag(c.sim, c.param(3))) != 0 ? kOne : kZero;
    if (r->LEN == 0) {
        set(c, r->DN, true, 2);
        r->UL = source;
        return true;
    }
    if (r->LEN < 0) {
        set(c, r->ER, true);
        return true;
    }
    const QString reg = ArrayToBits(c.sim, c.param(1), r->LEN);
    if (reg.isEmpty()) { // no SINT, INT or DINT element of that name
        set(c, r->ER, true);
        return true;
    }
    // Only the LEN bits from bit 0 of the start element move; the bits above
    // them in the last element covered stay.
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
    BitsToArray(c.sim, c.param(1), r->LEN, kept + shifted);
    set(c, r->DN, true, 2);
    return true;
}

// ---- FIFO and LIFO ----

// The status bits when nothing is transferred.
void statusUpdate(InstrContext &c, ControlRecord &r)
{
    if (r.LEN < 0 || r.POS < 0) {
        set(c, r.EM, true, 3);
        return;
    }
    set(c, r.EM, false, 3);
    if (r.POS == 0)
        set(c, r.EM, true, 3);
    if (r.POS >= r.LEN)
        set(c, r.DN, true, 2);
}

void finish(InstrContext &c, ControlRecord &r)
{
    if (!c.faulted() && r.POS < r.LEN)
        set(c, r.DN, false, 2);
    showSlot(c, 5, r.POS);
}

// The edge of a FIFO or LIFO transfer: on a false rung or a held one only
// the status bits change; on the rising edge the enable bit is set and a
// negative LEN or POS sets EM. True when the transfer goes on.
bool transferEdge(InstrContext &c, ControlRecord &r, QString &enable)
{
    if (!c.rung)
        set(c, enable, false, 1);
    if (!c.rung || on(enable)) {
        statusUpdate(c, r);
        finish(c, r);
        return false;
    }
    set(c, enable, true, 1);
    if (r.LEN < 0 || r.POS < 0) {
        set(c, r.EM, true, 3);
        finish(c, r);
        return false;
    }
    return true;
}

// FFL and LFL: the load into element POS - 1 of the array of arraySlot.
bool load(InstrContext &c, bool longFault)
{
    ControlRecord *r = start(c, 4, 3, 4);
    if (!r)
        return true;
    if (!transferEdge(c, *r, r->EN))
        return true;
    set(c, r->EM, false, longFault ? 0 : 3);
    set(c, r->DN, false);
    if (!increment(r->POS))
        return false;
    if (r->POS >= r->LEN)
        set(c, r->DN, true, 2);
    const QString name = arrayName(c.param(2));
    if (arraySize(c.sim, name) < r->LEN) {
        c.raiseMajorFault(longFault);
        finish(c, *r);
        return true;
    }
    if (r->POS > r->LEN)
        --r->POS;
    else
        writeTag(c.sim, elementText(name, r->POS - 1), readTag(c.sim, c.param(1)));
    finish(c, *r);
    return true;
}

} // namespace

bool ExecBSL(InstrContext &c)
{
    return shift(c, true);
}

bool ExecBSR(InstrContext &c)
{
    return shift(c, false);
}

bool ExecFFL(InstrContext &c)
{
    return load(c, false);
}

bool ExecLFL(InstrContext &c)
{
    return load(c, true);
}

bool ExecFFU(InstrContext &c)
{
    ControlRecord *r = start(c, 4, 3, 4);
    if (!r)
        return true;
    if (!transferEdge(c, *r, r->EU))
        return true;
    set(c, r->EM, false, 3);
    const QString name = arrayName(c.param(1));
    const std::int32_t size = arraySize(c.sim, name);
    if (size < r->LEN) {
        c.raiseMajorFault(false);
        finish(c, *r);
        return true;
    }
    if (r->POS <= 1)
        set(c, r->EM, true, 3);
    if (r->POS >= 1) {
        --r->POS;
        // The head of the FIFO is element 0, whatever subscript the operand shows.
        writeTag(c.sim, c.param(2), readTag(c.sim, elementText(name, 0)));
        for (std::int32_t i = 1; i <= r->LEN; ++i)
            writeTag(c.sim, elementText(name, i - 1), i < size ? readTag(c.sim, elementText(name, i)) : kZero);
    } else {
        writeTag(c.sim, c.param(2), kZero);
    }
    finish(c, *r);
    return true;
}

bool ExecLFU(InstrContext &c)
{
    ControlRecord *r = start(c, 4, 3, 4);
    if (!r)
        return true;
    if (!transferEdge(c, *r, r->EU))
        return true;
    set(c, r->EM, false, 3);
    if (r->POS <= 1)
        set(c, r->EM, true, 3);
    if (r->POS <= 0) {
        writeTag(c.sim, c.param(2), kZero);
    } else {
        if (r->POS > r->LEN)
            r->POS = r->LEN;
        --r->POS;
        const QString name = arrayName(c.param(1));
        if (r->LEN > arraySize(c.sim, name)) {
            c.raiseMajorFault(true);
        } else {
            const QString top = elementText(name, r->POS);
            writeTag(c.sim, c.param(2), readTag(c.sim, top));
            writeTag(c.sim, top, kZero);
        }
    }
    finish(c, *r);
    return true;
}

// ---- sequencers ----

namespace {

struct Step {
    QString name;
    std::int64_t start = 0;
    std::int32_t size = 0;
    // The element of position pos; empty when it lies outside the array.
    QString at(std::int64_t pos) const
    {
        const std::int64_t i = std::max<std::int64_t>(0, start + pos);
        return i < size ? elementText(name, i) : QString();
    }
};

Step stepOf(InstrContext &c)
{
    const QString &array = c.param(1);
    Step s;
    const qsizetype open = array.lastIndexOf(u'[');
    if (open >= 0) {
        s.name = array.left(open);
        const qsizetype close = array.indexOf(u']', open);
        s.start = platform::text::CLng(array.mid(open + 1, close < 0 ? -1 : close - open - 1)).value_or(0);
    } else {
        s.name = array;
    }
    s.size = arraySize(c.sim, arrayName(array));
    return s;
}

// Source (slot 3) and the step element compared under Mask (slot 2), each a
// strict 32-bit number; nullopt when one is not.
std::optional<bool> maskedEqual(InstrContext &c, const QString &element)
{
    const auto mask = platform::text::CLng(readTag(c.sim, c.param(2)));
    const auto a = platform::text::CLng(readTag(c.sim, c.param(3)));
    const auto b = platform::text::CLng(readTag(c.sim, element));
    if (!mask || !a || !b)
        return std::nullopt;
    return (*a & *mask) == (*b & *mask);
}

// The step advance; false when the new step lies beyond the array (ER set
// and the major fault raised).
bool advance(InstrContext &c, ControlRecord &r, const Step &s)
{
    set(c, r.EN, true, 1);
    set(c, r.ER, false);
    if (r.POS < r.LEN) {
        ++r.POS;
        if (s.at(r.POS).isEmpty()) {
            set(c, r.ER, true);
            c.raiseMajorFault(true);
            return false;
        }
    } else {
        r.POS = 1;
    }
    return true;
}

} // namespace

bool ExecSQI(InstrContext &c)
{
    ControlRecord *r = start(c, 5, 4, 5);
    if (!r)
        return true;
    if (c.rung) {
        const Step s = stepOf(c);
        const QString element = s.at(r->POS);
        if (r->LEN > 0 && r->POS >= 0 && r->POS <= r->LEN && !element.isEmpty()) {
            set(c, r->ER, false);
            const auto equal = maskedEqual(c, element);
            if (!equal)
                return false;
            if (!*equal)
                c.rung = false;
        } else {
            // An invalid LEN or POS is the CONTROL's error, not a failed
            // compare: the rung goes on as it was.
            set(c, r->ER, true);
        }
    }
    showSlot(c, 6, r->POS);
    return true;
}

bool ExecSQC(InstrContext &c)
{
    ControlRecord *r = start(c, 5, 4, 5);
    if (!r)
        return true;
    const Step s = stepOf(c);
    if (!c.rung) {
        set(c, r->EN, false, 1);
        set(c, r->DN, false, 2);
        set(c, r->FD, false, 3);
    } else if (r->LEN <= 0 || r->POS < 0 || r->POS > r->LEN) {
        if (r->POS == r->LEN)
            set(c, r->DN, true, 2);
        set(c, r->ER, true);
    } else {
        set(c, r->ER, false);
        if (!on(r->EN) && !advance(c, *r, s)) {
            showSlot(c, 6, r->POS);
            return true;
        }
        if (r->POS == r->LEN)
            set(c, r->DN, true, 2);
        if (r->POS > r->LEN) {
            set(c, r->ER, true);
        } else {
            const auto equal = maskedEqual(c, s.at(r->POS));
            if (!equal)
                return false;
            set(c, r->FD, *equal, 3);
        }
    }
    showSlot(c, 6, r->POS);
    return true;
}

namespace {

// The frame SQO and SQL share: EN cleared on a false rung, ER for a LEN or
// POS out of range, the step advance on the rising edge; then the step's
// action on every true scan.
template <typename Action>
bool stepped(InstrContext &c, int required, int controlSlot, int lengthSlot, int positionSlot, Action action)
{
    ControlRecord *r = start(c, required, controlSlot, lengthSlot);
    if (!r)
        return true;
    const Step s = stepOf(c);
    bool ok = true;
    if (!c.rung) {
        set(c, r->EN, false, 1);
    } else if (r->LEN <= 0 || r->POS < 0) {
        if (r->POS == r->LEN)
            set(c, r->DN, true, 2);
        set(c, r->ER, true);
    } else if (on(r->EN) || advance(c, *r, s)) {
        ok = action(*r, s);
    }
    showSlot(c, positionSlot, r->POS);
    return ok;
}

} // namespace

bool ExecSQO(InstrContext &c)
{
    return stepped(c, 5, 4, 5, 6, [&](ControlRecord &r, const Step &s) {
        set(c, r.DN, r.POS == r.LEN, 2);
        if (r.POS > r.LEN) {
            set(c, r.ER, true);
            return true;
        }
        const auto d = platform::text::CLng(readTag(c.sim, c.param(3)));
        const auto m = platform::text::CLng(readTag(c.sim, c.param(2)));
        const auto e = platform::text::CLng(readTag(c.sim, s.at(r.POS)));
        if (!d || !m || !e)
            return false;
        writeTag(c.sim, c.param(3), QString::number((*d & ~*m) | (*e & *m)));
        return true;
    });
}

bool ExecSQL(InstrContext &c)
{
    return stepped(c, 4, 3, 4, 5, [&](ControlRecord &r, const Step &s) {
        if (r.POS == r.LEN)
            set(c, r.DN, true, 2);
        if (r.POS > r.LEN)
            set(c, r.ER, true);
        else if (s.at(r.LEN).isEmpty()) // the last step lies beyond the array
            c.raiseMajorFault(true);
        else
            writeTag(c.sim, s.at(r.POS), readTag(c.sim, c.param(2)));
        return true;
    });
}

// ---- statistics and sort ----

namespace {

template <typename Calc>
bool statistics(InstrContext &c, int required, int controlSlot, int lengthSlot, int positionSlot, Calc calc)
{
    ControlRecord *r = start(c, required, controlSlot, lengthSlot);
    if (!r)
        return true;
    if (!c.rung) {
        r->POS = 0;
        if (on(r->DN)) {
            set(c, r->EN, false, 1);
            set(c, r->DN, false, 2);
            set(c, r->ER, false, 3);
        }
    } else {
        set(c, r->EN, true, 1);
        if (!on(r->ER) && !on(r->DN)) {
            if (r->LEN < 0 || r->POS < 0) {
                c.raiseMajorFault(true);
            } else if (r->LEN == 0) {
                set(c, r->DN, true, 2);
            } else {
                if (!calc())
                    set(c, r->ER, true, 3);
                set(c, r->DN, true, 2);
                const std::int64_t pos = std::int64_t(r->POS) + r->LEN;
                if (pos > std::numeric_limits<std::int32_t>::max())
                    return false;
                r->POS = std::int32_t(pos);
            }
        }
    }
    showSlot(c, positionSlot, r->POS);
    return true;
}

} // namespace

bool ExecAVEControl(InstrContext &c)
{
    return statistics(c, 5, 4, 5, 6,
                      [&] { return ExecAVE(c.sim, c.param(1), c.param(2), c.param(3), c.param(5)); });
}

bool ExecSTDControl(InstrContext &c)
{
    return statistics(c, 5, 4, 5, 6,
                      [&] { return ExecSTD(c.sim, c.param(1), c.param(2), c.param(3), c.param(5)); });
}

bool ExecSRTControl(InstrContext &c)
{
    return statistics(c, 4, 3, 4, 5, [&] { return ExecSRT(c.sim, c.param(1), c.param(2), c.param(4)); });
}

} // namespace varnholt
