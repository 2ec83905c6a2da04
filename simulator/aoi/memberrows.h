#pragma once
// The row model of the definition grids. The whole tree of a parameter or
// local tag lives in the grid's own cells: every row carries a state code
// in a hidden cell, its level digit followed by "C" (closed, plus picture),
// "O" (open, minus picture; or a member row without members of its own) or
// "N" (a level-1 row that never opens). A row's members follow it directly,
// one level deeper; its block ends at the next row of the same or a lower
// level, or at the new row, whose state is empty.

#include "simulator/aoi/memberrowstraits.h"
#include "simulator/tags/typetables/projectrule.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace varnholt::aoi {

// One complete member row as an expander builds it, ready to go into a grid
// or, at Apply, into the stored rows of a local tag.
struct MemberRow {
    int level = 0;
    std::vector<QString> cells; // one per grid column, state and sort key included
    QString picture;            // name of the plus picture; empty: none
    std::array<int, kMaxGridColumns> back{};      // per column; 0 keeps the grid's default
    std::array<int, kMaxGridColumns> alignment{}; // per column; -1 keeps the column's

    const QString &cell(int col) const { return cells[static_cast<std::size_t>(col)]; }
    QString trimmedName(const GridTraits &grid) const { return cell(grid.name).trimmed(); }
};

// The level digit of a state code; 0 for an empty state (the new row) or a
// text that starts with no digit.
[[nodiscard]] int RowLevel(QStringView state);
[[nodiscard]] QString stateCode(int level, QChar letter);
// Four blanks per level.
[[nodiscard]] QString indentation(int level);
// The pictures of a row by its level; empty where that level has none.
[[nodiscard]] QString closedPicture(int level);
[[nodiscard]] QString openPicture(int level);
// The operand picker's pictures, on the white of its grid: "PLUSW",
// "PLUS8W", "PLUS12W" and their minus forms; empty below level 3.
[[nodiscard]] QString closedPickerPicture(int level);
[[nodiscard]] QString openPickerPicture(int level);

// A bit row is told by its name: the text after its last "." is a number.
[[nodiscard]] bool isBitRowName(QStringView name);

// The key of a path chain (paths joined by single blanks): every subscript
// on five digits, the subscripts of one bracket joined by ",", a numeric
// last component on two digits; a subscript beyond five digits keeps its own
// text. A chain with a subscript that is no whole number is its own key, so
// no two paths share one.
[[nodiscard]] QString MakeMemberSortKey(QStringView chain);

// The base types; every other data type text is structured.
[[nodiscard]] bool isBaseType(QStringView type);
// The 8, 16 or 32 bits of SINT, INT and DINT; 0 for any other text.
[[nodiscard]] int bitCountOf(QStringView type);

// A member row of the given level with the member-row colours of its grid,
// the name after its indentation and, when it has members of its own and
// its level opens, the closed code and plus picture, else the open code.
[[nodiscard]] MemberRow makeMemberRow(const GridTraits &grid, int level, const QString &path, bool hasMembers);

// The most elements an array parameter or local tag is given, the project's
// bound (projectrule.h): the New Parameter and New Local Tag dialogs refuse
// more, the open refuses a file with more, and so it is the most element
// rows the instruction tag views and the operand picker list for one array.
// One with more elements (a definition grid's three dimensions) is refused
// with the reason.
inline constexpr std::size_t kMaxArrayElements = kMaxInstructionArrayElements;

} // namespace varnholt::aoi
