#pragma once
// The one conversion core of the analog channels, as pure functions of a
// channel's settings. The panel's sliders and meters and the scan's world
// input exchange all go through it, so a value reads the same whichever
// way it reached its tag. Single precision throughout, in the order of
// steps the stored projects' values were made with; texts never depend on
// the machine's locale ("." is the decimal point).

#include "simulator/state/analogchannels.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt::analog {

// An input channel: the engineering value of a signal,
// ((SOffset + S) - LoSig) x (HiEng - LoEng) / (HiSig - LoSig) + LoEng;
// 0 when the two signal limits are equal in single precision.
float scaleInput(const AnalogChannel &ch, float signal);

// An output channel: the signal of an engineering value,
// (E - LoEng) x (HiSig - LoSig) / (HiEng - LoEng) + LoSig + SOffset;
// 0 when the two engineering limits are equal in single precision.
float scaleOutput(const AnalogChannel &ch, float engineering);

// A signal in tenths: its tenfold in single precision, rounded half to
// even. Nothing when that is not finite or does not fit 32 bits.
std::optional<std::int32_t> tenthsOf(float signal);

// The slider position of a signal limit: its tenfold, taken without
// narrowing, rounded half to even. Nothing when it does not fit 32 bits.
std::optional<std::int32_t> sliderLimit(float signalLimit);

// The four characters a four-place display shows for a number of tenths
// (a slider position, a meter's signal): "0050", "-125", "-001". A number
// the four places cannot show, -1000 and below, 10000 and above or none at
// all, shows four minus places "----" as its over-range mark.
QString fourPlaces(std::optional<std::int32_t> tenths);

// An engineering value rounded to thousandths (half to even) and narrowed
// to single precision; a value whose thousandfold does not fit 32 bits is
// kept as it is.
float toThousandths(float engineering);

// A finite single-precision value as plain decimal text: at most seven
// significant digits, no exponent, no trailing zeros, "0" before the point
// below 1, "-" for a negative value, "." always ("5.7", "10", "-0.5").
QString valueText(float value);

// The number a value text begins with (blanks skipped, "." the point, an
// exponent allowed, 0 when none), read as a double and narrowed.
float readValue(const QString &text);

// What a slider position (tenths of the signal unit) writes to its input
// channel: the scaled value rounded to thousandths, as text. Nothing when
// the scaled value is not finite: the tag is then left as it is.
std::optional<QString> sliderValueText(const AnalogChannel &ch, std::int32_t position);

// What a world's analog input word (the signal times 100) writes to its
// input channel: the scaled value unrounded, as text. Nothing when the word
// or the scaled value is not finite: the tag is then left as it is.
std::optional<QString> worldInputText(const AnalogChannel &ch, float word);

// What an output channel's meter shows for its value text: the four places
// of the scaled signal in tenths.
QString meterPlaces(const AnalogChannel &ch, const QString &value);

} // namespace varnholt::analog
