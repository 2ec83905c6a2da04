#pragma once
// Sort keys and bit values of tag rows. Every writer of tag rows keys its
// rows with MakeSortKey so that ordering by the key lists each row directly
// under its parent, elements and bits in numeric order.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace varnholt {

// The key of a key source text (root, ancestor and own paths joined by single
// blanks): every subscript of a bracket written with five digits, the
// subscripts of one bracket joined by ", ", and a numeric last component
// written with two digits. T T[3] T[3].PRE T[3].PRE.5 gives
// T T[00003] T[00003].PRE T[00003].PRE.05; [1,2] and [1, 2] both give
// [00001, 00002]. Never fails: a subscript that is no whole number from 0 to
// 99999 is kept as written (blanks trimmed).
QString MakeSortKey(QStringView text);
// The same rule with the subscripts of one bracket joined by join (the
// definition window's member rows join them with ",").
QString MakeSortKey(QStringView text, QStringView join);

// Same rule; kept as the name the alias and new-tag writers call.
inline QString MakeSortKeyDims(QStringView text) { return MakeSortKey(text); }

// The value of a value text read as a 32-bit two's-complement DINT, as the
// bit rows need it: empty, "?", texts outside the DINT range and texts that
// cannot be shown count as 0. Radix texts ("2#", "8#", "16#") are read in
// their base.
std::int32_t dintOfValueText(const QString &value);

// The same value, or nullopt for a text that shows no DINT: empty, "?",
// "??", a text that is no number and one outside the DINT range.
std::optional<std::int32_t> checkedDintOfValueText(const QString &value);

// Bit n (0 to 31) of the value as "1" or "0"; "??" for a value text that
// shows no DINT (checkedDintOfValueText), so a bit row never claims a 0 it
// did not read. Any other bit number gives "0".
QString BitOfDint(const QString &value, int bit);

inline QString bitText(std::int32_t value, int bit)
{
    if (bit < 0 || bit > 31)
        return QStringLiteral("0");
    return (static_cast<std::uint32_t>(value) >> bit) & 1u ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace varnholt
