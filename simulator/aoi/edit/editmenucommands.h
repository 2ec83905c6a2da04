#pragma once
// The commands of the Edit Tags view's menus without the window: Toggle
// Column with the filler column's width, and which row-menu item runs
// which command.

#include "simulator/aoi/monitor/monitormenus.h"

#include <QString>

#include <array>
#include <optional>

namespace platform {
class FlexGrid;
}

namespace varnholt::aoiedit {

// The widths (twips) grid columns 1 to 5 take when Toggle Column shows
// them; the filler column 6 takes up what hidden columns give away.
inline constexpr std::array<int, 5> kEditToggleWidths{3300, 1080, 1800, 1350, 4650};

// mnuAOITogglePar item index (0 to 4): column index + 1 hidden when shown,
// shown at its width when hidden; the filler follows. Any other index does
// nothing. Returns whether a column changed.
bool ToggleColumn(platform::FlexGrid &grid, int index);

// The command of menu_AOIPars item index; item 2 is the trend while its
// caption begins "Trend ", else the type's editor. Separators and Paste
// Pass-Through give nullopt.
[[nodiscard]] std::optional<aoimonitor::RowCommand> editRowCommandOf(int index, const QString &caption2);
[[nodiscard]] int editRowMenuIndexOf(aoimonitor::RowCommand command);

} // namespace varnholt::aoiedit
