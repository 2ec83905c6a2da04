// Sorting of FlexGrid rows. Each key cell is read once into a number-or-text
// key, and the rows are ordered by a stable merge sort that stays well
// defined even though the generic order (numbers as numbers, anything else
// as text) is not transitive across mixed columns.

#include "platform/controls/flexgrid.h"
#include "platform/text/numbertext.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace platform {

namespace {

struct SortKey
{
    bool numeric = false;
    double number = 0.0;
    QString text;
};

SortKey makeKey(const QString &text)
{
    SortKey key;
    key.text = text;
    // The project's one rule of what a number is: "nan", "inf" or "1e5x"
    // are texts, so every numeric key is ordered.
    if (const std::optional<double> number = text::readPlainNumber(text)) {
        key.numeric = true;
        key.number = *number;
    }
    return key;
}

int compareNumbers(double a, double b) { return a < b ? -1 : (b < a ? 1 : 0); }

int compareKeys(int code, const SortKey &a, const SortKey &b)
{
    switch (code) {
    case FlexGrid::SortGenericAscending:
    case FlexGrid::SortGenericDescending:
        if (a.numeric && b.numeric)
            return compareNumbers(a.number, b.number);
        return QString::compare(a.text, b.text, Qt::CaseInsensitive);
    case FlexGrid::SortNumericAscending:
    case FlexGrid::SortNumericDescending:
        return compareNumbers(a.numeric ? a.number : 0.0, b.numeric ? b.number : 0.0);
    case FlexGrid::SortStringNoCaseAscending:
    case FlexGrid::SortStringNoCaseDescending:
        return QString::compare(a.text, b.text, Qt::CaseInsensitive);
    default:
        return QString::compare(a.text, b.text, Qt::CaseSensitive);
    }
}

// Stable top-down merge sort of `items` by `less`; it only ever compares
// elements inside the range, whatever `less` answers.
void mergeSort(std::vector<int> &items, std::vector<int> &buffer, size_t lo, size_t hi,
               const std::function<bool(int, int)> &less)
{
    if (hi - lo < 2)
        return;
    const size_t mid = lo + (hi - lo) / 2;
    mergeSort(items, buffer, lo, mid, less);
    mergeSort(items, buffer, mid, hi, less);
    size_t i = lo;
    size_t j = mid;
    size_t k = lo;
    while (i < mid && j < hi)
        buffer[k++] = less(items[j], items[i]) ? items[j++] : items[i++];
    while (i < mid)
        buffer[k++] = items[i++];
    while (j < hi)
        buffer[k++] = items[j++];
    std::copy(buffer.begin() + long(lo), buffer.begin() + long(hi), items.begin() + long(lo));
}

} // namespace

void FlexGrid::sortRows(int code)
{
    if (code < SortGenericAscending || code > SortStringDescending || Rows() == 0 || m_colCount == 0)
        return;
    const Block b = selectedBlock();
    const int count = b.bottom - b.top + 1;
    if (count < 2)
        return;

    std::vector<std::vector<SortKey>> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        for (int c = b.left; c <= b.right; ++c)
            keys[size_t(i)].push_back(makeKey(m_rows[size_t(b.top + i)].cells[size_t(c)].text));

    const bool descending = code % 2 == 0;
    const auto less = [&](int x, int y) {
        const auto &kx = keys[size_t(x)];
        const auto &ky = keys[size_t(y)];
        for (size_t k = 0; k < kx.size(); ++k) {
            const int c = compareKeys(code, kx[k], ky[k]);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    };
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    std::vector<int> buffer(order.size());
    mergeSort(order, buffer, 0, order.size(), less);

    std::vector<GridRow> sorted;
    sorted.reserve(size_t(count));
    for (int i : order)
        sorted.push_back(std::move(m_rows[size_t(b.top + i)]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + b.top);
    invalidateRows();
    repaintGrid();
}

} // namespace platform
