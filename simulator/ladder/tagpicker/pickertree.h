#pragma once
// The drop-down tag tree the pickers share (the alias picker, the Search Item
// Browser's tag grid and the New Trend tag grid): the rows listed for one
// scope rule and exclusion, opening and closing a row, undoing the picker's
// own expansion and the pick. The open rows live in the tag database, shared
// with the tag views, so every toggle is stored first and the rows queried
// again. Window-free.

#include "platform/db/database.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace varnholt::tagpicker {

// Which scopes a picker lists.
enum class ScopeRule {
    Any,            // every scope
    ControllerOnly, // controller-scope tags
    ProgramOnly,    // the tags of one program (PickerQuery::program)
    AnyProgram,     // the program-scope tags of every program
};

struct PickerQuery {
    ScopeRule rule = ScopeRule::Any;
    QString program;   // with ProgramOnly
    QString exclusion; // a tag left out with every row below it (the tag whose alias is being set)
};

// Grid columns of the pickers' tag grid.
namespace pickcol {
inline constexpr int Mark = 0, Name = 1, Clicked = 2, HasTags = 3, SortKey = 4, Style = 5, DataType = 6,
                     Description = 7, Scope = 8, Count = 9;
}

// A column width that leaves the column at the view's default width.
inline constexpr int kTwipsGridDefault = -1;

// What one grid does differently; the rest is shared.
struct PickerGridTraits {
    std::array<int, pickcol::Count> widthsTwips{}; // 0 hides a column, kTwipsGridDefault keeps the view's width
    bool doubleClickPicksAndCloses = true;          // false: a double click fills the item box, OK closes
};
const PickerGridTraits &aliasPickerGrid();  // FillGrid
const PickerGridTraits &searchBrowserGrid(); // FillSIBGrid
const PickerGridTraits &trendTagGrid();      // FillTagGrid

// One listed row, fields as the query yields them.
struct PickerRow {
    QString path;
    QString clicked;
    QString hasTags;
    QString sortKey;
    QString style;
    QString dataType;
    QString description;
    QString scope;
    int level() const; // from the display state: 0 for base tags
};

// The Name cell: the expander picture (empty for none) and the blanks before
// the path.
struct NameCell {
    QString picture;
    int blanks = 0;
    QString path;
    QString text() const { return QString(blanks, u' ') + path; }
};
NameCell nameCell(const PickerRow &row);

// Width in pixels of an expander picture of that level.
int expanderWidth(int level);
// Whether a press xInCell pixels right of the Name cell's left edge hits its
// picture of pictureWidth pixels (both edges included).
bool hitsPicture(int xInCell, int pictureWidth);

// The visible rows for query: every base tag, and the open member rows,
// parents before children; never the excluded tag, a tag held by Cut, or
// anything below them.
struct [[nodiscard]] PickerRows {
    platform::db::Status status = platform::db::Status::success();
    std::vector<PickerRow> rows;
};
PickerRows queryPickerRows(platform::db::Database &db, const PickerQuery &query);

// Clears the whole display state of the tag database (every row collapsed).
[[nodiscard]] platform::db::Status CloseOpenRecsets(platform::db::Database &db);

// A row named by path and its own scope.
struct RowKey {
    QString path;
    QString scope;
    bool isEmpty() const { return path.isEmpty(); }
    bool operator==(const RowKey &) const = default;
};

// The tree one picker shows, with its current grid row (0 is the heading
// row, data rows count from 1) and the row its first expansion began at.
class PickerTree {
public:
    explicit PickerTree(platform::db::Database &db) : m_db(db) {}

    void setQuery(PickerQuery query) { m_query = std::move(query); }
    const PickerQuery &query() const { return m_query; }

    // Queries the rows again. The current row keeps its index (the last row
    // when the grid is now shorter), whichever tag now stands there; an
    // empty result leaves only the heading row.
    [[nodiscard]] platform::db::Status rebuild();
    // FillGrid, FillSIBGrid and FillTagGrid: the one rebuild, under the name
    // each grid's callers use.
    [[nodiscard]] platform::db::Status FillGrid() { return rebuild(); }
    [[nodiscard]] platform::db::Status FillSIBGrid() { return rebuild(); }
    [[nodiscard]] platform::db::Status FillTagGrid() { return rebuild(); }

    const std::vector<PickerRow> &rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()) + 1; } // with the heading row
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    // The row at grid index row (1 and up), or nullptr for the heading row.
    const PickerRow *rowAt(int row) const;

    // A new activation: the next expansion becomes the one to undo.
    void activate() { m_firstExpanded = {}; }
    const RowKey &firstExpanded() const { return m_firstExpanded; }

    // Opens or closes the current row's path in every scope (nothing with
    // the heading row current) and rebuilds. The first row the student
    // tries to open since the activation is remembered for UndoExpansion.
    // A row of the deepest listed level opens nothing; when it has bits,
    // note() says why.
    [[nodiscard]] platform::db::Status toggleCurrent();
    // Why the last toggle opened nothing; empty when it did what was asked.
    const QString &note() const { return m_note; }
    // Closes the remembered path, when open, in every scope and hides every
    // row below it; other rows keep their state. The rows are not queried again.
    [[nodiscard]] platform::db::Status UndoExpansion();
    // The Search Item Browser's name for the same undo.
    [[nodiscard]] platform::db::Status CollapseFirstExpanded() { return UndoExpansion(); }

    // The grid index of the first row whose path, trimmed, is text trimmed
    // (case ignored, as the tag database compares); 0 when none.
    int findRow(const QString &text) const;
    // The current row's path, trimmed; nothing with the heading row current.
    std::optional<QString> currentPath() const;

    // A pick: the current row's path (nothing for the heading row), taken
    // before the display state is cleared.
    struct [[nodiscard]] Pick {
        platform::db::Status status = platform::db::Status::success();
        std::optional<QString> path;
    };
    Pick pick();

private:
    platform::db::Database &m_db;
    PickerQuery m_query;
    std::vector<PickerRow> m_rows;
    int m_current = 0;
    RowKey m_firstExpanded;
    QString m_note;
};

} // namespace varnholt::tagpicker
