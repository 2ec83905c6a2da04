#pragma once
// The tag path a row of a tag grid stands for. The Name cell shows a path
// indented and with a blank after each subscript comma ("Grid[0, 1]"); the
// fill keeps the path as the tag database stores it ("Grid[0,1]") in a
// hidden column beside it, and every action on the row (value entry,
// forces, menus, the live refresh, copy) goes by that one. A row the fill
// did not make, the new-tag row of Edit Tags, has no stored path: its Name
// cell holds what the student typed, which is then the path.

#include "platform/controls/flexgrid.h"

#include <QString>

namespace varnholt {

[[nodiscard]] inline QString gridRowPath(const platform::FlexGrid &grid, int row, int pathCol, int nameCol)
{
    QString stored = grid.TextMatrix(row, pathCol);
    return stored.isEmpty() ? grid.TextMatrix(row, nameCol).trimmed() : stored;
}

} // namespace varnholt
