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
// dispatch table. AOIEdit: the Edit Tags tab of the same view
// (simulator/aoi/edit), which opens rows by the monitor view's table.
// Browser: the operand picker of an instruction's logic
// (simulator/aoi/browser), which lists names and types but no values.
enum class GridKind { Parameters, LocalTags, Monitor, AOIEdit, Browser };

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
    // hidden: the name a level-1 row was loaded with; -1 when the grid
    // keeps it in the sort-key cell of that row
    int loadedName = -1;
    int loadedNameColumn() const { return loadedName >= 0 ? loadedName : sortKey; }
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
                                           4,
                                           ltcol::LoadedName};

// The monitor view's grid (the monitor library's col:: numbers, checked
// there): its Filler column stands in the spare's place, its Mark column
// holds the state; the view paints its own read-only cells.
inline constexpr GridTraits kMonitorGrid{GridKind::Monitor, 14, 1, 2, 6, 3, 5, 7, 10, 11, 12, 5, {}, 0};

// The Edit Tags tab of an instruction's parameters and local tags: 0 row
// header, 1 Name, 2 Usage, 3 Data Type, 4 Style, 5 Description, hidden 6
// grey filler, 7 mark, 8 key, 9 stored default (simulator/aoi/edit/editgrid.h).
inline constexpr GridTraits kAOIEditGrid{GridKind::AOIEdit, 10, 1, 2, 3, 9, 4, 5, 6, 7, 8, 5, {1, 2, 3, 4, 6, 0, 0, 0}, 5};

// The operand picker's grid: Name, Data Type, Usage, Description, the
// hidden mark. It has no value, style or sort key cells (-1), and its
// rows open down to the bits of a level-3 DINT, as the Parameters grid's.
inline constexpr GridTraits kBrowserGrid{GridKind::Browser, 9, 1, 3, 2, -1, -1, 4, 6, 5, -1, 4, {}, 0};

// Colours of member rows (red + 256 * green + 65536 * blue).
inline constexpr int kRowHeaderGrey = kHeaderGrey;
inline constexpr int kReadOnlyCellGrey = kReadOnlyGrey;
inline constexpr int kEditableWhite = kWhite;

} // namespace varnholt::aoi

static_assert(varnholt::aoi::kParametersGrid.columns <= varnholt::aoi::kMaxGridColumns);
static_assert(varnholt::aoi::kLocalTagsGrid.columns <= varnholt::aoi::kMaxGridColumns);
static_assert(varnholt::aoi::kMonitorGrid.columns <= varnholt::aoi::kMaxGridColumns);
static_assert(varnholt::aoi::kAOIEditGrid.columns <= varnholt::aoi::kMaxGridColumns);
static_assert(varnholt::aoi::kBrowserGrid.columns <= varnholt::aoi::kMaxGridColumns);
