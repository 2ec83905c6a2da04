#pragma once
// What the member-row code needs to know of each definition grid: where the
// cells it reads and writes sit, how deep rows go and which columns a member
// row paints grey. The click handler, the expanders and the applier work on
// any platform::FlexGrid laid out by one of these, so the Parameters and the
// Local Tags grid share every line of that code.

namespace varnholt::aoi {

enum class GridKind { Parameters, LocalTags };

inline constexpr int kMaxGridColumns = 12;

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

inline constexpr GridTraits kParametersGrid{
    GridKind::Parameters, 12, 1, 2, 3, 4, 5, 8, 9, 10, 11, 4, {1, 2, 3, 4, 5, 6, 7, 9}, 8};

inline constexpr GridTraits kLocalTagsGrid{
    GridKind::LocalTags, 9, 1, -1, 2, 3, 4, 5, 6, 7, 8, 5, {1, 2, 4, 6, 0, 0, 0, 0}, 4};

// Colours of member rows (red + 256 * green + 65536 * blue).
inline constexpr int kRowHeaderGrey = 192 + 256 * 192 + 65536 * 192;
inline constexpr int kReadOnlyCellGrey = 160 + 256 * 160 + 65536 * 160;
inline constexpr int kEditableWhite = 255 + 256 * 255 + 65536 * 255;

} // namespace varnholt::aoi

static_assert(varnholt::aoi::kParametersGrid.columns <= varnholt::aoi::kMaxGridColumns);
static_assert(varnholt::aoi::kLocalTagsGrid.columns <= varnholt::aoi::kMaxGridColumns);
