#pragma once
// The rows of the Add-On Instruction Edit Tags grid without the window:
// what each cell shows, which cells the student may edit, the expander
// picture and the row mark. The fill, the row builders and the repaint
// colour every cell through the one rule below, so a repaint after a
// selection gives back exactly what the fill painted.

#include "simulator/aoi/memberrowstraits.h"

#include <QString>

#include <array>

namespace varnholt::aoiedit {

// Columns of the grid; the editors, the find dialogs and the clipboard
// read and write cells by these numbers.
namespace col {
inline constexpr int Fixed = 0, Name = 1, Usage = 2, DataType = 3, Style = 4, Description = 5, Filler = 6,
                     Mark = 7, Key = 8, Default = 9;
inline constexpr int Count = 10;
} // namespace col

static_assert(aoi::kAOIEditGrid.columns == col::Count && aoi::kAOIEditGrid.name == col::Name
              && aoi::kAOIEditGrid.state == col::Mark && aoi::kAOIEditGrid.sortKey == col::Key
              && aoi::kAOIEditGrid.description == col::Description && aoi::kAOIEditGrid.spare == col::Filler);

// Colours as the grid takes them (red + 256 green + 65536 blue); the
// selection paints back colour 1, the text colour of every other cell.
inline constexpr int kSilver = 192 + 256 * 192 + 65536 * 192;
inline constexpr int kGrey = 160 + 256 * 160 + 65536 * 160;
inline constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
inline constexpr int kTextColour = 1;
inline constexpr int kHighlight = 1;

inline constexpr int kRowHeightPx = 19;

struct EditGridRow {
    std::array<QString, col::Count> text;
    QString picture;           // the expander of the Name cell; empty: none
    QString storedDescription; // the record's own description; EnableIn and EnableOut show the system's
    QString itemUsage;         // the usage of the level-1 item the row belongs to ("Local" for local tags)
    int level = 1;
    int windowRow = 0; // the window's row number, carried through a sort
    // The row's path below the instruction and its state; the Name cell,
    // the mark and the picture are derived from these (deriveTreeCells).
    QString path;
    bool opens = false;
    bool open = false;

    [[nodiscard]] QString name() const { return text[col::Name].trimmed(); }
};

// What the colour rule reads of a row.
struct RowFacts {
    int level = 1;       // 0: the new-row line
    bool parameter = false;
    QString name;        // trimmed
    QString dataType;    // the Data Type cell as shown (with dimensions)
};
[[nodiscard]] RowFacts factsOf(const EditGridRow &row);
// The same read back from a grid row's cells: the level from the mark's
// digit (0 for the empty mark of the new-row line), a parameter by its
// Usage cell.
[[nodiscard]] RowFacts factsOfCells(const std::array<QString, col::Count> &cells);

// The one editability rule. Rows below level 1 and EnableIn and EnableOut
// are read-only in Name, Usage, Data Type and Style. The Style of a level-1
// row is editable for the types that have a display style: a parameter
// whose shown type is exactly BOOL, SINT, INT, DINT or REAL, a local tag
// whose base type is one of those (the style of its elements). The
// Description is editable on level-1 rows; the new-row line takes a new
// member's name and data type (readOnly: an instruction that no longer
// exists, where nothing can be stored).
[[nodiscard]] bool cellEditable(const RowFacts &row, int column, bool readOnly = false);
// Back colour of every column: silver for column 0, white or grey by the
// rule for columns 1 to 5 (the Description of a row below level 1 white
// as well, unless readOnly), grey for the filler, 0 (the grid's own) for
// the hidden columns 7 to 9.
[[nodiscard]] std::array<int, col::Count> rowColours(const RowFacts &row, bool readOnly = false);

// The captions of the header row and the column widths in twips.
[[nodiscard]] const std::array<QString, col::Count> &headerCaptions();
[[nodiscard]] const std::array<int, col::Count> &columnWidths();

// The data rows the grid shows whole, less one (VisibleRowCount): its
// height in pixels less 4, a half rounded to even, divided by the row
// height, less 2.
[[nodiscard]] int RowsInView(double gridHeightPx);

// The row markers over the row-header column as the cell entry places
// them: picDark on the current row unless a row selection is shown, and
// while the new-row line is on screen one of its pencils: selected while it
// anchors a row selection, current while it is the current row, plain
// otherwise.
enum class NewRowPencil { None, Plain, Current, Selected }; // pic0032, pic0032D, pic0032B
struct EntryMarkers {
    int darkRow = 0;        // 0: picDark hidden
    bool keepDark = false;  // a row selection is shown: picDark stays as it is
    NewRowPencil pencil = NewRowPencil::None;
    bool whiteCurrentCell = false; // the current cell is painted white with text colour 1
};
struct EntryFacts {
    int rows = 0;       // the grid's Rows, header and new-row line included
    int currentRow = 0;
    int topRow = 1;
    int anchorRow = 0;
    bool rowSelected = false;
    bool rangeSelected = false;
    bool lastRowVisible = false;
    int rowsInView = 0;
};
[[nodiscard]] EntryMarkers enterCellMarkers(const EntryFacts &f);

} // namespace varnholt::aoiedit
