#pragma once
// The number a written value text reads back as, without writing the text:
// the compute steps and the value writes of the scan hold numbers exactly as
// their texts would give them, many times a second.

namespace platform::text {

// Val(singleText(value)) for a finite value: the value rounded to its 7
// significant digits, read as a double (either zero reads as +0). An
// infinity or NaN comes back as it is: its text ("1.#INF") is no number.
double singleTextValue(float value);

// Val(doubleText(value)) for a finite value: rounded to 15 significant
// digits; non-finite values as for singleTextValue.
double doubleTextValue(double value);

} // namespace platform::text
