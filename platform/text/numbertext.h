#pragma once
// Reading numbers out of value texts as stored projects, the tag database
// and the student's typing write them, exact and independent of the
// machine's locale: "." is the only decimal point, there are no thousands
// separators and no currency signs.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace platform::text {

// The value of the texts doubleText and singleText write for a value that
// is no finite number: "1.#INF", "-1.#INF" and "1.#QNAN", blanks around
// them allowed; std::nullopt for every other text.
std::optional<double> nonFiniteValue(QStringView text);

// The number a text begins with; the texts of nonFiniteValue read as the
// infinity or NaN they stand for. Blanks, tabs and line feeds are skipped
// wherever they stand; then "&H" (hexadecimal) or "&O" / "&" (octal) digits,
// or an optional sign, digits with one ".", and an exponent "E"/"e" with an
// optional sign. Reading stops at the first character that does not fit; a
// text without a leading number is 0. Hexadecimal and octal literals are
// two's complement: up to 16 bits as a 16-bit value ("&HFFFF" is -1), up to
// 32 bits as a 32-bit value ("&HFFFFFFFF" is -1).
// std::nullopt only for a hexadecimal or octal literal wider than 32 bits.
std::optional<double> tryVal(QStringView text);

// tryVal with an over-wide literal reading as 0.
double Val(QStringView text);

// True when the whole text is one plain decimal number: optional blanks, an
// optional "+" or "-", digits with at most one "." and at least one digit, an
// optional exponent ("E" or "e", optional sign, digits), optional blanks.
bool IsNumeric(QStringView text);

// The value of a hexadecimal digit in either case ("A" and "a" are 10); -1
// for any other character.
int hexDigitValue(QChar c);

// The value of a text that IsNumeric accepts, else std::nullopt. Magnitudes
// beyond double range read as +-infinity, and non-zero magnitudes below it as
// +-the smallest denormal, so range checks still see them as out of range.
std::optional<double> readPlainNumber(QStringView text);

// Rounds to the nearest whole number, a half going to the even neighbour.
double roundHalfEven(double value);

// Conversions to 16-bit and 32-bit integers: round half to even, and
// std::nullopt when the result does not fit (or the value is not a number).
std::optional<std::int16_t> CInt(double value);
std::optional<std::int32_t> CLng(double value);
// The text forms accept what IsNumeric accepts and "&H" / "&O" literals.
std::optional<std::int16_t> CInt(QStringView text);
std::optional<std::int32_t> CLng(QStringView text);

} // namespace platform::text
