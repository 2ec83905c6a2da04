/*
 * Converts between channel signals, engineering values and the texts shown or stored for them,
 * without keeping any state. Slider positions and world words run through scaleInput and
 * valueText, output values through scaleOutput and fourPlaces. Where a step narrows to single
 * precision can decide the last digit, so the order of steps is part of the result.
 */
#include "simulator/ladder/analog/analogconvert.h"

#include "platform/text/decimalascii.h"
#include "platform/text/numbertext.h"

#include <cmath>
#include <limits>

namespace varnholt::analog {

namespace {

constexpr double kInt32Min = double(std::numeric_limits<std::int32_t>::min());
constexpr double kInt32Max = double(std::numeric_limits<std::int32_t>::max());

// Rounded half to even into 32 bits; nothing when it does not fit.
std::optional<std::int32_t> roundedInt32(double value)
{
    // NaN compares false with both limits below, so without this test it would reach the integer
    // cast, which is undefined for it.
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = platform::text::roundHalfEven(value);
    if (r < kInt32Min || r > kInt32Max)
        return std::nullopt;
    return std::int32_t(r);
}

} // namespace

// Signal limits 0 to 10, engineering limits 0 to 100 and an offset of 0.5 turn a signal of 5 into
// 55.
float scaleInput(const AnalogChannel &ch, float signal)
{
    if (ch.HiSig - ch.LoSig == 0.0f)
        return 0.0f;
    // The intermediate results stay wide; only the result is narrowed.
    const double v = ((double(ch.SOffset) + double(signal)) - double(ch.LoSig)) * (double(ch.HiEng) - double(ch.LoEng))
                         / (double(ch.HiSig) - double(ch.LoSig))
                     + double(ch.LoEng);
    return float(v);
}

float scaleOutput(const AnalogChannel &ch, float engineering)
{
    if (ch.HiEng - ch.LoEng == 0.0f)
        return 0.0f;
    const double v = (double(engineering) - double(ch.LoEng)) * (double(ch.HiSig) - double(ch.LoSig))
                         / (double(ch.HiEng) - double(ch.LoEng))
                     + double(ch.LoSig) + double(ch.SOffset);
    return float(v);
}

std::optional<std::int32_t> tenthsOf(float signal)
{
    // 0.05f times 10 becomes exactly 0.5 here and rounds to 0; sliderLimit, which multiplies in
    // double, sees slightly more than 0.5 and gives 1.
    const float tenfold = signal * 10.0f; // kept in single precision
    return roundedInt32(double(tenfold));
}

std::optional<std::int32_t> sliderLimit(float signalLimit)
{
    return roundedInt32(double(signalLimit) * 10.0);
}

QString fourPlaces(std::optional<std::int32_t> tenths)
{
    if (!tenths || *tenths <= -1000 || *tenths >= 10000)
        return QStringLiteral("----");
    const std::int32_t t = *tenths;
    // The sign takes one of the four places, so -5 becomes "-005".
    if (t < 0)
        return QLatin1Char('-') + QString::number(-t).rightJustified(3, QLatin1Char('0'));
    return QString::number(t).rightJustified(4, QLatin1Char('0'));
}

float toThousandths(float engineering)
{
    const auto t = roundedInt32(double(engineering) * 1000.0);
    if (!t)
        return engineering;
    // The thousandths pass through float first, so above 2^24 they lose their last digits:
    // 16777217 counts as 16777216.
    return float(double(float(*t)) / 1000.0);
}

QString valueText(float value)
{
    const platform::text::DecimalDigits d = platform::text::toDecimalDigits(value, 7);
    if (d.digits == "0")
        return QStringLiteral("0");
    std::string out = d.negative ? "-" : "";
    const int e = d.exponent;
    if (e >= 0) {
        // The exponent is the power of ten of the first digit: digits "57" with 0 give "5.7", "1"
        // with 1 is filled up to "10", and "5" with -3 gives "0.005".
        std::string whole = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), std::size_t(e) + 1));
        whole.append(std::size_t(e) + 1 - whole.size(), '0');
        out += whole;
        if (d.digits.size() > std::size_t(e) + 1)
            out += "." + d.digits.substr(std::size_t(e) + 1);
    } else {
        out += "0." + std::string(std::size_t(-e - 1), '0') + d.digits;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

float readValue(const QString &text)
{
    return float(platform::text::Val(text));
}

std::optional<QString> sliderValueText(const AnalogChannel &ch, std::int32_t position)
{
    const float signal = float(double(position) / 10.0);
    const float e = scaleInput(ch, signal);
    if (!std::isfinite(e))
        return std::nullopt;
    return valueText(toThousandths(e));
}

std::optional<QString> worldInputText(const AnalogChannel &ch, float word)
{
    // Tested apart from the result, as equal signal limits would turn even a non-finite word into
    // 0.
    if (!std::isfinite(word))
        return std::nullopt;
    const float e = scaleInput(ch, word / 100.0f);
    if (!std::isfinite(e))
        return std::nullopt;
    return valueText(e);
}

QString meterPlaces(const AnalogChannel &ch, const QString &value)
{
    return fourPlaces(tenthsOf(scaleOutput(ch, readValue(value))));
}

} // namespace varnholt::analog
