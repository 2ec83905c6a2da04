#pragma once
// The bit text of the elements a bit shift covers, and its way back: BSL and
// BSR shift a text of "0" and "1" characters whose last character is bit 0 of
// the start element and whose first is the top bit of the last element
// covered. Element texts are two's complement of the element's width.

#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt {

class Simulator;

// W-character base-2 forms, most significant bit first.
QString DintToBin(std::int32_t value);
QString IntToBin(std::int16_t value);
QString SintToBin(std::int8_t value);
// The value of a W-character text; nullopt for another length or a
// character that is neither "0" nor "1".
std::optional<std::int32_t> BinToDint(const QString &bits);
std::optional<std::int16_t> BinToInt(const QString &bits);
std::optional<std::int8_t> BinToSint(const QString &bits);

// The elements that Length bits cover from the entry of the SINT, INT or
// DINT value list named exactly by arrayTag ("Bits[2]", "Grid[0,1]" of a
// two-dimension array, the last subscript counting fastest, or a scalar tag
// as one element), never past the array's last element: a shorter text then
// tells the caller the array is too short. Empty when no entry has that
// name (an alias, a text with the controller mark, an I/O word, a tag of
// another type), or for Length below 1.
QString ArrayToBits(Simulator &sim, const QString &arrayTag, std::int32_t length);
// Writes bits back into the entries ArrayToBits read, straight into the
// scan's value list; false when bits is shorter than those elements or holds
// a character that is no bit (the elements before it stay written).
bool BitsToArray(Simulator &sim, const QString &arrayTag, std::int32_t length, const QString &bits);

} // namespace varnholt
