#pragma once
// Writing numbers as stored project files, the tag database and the other
// programs expect to read them, exact and independent of the machine's
// locale ("." as decimal point, no grouping).

#include <QString>
#include <QStringView>

namespace platform::text {

// The value text of a double: rounded to 15 significant digits, no trailing
// zeros and no trailing point; plain notation when the first significant
// digit stands at 10^e with -5 < e < 15 ("0.0001", "123456789012345"), else
// exponent form with at least two exponent digits ("1E-05", "1E+15",
// "1.23456789012346E+15"). Zero (either sign) is "0".
QString doubleText(double value);

// The fewest digits (17 at most) that read back as exactly value, in
// doubleText's notation for 15 digits and fewer: a result a REAL or a whole
// type rounds only once, as it lands.
QString roundTripText(double value);

// The same for a single-precision value: 7 significant digits, plain
// notation for -5 < e < 7 ("1234567", "1.234568E+08").
QString singleText(float value);

// The text of a REAL value, which reads back as exactly the same
// single-precision value: singleText's when its 7 digits do (so no text that
// was already exact changes); else a whole number below 10^9 as its digits
// ("16777216", "123456792"), which read back as that very number; else the
// fewest digits that read back, in singleText's notation ("0.33333334").
// An infinity is "1.#INF" or "-1.#INF".
QString exactSingleText(float value);

// A number written by a format pattern of the kinds the suite uses:
// fixed "###0", "###0.00", "#######0.0#######" ("0" a digit always written,
// "#" a digit written when needed) and scientific "0.00000000e+000" ("e" or
// "E", "+" for an exponent sign always written, "-" only when negative, the
// zeros giving the least count of exponent digits). Rounding is half away
// from zero on the value's 15-significant-digit decimal form; no minus sign
// is written for a value that rounds to zero.
QString formatNumber(double value, QStringView pattern);

} // namespace platform::text
