/*
 * Reads and writes an instruction's operands by slot number, through the scan's frame when there
 * is one and straight on the simulator's tags otherwise. The optional-returning shortcuts have no
 * such second route: without a frame they give nullopt and the caller falls back to the text.
 */
#include "simulator/executors/instrcontext.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/executors/elementtext.h"
#include "simulator/scan/instructions.h"
#include "simulator/scan/scanrecords.h"
#include "simulator/state/simulator.h"

#include <utility>

namespace varnholt {

const QString &InstrContext::param(int slot) const
{
    // Static, so that the reference returned for a slot out of range outlives the call.
    static const QString none;
    // Read through the const list: the frame's list shares the compiled
    // instruction's texts, and a writable access would copy them all.
    return slot >= 0 && slot < Param.size() ? std::as_const(Param)[slot] : none;
}

QString InstrContext::read(int slot) const
{
    if (frame)
        return frame->value(slot);
    return readTag(sim, param(slot));
}

double InstrContext::number(int slot) const
{
    if (frame)
        return frame->number(slot);
    return platform::text::Val(readTag(sim, param(slot)));
}

std::optional<double> InstrContext::readWhole(int slot) const
{
    return frame ? frame->wholeNumber(slot) : std::nullopt;
}

std::optional<double> InstrContext::readPlain(int slot) const
{
    return frame ? frame->plainNumber(slot) : std::nullopt;
}

bool InstrContext::write(int slot, const QString &value) const
{
    if (frame)
        return frame->write(slot, value);
    return writeTag(sim, param(slot), value);
}

bool InstrContext::writeNumber(int slot, double value) const
{
    if (frame)
        return frame->writeNumber(slot, value);
    return writeTag(sim, param(slot), platform::text::doubleText(value));
}

std::optional<bool> InstrContext::writeValue(int slot, double readBack) const
{
    return frame ? frame->writeValue(slot, readBack) : std::nullopt;
}

void InstrContext::raiseMajorFault(bool withLocation)
{
    majorFault = QLatin1String(kMajorFaultText);
    // The location callback may be unset, and calling an empty std::function throws.
    if (withLocation && location)
        majorFault += location();
}

ControlRecord *controlRecord(Simulator &sim, const QString &text)
{
    const int at = LookUpControlR6(sim.Tags, text);
    // The list's last record is not handed out: with 10 records only 0 to 8 pass. Subtracting as
    // int keeps an empty list at -1 rather than wrapping.
    if (at < 0 || at >= int(sim.Tags.ControlR6.records.size()) - 1)
        return nullptr;
    // Points into the simulator's own list, so changes made through it are changes to the record
    // itself.
    return &sim.Tags.ControlR6.records[std::size_t(at)];
}

} // namespace varnholt
