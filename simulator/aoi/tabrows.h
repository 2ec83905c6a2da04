#pragma once
// What the Edit Tags and Monitor Tags tabs of an instruction's parameters
// and local tags both show of a member, and how both sort their rows: one
// set of rules for the two tabs' grid fills (simulator/aoi/edit and
// simulator/aoi/monitor).

#include "simulator/state/projecttables.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace varnholt::aoi {

// A data type with its dimensions as the Data Type cell shows it:
// "DINT[2,3]" for "DINT" and "2 3"; the type alone without dimensions.
[[nodiscard]] QString typeWithDimensions(const QString &type, const QString &dims);

// The Style cell of a parameter: its stored radix, else "Decimal" for BOOL,
// SINT, INT and DINT, "Float" for REAL, empty for any other type.
[[nodiscard]] QString memberStyle(const QString &radix, const QString &type);

// The instruction's own description as the Description cells show it in
// front of each member's: that of the last record of AOIDefns named aoi
// (exactly) that has one; empty without.
[[nodiscard]] QString instructionDescription(const AOIDefnTable &defns, const QString &aoi);
// The Description cell of a parameter or local tag: EnableIn and EnableOut
// show what the system defines them as; any other member the instruction's
// description, a blank and its own, or its own alone when the instruction
// has none.
[[nodiscard]] QString memberDescription(const QString &name, const QString &own, const QString &instruction);
// What a Description cell holds of the member's own description: the text
// after the instruction's description and its blank, or the whole text when
// it does not begin with them. Only a cell's text goes through here: the
// member's stored description is its own already.
[[nodiscard]] QString ownDescription(const QString &cellText, const QString &instruction);
// The Description cell of a member row: the description of the row it
// opens from, then its own, a blank between them when both are there.
[[nodiscard]] QString memberRowDescription(const QString &parent, const QString &own);

// The grids' generic order: two numbers by value, otherwise the texts
// without regard to case. trimmed: the texts compare without their outer
// blanks (the Edit Tags tab), else as shown (the Monitor Tags tab).
[[nodiscard]] int genericCompare(const QString &a, const QString &b, bool trimmed);

// Sorts rows on column, each level-1 row and the rows opened below it
// moving as one item; equal items keep their order.
template <typename Row>
void sortMemberBlocks(std::vector<Row> &rows, int column, bool descending, bool trimmed)
{
    std::vector<std::vector<Row>> items;
    for (Row &row : rows) {
        if (row.level <= 1 || items.empty())
            items.emplace_back();
        items.back().push_back(std::move(row));
    }
    std::stable_sort(items.begin(), items.end(), [&](const auto &a, const auto &b) {
        const int c = genericCompare(a.front().text[std::size_t(column)], b.front().text[std::size_t(column)], trimmed);
        return descending ? c > 0 : c < 0;
    });
    rows.clear();
    for (auto &item : items)
        for (Row &row : item)
            rows.push_back(std::move(row));
}

// The grid row (1 up) of the row named wanted (trimmed); 1 when none is.
template <typename Row>
[[nodiscard]] int rowNamed(const std::vector<Row> &rows, const QString &wanted)
{
    const QString name = wanted.trimmed();
    if (!name.isEmpty())
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].name() == name)
                return int(i) + 1;
    return 1;
}

} // namespace varnholt::aoi
