#pragma once
// Bit patterns of tag values: the 32 bits of a REAL as hexadecimal text or
// as a DINT, and the little-endian byte texts of SINT, INT and DINT values
// for the hexadecimal data image of the project file.

#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt {

// Eight upper-case hexadecimal digits, bit 31 first; -0.0, denormals,
// infinities and NaNs keep their exact bits.
QString RealBitsAsHex(float value);
// The same 32 bits read as a signed DINT.
std::int32_t RealBitsAsDint(float value);

// A whole number >= 0 written in `base` (>= 2) whose digits are then read as
// a decimal number: 5 in base 2 gives 101.
double ToBaseDigits(double number, int base);

// Byte texts, least significant byte first, separated by one blank: "FF",
// "2C 01", "01 00 00 00". A radix text is read, and a value above the signed
// maximum folded, as the "Decimal" value text does. std::nullopt for a value
// text without a value of the type (empty, "{...}", out of range).
std::optional<QString> SintToHexByte(const QString &valueText);
std::optional<QString> IntToHexBytes(const QString &valueText);
std::optional<QString> DintToHexBytes(const QString &valueText);

// The character literal of an instruction parameter shown as "ASCII", as
// the component files carry it: an apostrophe, one item per byte of the
// value's two's complement (most significant first), an apostrophe. A byte
// is "$l", "$p", "$r" or "$$" for line feed, form feed, return and the
// dollar sign, itself from 32 to 126, else "$" and two upper-case hex
// digits. The value text is read as a signed 32-bit whole number (blanks
// around it allowed, fractions rounded half to even); a text without such a
// number gives "$00" per byte, without apostrophes.
QString SintToL5X(const QString &valueText);
QString IntToL5X(const QString &valueText);
QString DintToL5X(const QString &valueText);

// Numbers of an ASCII literal as the export files write them ("'$00$00$00A'",
// the apostrophes possibly written "&apos;"), as signed decimal text: 4, 2 or
// 1 characters, each a plain character (its Windows-1252 code), "$l", "$p",
// "$r", "$$" or "$" with two hexadecimal digits. The empty text when the
// value does not begin with an apostrophe; "0" when it cannot be read.
[[nodiscard]] QString ASCIIToDINT(const QString &value);
[[nodiscard]] QString ASCIIToINT(const QString &value);
[[nodiscard]] QString ASCIIToSINT(const QString &value);

// The value of a SINT, INT or DINT written with the radix "ASCII", as
// decimal text: the character literal decoded ("'$00$00$00A'" gives "65"),
// any other text (a decimal "65") as it stands, for the value reader.
[[nodiscard]] QString asciiRadixValue(const QString &value, QStringView dataType);

// One upper-case hexadecimal digit for four "0"/"1" characters ("1010" gives
// "A"); empty for any other text.
QString NibbleToHex(QStringView bits);

} // namespace varnholt
