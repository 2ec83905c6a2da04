#pragma once
// The instructions that compute every scan their rung is true, without
// edge or record: arithmetic, trigonometry and logarithms, BCD conversion,
// moves and bitwise logic, and the gates around MOD, DIV, COP, FLL, SIZE,
// SWPB and BTD. Each returns false on a run-time failure (a strict reading
// of a text that is no number, a result no number can hold); Dest then
// keeps its value.

#include "simulator/executors/instrcontext.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt {

using InstrExec = bool (*)(InstrContext &);

// One entry per mnemonic of these families, CONTROL-driven ones included,
// as the scan engine's instruction table takes them. input marks SQI, whose
// failure makes the rung false.
struct ExecutorEntry {
    const char *mnemonic;
    InstrExec exec;
    bool input = false;
};
const std::vector<ExecutorEntry> &executorEntries();

// The BCD conversions of TOD and FRD on a value text.
QString toBCD(const QString &value);
QString fromBCD(std::int32_t value);
// ASN and ACS in single precision; nullopt below -1.
std::optional<float> ArcSin(float x);
std::optional<float> ArcCos(float x);

} // namespace varnholt
