#pragma once
// The Edit Tags grid's two context menus without the window: the row menu
// menu_AOIPars (15 items) and the column menu menu_AOITopPar with its
// Toggle Column submenu, their captions and states, and the grid area a
// menu is asked for (MenuType), which the cell clipboard commands read.
// The commands themselves are the menus' handlers, reached by the item's
// position.

#include "platform/controls/popupmenu.h"

#include <QString>

#include <array>

namespace varnholt::aoiedit {

inline const QString kRowMenu = QStringLiteral("menu_AOIPars");
inline const QString kTopMenu = QStringLiteral("menu_AOITopPar");
inline const QString kToggleMenu = QStringLiteral("mnuAOITogglePar");

// Positions of menu_AOIPars.
namespace rowitem {
inline constexpr int Monitor = 0, Properties = 1, TrendOrEdit = 2, CrossReference = 3, FindAll = 5,
                     OpenDefinition = 6, GoTo = 7, Cut = 9, Copy = 10, Paste = 11, PastePassThrough = 12,
                     Delete = 14;
}

// The row menu as the window first shows it.
[[nodiscard]] platform::PopupMenu rowMenu();

// What the states and captions read of the clicked row.
struct MenuRow {
    QString name;         // the trimmed Name cell
    QString dataType;     // the trimmed Data Type cell
    bool newRowLine = false;
    bool levelOne = false; // the row mark holds "1"
    bool clipboardHolds = false; // the row clipboard holds at least one record
    enum class TypeKind { Instruction, DataType, Other } typeKind = TypeKind::Other;
};

// Cut, Copy, Paste, Paste Pass-Through and Delete for the clicked row.
void setClipboardStates(platform::PopupMenu &menu, const MenuRow &row);
// The captions that name the row (items 0 to 3 and 5) and item 2's state,
// as a right click on the row's header gives them.
void setRowCaptions(platform::PopupMenu &menu, const MenuRow &row);

// The column menu: Sort Column, Hide Column, Toggle Column with one checked
// entry per shown column of Name to Description (colWidths: the widths of
// grid columns 1 to 5).
[[nodiscard]] platform::PopupMenu columnMenu(const std::array<int, 5> &colWidths);

// The grid area a menu asked for at (row, col) records: "Col0" or "Cell1"
// to "Cell5" on a data row, "All" or "Row0" on the header row; any other
// column of a data row keeps current.
[[nodiscard]] QString menuTypeFor(int row, int col, const QString &current);

} // namespace varnholt::aoiedit
