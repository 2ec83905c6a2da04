#include "simulator/tags/valuetext/rsltimebase.h"

#include "platform/text/numbertext.h"

#include <algorithm>
#include <limits>

namespace varnholt {

int rslTimeBaseFactor(QStringView timeBase)
{
    const auto seconds = platform::text::readPlainNumber(timeBase);
    if (!seconds)
        return kRslDefaultTimeBaseFactor;
    if (*seconds == 1.0)
        return 1000;
    if (*seconds == 0.1)
        return 100;
    if (*seconds == 0.01)
        return 10;
    if (*seconds == 0.001)
        return 1;
    return kRslDefaultTimeBaseFactor;
}

std::optional<std::int32_t> rslTimerPresetMs(QStringView preset, int factor)
{
    if (preset.trimmed().isEmpty())
        return 0;
    const auto ticks = platform::text::readPlainNumber(preset);
    if (!ticks)
        return std::nullopt;
    const double ms = platform::text::roundHalfEven(*ticks * factor);
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(ms, lo, hi));
}

std::optional<std::int32_t> rslTimerPresetMs(QStringView op2, QStringView op3, qsizetype commaCount)
{
    if (commaCount >= 3)
        return rslTimerPresetMs(op3, rslTimeBaseFactor(op2));
    return rslTimerPresetMs(op2, kRslDefaultTimeBaseFactor);
}

} // namespace varnholt
