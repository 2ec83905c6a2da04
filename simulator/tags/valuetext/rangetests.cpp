#include "simulator/tags/valuetext/rangetests.h"
#include "simulator/tags/valuetext/valuetypes.h"

#include "platform/text/numbertext.h"

#include <cmath>
#include <limits>

namespace varnholt {

namespace {

bool plainWithin(const QString &text, double lo, double hi)
{
    const auto v = platform::text::readPlainNumber(text);
    return v && *v >= lo && *v <= hi;
}

} // namespace

bool IsItBool(const QString &text)
{
    return text == u"1" || text == u"0";
}

bool IsItSint(const QString &text)
{
    return plainWithin(text, -128, 127);
}

bool IsItInt(const QString &text)
{
    return plainWithin(text, -32768, 65536);
}

bool IsItDint(const QString &text)
{
    return plainWithin(text, -2147483648.0, 4294967296.0);
}

bool IsItReal(const QString &text)
{
    const auto v = platform::text::readPlainNumber(text);
    if (!v)
        return false;
    // The one judgement of what a REAL holds, alike for both signs.
    return realFit(*v) == RealFit::Holds;
}

bool CheckSize(float DecVal, const QString &DataType)
{
    constexpr float kSingleLimit = 3.402823E+38f;
    constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
    if (std::isnan(DecVal) || DecVal < -kSingleLimit || DecVal > kSingleLimit)
        return false;
    if (DecVal != 0 && std::fabs(DecVal) < kSmallest)
        return false;
    const double v = DecVal;
    if (DataType == u"SINT")
        return v >= -128 && v <= 127;
    if (DataType == u"INT")
        return v >= -32768 && v <= 32767;
    if (DataType == u"DINT")
        return v >= -2147483648.0 && v <= 2147483647.0;
    if (DataType == u"BOOL")
        return std::fabs(v) == 0 || std::fabs(v) == 1;
    return true;
}

} // namespace varnholt
