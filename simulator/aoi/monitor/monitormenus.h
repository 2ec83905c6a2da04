#pragma once
// The commands of the Add-On Instruction monitor view's menus without the
// window: the widths the column menu's Toggle Column shows its columns at
// (the window toggles them through simulator/aoi/windows/aoiwindow/togglecolumn.h),
// which row-menu item runs which command, and Toggle Bit. The window asks
// these and hands the row to the other windows through its host.

#include "simulator/aoi/monitor/monitorgrid.h"
#include "simulator/aoi/monitor/monitorwrite.h"

#include <QString>

#include <array>
#include <optional>

namespace varnholt {

class Simulator;

namespace aoimonitor {

struct MonitorSession;

// The widths (twips) grid columns 1 to 9 take when Toggle Column shows
// them; the filler column 10 takes up what hidden columns give away, so
// the columns keep one total width.
inline constexpr std::array<int, 9> kToggleWidths{3300, 1080, 1500, 1500, 1320, 1800, 4650, 1200, 1200};

// The header menu's Sort Column sorts every column but Value and Force Mask.
[[nodiscard]] bool columnSorts(int column);

// The row menu's commands, by what they do.
enum class RowCommand {
    NewLocalTag,
    NewParameter,
    EditTag,
    Properties,
    Trend,          // a quick trend of the row
    OpenType,       // the row's instruction or data type in its editor
    CrossReference,
    OpenDefinition, // this instruction's definition editor
    GoTo,
    ToggleBit,
    Copy,
    FindAll,
    // The Edit Tags view's own items.
    MonitorTag, // the row in the monitor view
    Cut,
    Paste,
    Delete,
};
// The command of menu_AOIPars item index; item 5 is the trend while its
// caption begins "Trend ", else the type's editor. Separators and the items
// that do nothing in this view give nullopt.
[[nodiscard]] std::optional<RowCommand> rowCommandOf(int index, const QString &caption5);
[[nodiscard]] int rowMenuIndexOf(RowCommand command);

// The row a command acts on, as the grid shows it.
struct MenuRow {
    QString name;     // trimmed
    QString usage;    // "Input", "Output", "InOut", "Local"
    QString dataType; // as shown, with any dimensions
    RowFacts facts;
};
// The data type a row's type item opens: trimmed, cut before any "[".
[[nodiscard]] QString baseTypeOf(const QString &dataType);

// The tag a row's quick trend shows and the scope it is read in.
struct RowTrend {
    QString tag;
    QString scope;
    bool operator==(const RowTrend &) const = default;
};
// The quick trend of the row named rowName of instruction aoi. With an
// instance shown (instanceShown and an instance selected), the instance's
// member "<instance tag>.<row>", read in the scope that holds the instance
// tag (the calling program's before the controller's); in the definition,
// the row's name in controller scope. nullopt for a row without a name.
[[nodiscard]] std::optional<RowTrend> rowTrendOf(Simulator &sim, const QString &aoi, const QString &rowName,
                                                 bool instanceShown);

// Why the quick trend of row, a row of instruction aoi's definition, would
// show nothing: the definition's parameters and local tags run only inside
// an instance, and in the definition the row's name reaches no more than a
// controller tag of that name; where the project has none, a pen on it
// would draw a flat line as if it were trended. selectorShown: the view
// shows what the data-context selector holds (the Monitor Tags view); the
// Edit Tags view always shows the definition. Empty when the trend can show
// the row (an instance shown, a controller tag of that name, or no tag
// database to ask). fromEditTags: the advice names the Monitor Tags tab,
// where the data-context selector can be used (Edit Tags greys it).
[[nodiscard]] QString definitionTrendRefusal(Simulator &sim, const QString &aoi, const MenuRow &row,
                                             bool selectorShown, bool fromEditTags = false);

// Toggle Bit on a BOOL row: the shown value "1" becomes "0", anything else
// "1". In the definition (or with the selector hidden) the row's stored
// default changes through the monitor view's value writer, never a
// controller or program tag of the row's name; in an instance the
// instance's member "<instance tag>.<row>" is written through the tag
// values. Rows of other types store nothing. cellText of the result is
// what the row's value cell shows now (definition only).
[[nodiscard]] MonitorWrite ToggleBit(Simulator &sim, const MonitorSession &session, const MenuRow &row,
                                     bool selectorShown, MonitorWriteViews *views = nullptr);

} // namespace aoimonitor
} // namespace varnholt
