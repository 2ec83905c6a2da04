#pragma once
// The commands of the Edit Tags view's menus without the window: the widths
// Toggle Column shows its columns at (the window toggles them through
// simulator/aoi/windows/aoiwindow/togglecolumn.h), and which row-menu item runs which
// command.

#include "simulator/aoi/monitor/monitormenus.h"

#include <QString>

#include <array>
#include <optional>

namespace varnholt::aoiedit {

// The widths (twips) grid columns 1 to 5 take when Toggle Column shows
// them; the filler column 6 takes up what hidden columns give away.
inline constexpr std::array<int, 5> kEditToggleWidths{3300, 1080, 1800, 1350, 4650};

// The command of menu_AOIPars item index; item 2 is the trend while its
// caption begins "Trend ", else the type's editor. Separators and Paste
// Pass-Through give nullopt.
[[nodiscard]] std::optional<aoimonitor::RowCommand> editRowCommandOf(int index, const QString &caption2);
[[nodiscard]] int editRowMenuIndexOf(aoimonitor::RowCommand command);

} // namespace varnholt::aoiedit
