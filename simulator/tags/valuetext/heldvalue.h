#pragma once
// The value the program holds for a value text in an atomic type: what the
// value arrays take when a project is read, also for a text that is no
// value of its type as it stands (which readTypedValue,
// simulator/tags/values/typedvalue.h, refuses).

#include <QString>

namespace varnholt {

// As decimal text: radix texts are read as the type's bit pattern ("16#FF"
// is -1 as SINT), decimal texts folded once into the type (40000 is -25536
// as INT), a REAL as the shortest text of its single-precision value. Empty
// when the text holds no value of the type, which then holds 0.
QString valueInType(const QString &text, const QString &dataType);

} // namespace varnholt
