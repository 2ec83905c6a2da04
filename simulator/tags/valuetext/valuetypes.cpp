#include "simulator/tags/valuetext/valuetypes.h"

#include "platform/text/numbertext.h"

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

bool inSingleMagnitude(double value)
{
    if (value == 0)
        return true;
    const double magnitude = std::fabs(value);
    return magnitude >= 1.401298E-45 && magnitude <= 3.402823E+38;
}

bool isNonFiniteReal(QStringView text, QStringView dataType)
{
    const qsizetype bracket = dataType.indexOf(u'[');
    if ((bracket < 0 ? dataType : dataType.left(bracket)) != u"REAL")
        return false;
    return platform::text::nonFiniteValue(text).has_value();
}

} // namespace varnholt
