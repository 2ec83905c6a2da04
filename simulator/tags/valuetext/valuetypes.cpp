#include "simulator/tags/valuetext/valuetypes.h"

#include "platform/text/numbertext.h"

#include <cfloat>
#include <cmath>

namespace varnholt {

AtomicType atomicTypeOf(QStringView dataType)
{
    if (dataType == u"BOOL")
        return AtomicType::Bool;
    if (dataType == u"SINT")
        return AtomicType::Sint;
    if (dataType == u"INT")
        return AtomicType::Int;
    if (dataType == u"DINT")
        return AtomicType::Dint;
    return AtomicType::Other;
}

int radixWidth(AtomicType t)
{
    switch (t) {
    case AtomicType::Bool:
    case AtomicType::Sint:
        return 8;
    case AtomicType::Int:
        return 16;
    case AtomicType::Dint:
        return 32;
    case AtomicType::Other:
        break;
    }
    return 0;
}

double foldOnce(double value, AtomicType t)
{
    switch (t) {
    case AtomicType::Sint:
        return value > 127 ? value - 256 : value;
    case AtomicType::Int:
        return value > 32767 ? value - 65536 : value;
    case AtomicType::Dint:
        return value > 2147483647.0 ? value - 4294967296.0 : value;
    case AtomicType::Bool:
    case AtomicType::Other:
        break;
    }
    return value;
}

bool inTypeRange(double value, AtomicType t)
{
    switch (t) {
    case AtomicType::Bool:
        return value == 0 || value == 1 || value == -1;
    case AtomicType::Sint:
        return value >= -128 && value <= 127;
    case AtomicType::Int:
        return value >= -32768 && value <= 32767;
    case AtomicType::Dint:
        return value >= -2147483648.0 && value <= 2147483647.0;
    case AtomicType::Other:
        break;
    }
    return true;
}

namespace {

// Half a step above the largest REAL, which rounds (to even) past it, and
// half the smallest, which rounds (to even) to 0: both exact doubles.
constexpr double kPastLargestReal = 0x1.ffffffp+127;
constexpr double kHalfSmallestReal = 0x1p-150;

} // namespace

RealFit realFit(double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < kPastLargestReal))
        return RealFit::Overflow;
    if (value != 0 && magnitude <= kHalfSmallestReal)
        return RealFit::Underflow;
    return RealFit::Holds;
}

std::optional<float> nearestReal(double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < kPastLargestReal))
        return std::nullopt;
    if (magnitude > double(FLT_MAX))
        return value < 0 ? -FLT_MAX : FLT_MAX;
    return static_cast<float>(value); // within the range: the nearest single
}

bool inSingleMagnitude(double value)
{
    return realFit(value) == RealFit::Holds;
}

bool isNonFiniteReal(QStringView text, QStringView dataType)
{
    const qsizetype bracket = dataType.indexOf(u'[');
    if ((bracket < 0 ? dataType : dataType.left(bracket)) != u"REAL")
        return false;
    return platform::text::nonFiniteValue(text).has_value();
}

} // namespace varnholt
