#pragma once
// What the member-row code needs to know of each definition grid: where the
// cells it reads and writes sit, how deep rows go and which columns a member
// row paints grey. The click handler, the expanders and the applier work on
// any platform::FlexGrid laid out by one of these, so the Parameters and the
// Local Tags grid share every line of that code.

#include "simulator/aoi/defgridcolumns.h"

namespace varnholt::aoi {

// Monitor: the Add-On Instruction monitor view, whose rows the monitor
// library builds (simulator/aoi/monitor/aoigridrows.h) over the same
// dispatch table.
enum class GridKind { Parameters, LocalTags, Monitor };

inline constexpr int kMaxGridColumns = 14;

struct GridTraits {
    GridKind kind;
    int columns;
    int name;
    int usage; // -1: the grid has no Usage column
    int dataType;
    int defaultValue;
    int style;
    int description;
    int spare;
    int state;   // hidden: the row state code (level digit and "C", "O" or "N")
    int sortKey; // hidden: the member path's sort key
    int deepestLevel;   // rows of this level are never opened
    int greyColumns[8]; // painted read-only grey on every member row
    int greyCount;
};

inline constexpr GridTraits kParametersGrid{GridKind::Parameters,
                                            parcol::Count,
                                            parcol::Name,
                                            parcol::Usage,
                                            parcol::DataType,
                                            parcol::Default,
                                            parcol::Style,
                                            parcol::Description,
                                            parcol::Spare,
                                            parcol::State,
                                            parcol::LoadedName,
                                            4,
                                            {parcol::Name, parcol::Usage, parcol::DataType, parcol::Default,
                                             parcol::Style, parcol::Req, parcol::Vis, parcol::Spare},
                                            8};

inline constexpr GridTraits kLocalTagsGrid{GridKind::LocalTags,
                                           ltcol::Count,
                                           ltcol::Name,
                                           -1,
                                           ltcol::DataType,
                                           ltcol::Default,
                                           ltcol::Style,
                                           ltcol::Description,
                                           ltcol::Spare,
                                           ltcol::State,
                                           ltcol::SortKey,
                                           5,
                                           {ltcol::Name, ltcol::DataType, ltcol::Style, ltcol::Spare, 0, 0, 0, 0},
                                           4};

// The monitor view's grid (the monitor library's col:: numbers, checked
// there): its Filler column stands in the spare's place, its Mark column
// holds the state; the view paints its own read-only cells.
inline constexpr GridTraits kMonitorGrid{GridKind::Monitor, 14, 1, 2, 6, 3, 5, 7, 10, 11, 12, 5, {}, 0};

// Colours of member rows (red + 256 * green + 65536 * blue).
inline constexpr int kRowHeaderGrey = kHeaderGrey;
inline constexpr int kReadOnlyCellGrey = kReadOnlyGrey;
inline constexpr int kEditableWhite = kWhite;

} // namespace varnholt::aoi

static_assert(varnholt::aoi::kParametersGrid.columns <= varnholt::aoi::kMaxGridColumns);
static_assert(varnholt::aoi::kLocalTagsGrid.columns <= varnholt::aoi::kMaxGridColumns);
static_assert(varnholt::aoi::kMonitorGrid.columns <= varnholt::aoi::kMaxGridColumns);
