#pragma once
// The bit helpers of 32-, 16- and 8-bit values and the bit texts of reads.
// Each gives the new value, or nullopt for a bit number beyond its width
// (the failure every caller turns into a refused read or write).

#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt {

std::optional<std::int32_t> SetBitInLong(std::int32_t value, int bitNo);
std::optional<std::int32_t> ClearBitInLong(std::int32_t value, int bitNo);
std::optional<std::int16_t> SetBitInInteger(std::int16_t value, int bitNo);
std::optional<std::int16_t> ClearBitInInteger(std::int16_t value, int bitNo);
std::optional<std::int8_t> SetBitInByte(std::int8_t value, int bitNo);
std::optional<std::int8_t> ClearBitInByte(std::int8_t value, int bitNo);

// "1" or "0"; nullopt beyond the width (from 32 for a DINT, 31 for INT/SINT).
std::optional<QString> BitOfDintText(std::int32_t value, int bitNo);
std::optional<QString> BitOfIntText(std::int16_t value, int bitNo);
std::optional<QString> BitOfSintText(std::int8_t value, int bitNo);

// The REAL whose single-precision pattern is bits (the inverse of
// RealBitsAsDint).
float RealFromBits(std::int32_t bits);

// The bit number after a path's last ".", when that part is a whole number
// 0 .. 255; nullopt otherwise (also for a negative number or one above 255).
std::optional<int> bitNumberOf(const QString &path);
// True when the text after the last "." reads as a number (any number).
bool hasNumericLastPart(const QString &path);
// The path without its numeric last part ("Local:2:O.Data.5" -> "Local:2:O.Data").
QString withoutNumericLastPart(const QString &path);

} // namespace varnholt
