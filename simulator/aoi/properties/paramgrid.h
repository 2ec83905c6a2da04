#pragma once
// The parameters grid of the Add-On Instruction Properties dialog without
// its window: one row per parameter of one instance, with the member rows
// (elements, bits, TIMER, COUNTER and CONTROL members) that an opening puts
// below it. Every row keeps what the window shows and what the dialog
// decides on: level, state code, sort key, usage, fill order, argument,
// value and whether its value may be typed. The window paints cells from
// here and never reads a decision back from a colour.
//
// Rows are addressed as the window's grid addresses them: row 0 is the
// header, data rows start at 1.

#include "simulator/state/projecttables.h"
#include "simulator/state/textrows.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace varnholt::aoi::props {

// Columns of the window's grid; 7 to 12 are hidden.
namespace col {
inline constexpr int Marker = 0, Vis = 1, Name = 2, Argument = 3, Value = 4, DataType = 5, Description = 6,
                     Filler = 7, State = 8, SortKey = 9, Usage = 10, FillOrder = 11, Style = 12, Count = 13;
}

inline const QString kNotSpecified = QStringLiteral("<not specified>");
inline const QString kNotValid = QStringLiteral("<not valid>");
inline const QString kNoValue = QStringLiteral("??");
inline const QString kStructured = QStringLiteral("{...}");

struct PropRow {
    int level = 1;
    QString state;       // level digit and "C", "O" or "N"; empty on the filler row
    QString name;        // the Name cell: indentation and path
    QString argument;
    QString value;
    QString dataType;    // with "[dims]" on array parameters
    QString description;
    QString sortKey;
    QString usage;       // "I", "O", "IO" or empty
    QString fillOrder;   // grid row of the fill, on parameter rows
    QString style;       // display style of a parameter
    QString picture;     // expander picture key; empty: none
    bool visible = false; // the parameter's Visible flag
    bool editable = false; // the Value cell takes typed values
    bool changed = false;  // a value was typed and not applied ("*")
    // The definition's default stands in the Value cell where the instance
    // holds another value: Apply writes it with the typed values, though it
    // marks nothing.
    bool defaultPending = false;
    // An InOut parameter bound to a tag: its value is that tag's value.
    bool boundInOut = false;

    [[nodiscard]] QString trimmedName() const { return name.trimmed(); }
    [[nodiscard]] bool isParameter() const { return level == 1 && !state.isEmpty(); }
    [[nodiscard]] QString cell(int column) const;
};

// What the fill reads besides the instance's rows.
struct FillSource {
    const TextTable<23> *props = nullptr; // AOIProps
    const AOIParTable *pars = nullptr;    // AOIPars, for the definition defaults
    // The current value of a tag path (LookUpVal).
    std::function<QString(const QString &)> lookUp;
};

// The sort setting of the grid: 1 ascending, 2 descending (numbers by
// value, other texts without regard to case), 3 ascending by number.
struct SortState {
    int column = col::SortKey;
    int order = 1;
};

// Widths (twips) of the visible columns and the filler that takes up hidden ones.
class ColumnLayout {
public:
    ColumnLayout();
    [[nodiscard]] int width(int column) const;
    [[nodiscard]] bool shown(int column) const { return width(column) > 0; }
    // Hides a shown column (its room goes to the filler) or shows a hidden one
    // again; columns 1 to 6 only, anything else does nothing.
    void toggle(int column);

private:
    std::array<int, col::Count> m_widths{};
};

// "1", "0" or "??": one bit of a value text as the grid shows it. A text
// that reads as no number gives "??"; a number outside the DINT range "0".
[[nodiscard]] QString BitOfValue(const QString &ValueText, int BitNo);

struct ToggleOutcome {
    bool toggled = false; // the row had a picture and opened or closed
    int currentRow = 0;   // where the grid's current row goes
    int inserted = 0;
    int removed = 0;
    QString refusal; // not empty: the opening is too large; nothing changed
};

class ParamGrid {
public:
    // The grid's rows count, header included (at least 2 once filled).
    [[nodiscard]] int Rows() const { return int(m_rows.size()) + 1; }
    [[nodiscard]] int lastRow() const { return int(m_rows.size()); }
    [[nodiscard]] const PropRow &row(int gridRow) const { return m_rows[std::size_t(gridRow - 1)]; }
    [[nodiscard]] PropRow &row(int gridRow) { return m_rows[std::size_t(gridRow - 1)]; }
    [[nodiscard]] bool validRow(int gridRow) const { return gridRow >= 1 && gridRow <= lastRow(); }

    // One parameter row per AOIProps row of the instance (field 16 exactly
    // instance, field 0 exactly aoi, not of the instruction's own type, group
    // "[1]" or none), in table order; with defaults the atomic Input and
    // Output values come from the definition. No row gives one empty row.
    void FillParamGrid(const FillSource &source, const QString &aoi, const QString &instance, bool defaults);

    // Removes every member row; parameter rows keep their state and picture.
    void CollapseAllRows();
    // Collapses, then sorts the parameter rows by the sort setting (stable).
    void SortParamGrid(const SortState &sort);
    // The sort order rule: the same column again alternates ascending and
    // descending, another column starts ascending.
    static void nextSortOrder(SortState &sort, int column);

    // The click on the expander picture of a row: opens a closed row into
    // its member rows or closes an open one with everything below it.
    ToggleOutcome toggleRow(int gridRow, const std::function<QString(const QString &)> &lookUp);

private:
    std::vector<PropRow> m_rows;
};

// The decision of a fill row, for tests and the window alike: whether an
// argument text names a tag (a tag reference, not a number or other text).
[[nodiscard]] bool isTagReference(const QString &argument);

} // namespace varnholt::aoi::props
