#pragma once
// Timer presets of imported .RSL projects: a preset counts ticks of the
// timer's time base; the simulator keeps presets in milliseconds.

#include <QStringView>

#include <cstdint>
#include <optional>

namespace varnholt {

// Milliseconds per tick of a time-base text read as a number: 1 s -> 1000,
// 0.1 s -> 100, 0.01 s -> 10, 0.001 s -> 1. Any other text, and a timer
// written without a time base, counts 100.
int rslTimeBaseFactor(QStringView timeBase);
inline constexpr int kRslDefaultTimeBaseFactor = 100;

// The preset in milliseconds: preset x factor, rounded half to even and kept
// within the DINT range. An empty preset is 0; a preset that is not a plain
// number (an address, "?") gives std::nullopt.
std::optional<std::int32_t> rslTimerPresetMs(QStringView preset, int factor);

// The preset of a TON, TOF or RTO from its operands 2 and 3 and the number
// of commas in its operand text: with three or more, op2 is the time base
// and op3 the preset; otherwise op2 is the preset, counted in the default
// time base.
std::optional<std::int32_t> rslTimerPresetMs(QStringView op2, QStringView op3, qsizetype commaCount);

} // namespace varnholt
