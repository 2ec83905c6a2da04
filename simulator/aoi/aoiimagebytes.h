#pragma once
// The bytes of single values in the raw data image of an instruction or a
// structured tag, and the bit-text conversions the definition window offers
// other windows. The image readers (the project file's own reader, a
// controller that loads an export) take every byte as it stands, so a value
// that has no bytes of its type is refused here instead of being folded or
// cut: the builders then report the member and write no image.
//
// Image text: each byte two capital hexadecimal digits, bytes separated by
// one blank, nothing else ("01 00 00 00"); an image of no bytes is empty.

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace varnholt {

// The 12-byte image of one TIMER, COUNTER or CONTROL value, as the project
// file's tag writer and the instruction images both write it: the status
// word (EN/CU bit 31 down, each bit set when its member's text is exactly
// "1"), then PRE and ACC (LEN and POS) as DINTs. Members are taken by
// name, a missing or empty one is 0. None for another type or a DINT member
// that is no DINT.
[[nodiscard]] std::optional<QString> recordImageBytes(QStringView type, const std::map<QString, QString> &values);

// The status member names of a TIMER, COUNTER or CONTROL, bit 31 first, and
// its two DINT members; empty for another type.
[[nodiscard]] std::vector<QStringView> recordStatusMembers(QStringView type);
[[nodiscard]] std::array<QStringView, 2> recordDintMembers(QStringView type);

namespace aoi {

// The text of an image: two capital digits a byte, single blanks.
[[nodiscard]] QString imageText(const std::vector<std::uint8_t> &bytes);
// True when text is an image text (the form the files carry).
[[nodiscard]] bool isImageText(QStringView text);

// Whether an integer value fits an image of that many bytes and its
// two's complement pattern. A value text is a decimal number (a fraction
// rounded half to even) or a "2#", "8#" or "16#" literal with "_" groups;
// an empty text, "?" and "??" are 0. A number is taken when it lies in the
// signed range or is the unsigned pattern of the width (200 for a SINT is
// C8); 300 for a SINT is refused, never wrapped.
[[nodiscard]] std::optional<std::uint32_t> integerPattern(const QString &value, int bytes);
// A BOOL's bit: 0 for 0 and for an empty text, "?" or "??", 1 for any
// other number; none for a text that is no number.
[[nodiscard]] std::optional<bool> boolBit(const QString &value);
// A REAL's single-precision value: the number the text begins with (an
// optional sign, digits, "." whatever the locale, an optional exponent),
// 0 when it begins with none; none beyond the single-precision range.
[[nodiscard]] std::optional<float> realValue(const QString &value);

// The bits of a REAL, bit 31 first: 32 characters "0" and "1".
[[nodiscard]] QString FloatToBinary32Bit(float value);
// A bit text back to its REAL. The text is brought to 32 characters first
// (leading zeros, or its last 32) and bits receives that text; none when
// a byte of it does not read (BinToByte).
[[nodiscard]] std::optional<float> Binary32BitToFloat(QString &bits);
// The byte of a bit text of at most eight places (leading zeros added, or
// its last eight taken; bits receives that text). A "1" counts its place,
// "0" and a character that is no digit nothing, another digit its value;
// none when the sum passes 255.
[[nodiscard]] std::optional<std::uint8_t> BinToByte(QString &bits);
// A bit text read from its last character (weight 1): every "1" adds its
// weight, any other character nothing; the empty text is 0. None when the
// sum reaches 2^31.
[[nodiscard]] std::optional<std::int32_t> BinStrToLong(QStringView bits);
// The digits of a whole number in a base, read as a decimal number (5 in
// base 2 gives 101); the shared ToBaseDigits under the window's name.
[[nodiscard]] double baseconv(double number, int base);

} // namespace aoi
} // namespace varnholt
