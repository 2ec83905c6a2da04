#pragma once
// Value text of the Monitor Tags view: a typed or stored value text read,
// folded and range-checked for the row's type and written in its style.

#include <QString>

#include <optional>

namespace varnholt {

// The view's two flags travel back as values: std::nullopt means "this call
// leaves the view's flag as it was".
struct ShowValueResult {
    QString text;
    std::optional<bool> BadValue;
    std::optional<bool> FloatOverflow;

    void applyTo(bool &badValue, bool &floatOverflow) const
    {
        if (BadValue)
            badValue = *BadValue;
        if (FloatOverflow)
            floatOverflow = *FloatOverflow;
    }
};

// Results: "?" for a text that is neither a plain number nor a radix literal
// (flags and DataType untouched); the text itself with FloatOverflow for a
// number outside single precision; "" with BadValue for a value outside its
// type; "" for a style or type without a text ("ASCII" shows as "Decimal",
// the number the value holds). DataType is cut before its
// first "[" once the text has been accepted.
ShowValueResult ShowValue(const QString &Val2Show, const QString &StyleToUse, QString &DataType);

} // namespace varnholt
