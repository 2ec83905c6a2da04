#pragma once
// Sort keys and bit values of tag rows. Every writer of tag rows keys its
// rows with MakeSortKeyDims so that ordering by the key lists each row directly
// under its parent, elements and bits in numeric order.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace varnholt {

// A row's sort key, or why its key source text gives none.
struct [[nodiscard]] SortKey {
    QString key;
    QString failure; // empty when the key was made: the bracket that is no index
    explicit operator bool() const { return failure.isEmpty(); }
};

// The key of a key source text (root, ancestor and own paths joined by single
// blanks): every subscript written with five digits and a numeric last
// component with two: T T[3] T[3].PRE T[3].PRE.5 gives
// T T[00003] T[00003].PRE T[00003].PRE.05. Every bracket must hold one whole
// number (blanks around it allowed); one that holds an index list (1, 2), a
// name or nothing gives no key and says why. Indices beyond 0 to 99999 and
// last components beyond 0 to 99 are kept as written.
SortKey MakeSortKey(QStringView text);
// The same rule for brackets of one to three whole numbers separated by
// commas, written with join between them ([1,2] and [1, 2] both give
// [00001, 00002]); a bracket that holds a name or an empty place before,
// between or after its commas gives no key. The definition window's member
// rows join with ",".
SortKey MakeSortKeyDims(QStringView text, QStringView join = u", ");

// The value of a value text read as a 32-bit two's-complement DINT, as the
// bit rows need it: empty, "?", texts outside the DINT range and texts that
// cannot be shown count as 0. Radix texts ("2#", "8#", "16#") are read in
// their base.
std::int32_t dintOfValueText(const QString &value);

// The same value, or nullopt for a text that shows no DINT: empty, "?",
// "??", a text that is no number and one outside the DINT range.
std::optional<std::int32_t> checkedDintOfValueText(const QString &value);

// Bit n (0 to 31) of the value as "1" or "0", as the bit rows store it:
// "?", an empty text, a text that is no number and one outside the DINT
// range give "0" in every bit (dintOfValueText). Any other bit number gives
// "0".
QString BitOfDint(const QString &value, int bit);
// The same bit as a grid shows it beside its word: "??" for a value text
// that shows no DINT (checkedDintOfValueText), as the word itself shows.
QString shownBitOfDint(const QString &value, int bit);

inline QString bitText(std::int32_t value, int bit)
{
    if (bit < 0 || bit > 31)
        return QStringLiteral("0");
    return (static_cast<std::uint32_t>(value) >> bit) & 1u ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace varnholt
