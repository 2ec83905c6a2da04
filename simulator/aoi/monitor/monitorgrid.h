#pragma once
// The rows of the Add-On Instruction monitor grid without the window: what
// each cell shows, which cells the student may edit, the expander picture
// and the row mark. The window copies the rows into its grid; the repaint,
// the fill and the row builders paint through the one rule below.

#include "simulator/aoi/monitor/datacontext.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace varnholt::aoimonitor {

// Columns of the grid. Other windows (find, Go To, the editing side) read
// and write cells by these numbers.
namespace col {
inline constexpr int Fixed = 0, Name = 1, Usage = 2, Value = 3, ForceMask = 4, Style = 5, DataType = 6,
                     Description = 7, AliasFor = 8, BaseTag = 9, Filler = 10, Mark = 11, StoredName = 12,
                     Binding = 13;
inline constexpr int Count = 14;
} // namespace col

// Colours as the grid takes them (red + 256 green + 65536 blue).
inline constexpr int kSilver = 192 + 256 * 192 + 65536 * 192;
inline constexpr int kGrey = 160 + 256 * 160 + 65536 * 160;
inline constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
inline constexpr int kTextColour = 1;

// The grid's least row height, which every row of the view has.
inline constexpr int kMinRowHeightPx = 19;

inline const QString kStructured = QStringLiteral("{...}");
inline const QString kNoMeaning = QStringLiteral("??");
inline const QString kNotSpecified = QStringLiteral("<not specified>");

struct MonitorRow {
    std::array<QString, col::Count> text;
    QString picture;           // "PLUSD" on a closed level-1 row with inner parts, else empty
    QString storedDescription; // the record's own description (EnableIn and EnableOut show the system's)
    QString itemUsage;         // the usage of the level-1 item the row belongs to ("Local" for local tags)
    int level = 1;
    int windowRow = 0;         // the window's own row number, carried through a sort
    // The row's path below the instruction (Tmr[1].PRE, Speed.5) and its
    // state: whether it has inner parts and whether they are shown. The
    // Name cell, the mark and the picture are derived from these
    // (aoigridrows.h: deriveTreeCells), never read back from the cells.
    QString path;
    bool opens = false;
    bool open = false;

    [[nodiscard]] QString name() const { return text[col::Name].trimmed(); }
};

// What the rule reads of a row: its level-1 item's usage, its trimmed name,
// data type, value text and binding (column 13).
struct RowFacts {
    int level = 1;
    QString itemUsage;
    QString name;
    QString dataType;
    QString value;
    QString binding;
};
[[nodiscard]] RowFacts factsOf(const MonitorRow &row);
// The same read back from a grid row's cells: the level from the mark's
// digit, and the usage of the nearest level-1 row above for deeper rows.
[[nodiscard]] RowFacts factsOfCells(const std::array<QString, col::Count> &cells, const QString &itemUsage);
// A row read back from its cells, for a sort of what the grid shows.
[[nodiscard]] MonitorRow rowOfCells(const std::array<QString, col::Count> &cells, const QString &itemUsage);

// The one editability rule of the grid, for the fill, the row builders and
// the repaint alike:
// - Value: read-only for "{...}"; for an InOut item in the definition, or
//   in an instance without a tag path bound; and for EnableIn and
//   EnableOut in the definition. Editable otherwise (a bound InOut writes
//   through its argument).
// - Style: editable for BOOL, SINT, INT, DINT and REAL and their arrays.
// - Description: white in the definition, where the writer says where a
//   description it cannot keep is changed instead; grey in an instance.
[[nodiscard]] bool valueEditable(const DataContext &context, const RowFacts &row);
[[nodiscard]] bool styleEditable(const RowFacts &row);

// Back colour of every column of a row: silver for column 0, grey for the
// read-only cells, white for the editable ones; 0 (the grid's own) for the
// hidden columns.
[[nodiscard]] std::array<int, col::Count> rowColours(const DataContext &context, const RowFacts &row);

// What the repaint after a selection change writes on a row that is not
// highlighted: the Value cell white, except on an InOut item's rows, which
// read grey "??" unless an instance binds a tag whose live value they show;
// the Style cell grey "{...}" on a type without a style; the Description
// cell white in either context. Texts it leaves alone are empty optionals.
struct Repaint {
    std::array<int, col::Count> colours{};
    std::optional<QString> value;
    std::optional<QString> style;
};
[[nodiscard]] Repaint repaintOf(const DataContext &context, const RowFacts &row);

struct MonitorGrid {
    QString valueCaption = QStringLiteral("Default"); // "Value" in an instance context
    std::vector<MonitorRow> rows; // data rows, grid row i is rows[i - 1]
};

// The captions of the header row, columns 0 to 13.
[[nodiscard]] std::array<QString, col::Count> headerCaptions(const QString &valueCaption);
// Column widths in twips, as the window sets them up.
[[nodiscard]] const std::array<int, col::Count> &columnWidths();

} // namespace varnholt::aoimonitor
