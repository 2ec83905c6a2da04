#pragma once
// The shared value text converter of the simulator: value text -> text in a
// display style for a data type, with fold and range check; it also reads
// radix texts back into decimal for the pseudo-style "RetDecimal".

#include <QString>

namespace varnholt {

// Val2Show is never changed. StyleToUse and DataType are the caller's
// variables: an empty style is written back as "Decimal" and a type holding
// "[" is cut before it ("DINT[10]" -> "DINT"), except when Val2Show is empty
// or "{...}" (the result is then empty and nothing is written back).
// A value that does not fit its type, or a binary literal holding a
// non-digit, gives "?".
QString ShowValue2(const QString &Val2Show, QString &StyleToUse, QString &DataType);

// ShowValue2 for callers that keep no style or type variable to write back.
inline QString valueTextInStyle(const QString &value, QString style, QString dataType)
{
    return ShowValue2(value, style, dataType);
}

} // namespace varnholt
