#include "simulator/tags/values/bits.h"

#include "simulator/tags/values/valuetexts.h"

#include <bit>
#include <type_traits>

namespace varnholt {

namespace {

// Bit operations on the two's-complement pattern of a width-bit value; a bit
// at or above the width is covered by the sign: setting it on a negative
// value (clearing it on a non-negative one) leaves the value, anything else
// does not fit. Bits from `limit` on always fail.
template <typename Int, int Width>
std::optional<Int> changeBit(Int value, int bitNo, bool set, int limit)
{
    if (bitNo < 0 || bitNo >= limit)
        return std::nullopt;
    if (bitNo >= Width) {
        if (set == (value < 0))
            return value;
        return std::nullopt;
    }
    using U = std::make_unsigned_t<Int>;
    U pattern = static_cast<U>(value);
    const U mask = static_cast<U>(U(1) << bitNo);
    pattern = set ? static_cast<U>(pattern | mask) : static_cast<U>(pattern & static_cast<U>(~mask));
    return static_cast<Int>(pattern);
}

QString bitText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

std::optional<std::int32_t> SetBitInLong(std::int32_t value, int bitNo) { return changeBit<std::int32_t, 32>(value, bitNo, true, 32); }
std::optional<std::int32_t> ClearBitInLong(std::int32_t value, int bitNo) { return changeBit<std::int32_t, 32>(value, bitNo, false, 32); }
std::optional<std::int16_t> SetBitInInteger(std::int16_t value, int bitNo) { return changeBit<std::int16_t, 16>(value, bitNo, true, 31); }
std::optional<std::int16_t> ClearBitInInteger(std::int16_t value, int bitNo) { return changeBit<std::int16_t, 16>(value, bitNo, false, 31); }
std::optional<std::int8_t> SetBitInByte(std::int8_t value, int bitNo) { return changeBit<std::int8_t, 8>(value, bitNo, true, 8); }
std::optional<std::int8_t> ClearBitInByte(std::int8_t value, int bitNo)
{
    // Above bit 7 a SINT clears like the 16-bit helper: a non-negative value
    // has those bits clear already.
    if (bitNo >= 8)
        return value >= 0 && bitNo < 256 ? std::optional<std::int8_t>(value) : std::nullopt;
    return changeBit<std::int8_t, 8>(value, bitNo, false, 8);
}

std::optional<QString> BitOfDintText(std::int32_t value, int bitNo)
{
    if (bitNo < 0 || bitNo > 31)
        return std::nullopt;
    return bitText((static_cast<std::uint32_t>(value) >> bitNo) & 1u);
}

std::optional<QString> BitOfIntText(std::int16_t value, int bitNo)
{
    if (bitNo < 0 || bitNo > 30)
        return std::nullopt;
    if (bitNo >= 15)
        return bitText(value < 0);
    return bitText((static_cast<std::uint16_t>(value) >> bitNo) & 1u);
}

std::optional<QString> BitOfSintText(std::int8_t value, int bitNo)
{
    if (bitNo < 0 || bitNo > 30)
        return std::nullopt;
    if (bitNo >= 8)
        return bitText(false);
    return bitText((static_cast<std::uint8_t>(value) >> bitNo) & 1u);
}

float RealFromBits(std::int32_t bits)
{
    return std::bit_cast<float>(bits);
}

std::optional<int> bitNumberOf(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const auto v = values::numberOfText(path.mid(dot + 1));
    if (!v || *v < 0 || *v > 255 || *v != double(int(*v)))
        return std::nullopt;
    return int(*v);
}

bool hasNumericLastPart(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= 0 && values::numberOfText(path.mid(dot + 1)).has_value();
}

QString withoutNumericLastPart(const QString &path)
{
    return hasNumericLastPart(path) ? values::beforeLast(path, u'.') : path;
}

} // namespace varnholt
