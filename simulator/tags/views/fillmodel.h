#pragma once
// The Monitor Tags grid as row records: what each cell shows (text, picture,
// colours, alignment), built from the rows of the grid query. The window
// copies the records into its grid; nothing here touches a window, and
// formatting a value never changes the view's edit state.

#include "platform/db/database.h"
#include "simulator/tags/views/tagtree.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace varnholt {

// Cell colours the click handlers and editors test: white may be edited,
// grey is read-only. Black is written as 1 (0 means "the grid's default").
inline constexpr int kCellWhite = 16777215;
inline constexpr int kCellGrey = 12829635;
inline constexpr int kTextBlack = 1;
inline constexpr int kTextRed = 255;

// Grid columns of the Monitor Tags view.
namespace fvcol {
inline constexpr int Mark = 0, Name = 1, Clicked = 2, HasTags = 3, SortKey = 4, Value = 5, ForceMask = 6,
                     Style = 7, DataType = 8, Description = 9, AliasFor = 10, BaseTag = 11, Usage = 12, Class = 13,
                     Scope = 14, Path = 15, Count = 16;
}

// Alignment codes of the grid (left or right, vertically centred).
inline constexpr int kAlignLeftCenter = 1;
inline constexpr int kAlignRightCenter = 7;

struct FvCell {
    QString text;
    QString picture;  // bitmap resource name, empty for none
    int back = 0;     // 0: not set
    int fore = 0;
    int alignment = -1; // -1: the column's own
    int pictureAlignment = kAlignLeftCenter;
};

struct FvRow {
    std::array<FvCell, fvcol::Count> cells;
    // The row's path as the tag database stores it ("Grid[0,1]"); the Name
    // cell shows it indented and with a blank after each subscript comma.
    QString path() const { return cells[fvcol::Path].text; }
};

struct FvFill {
    QStringList headers;       // field names, for columns 1..14
    std::vector<FvRow> rows;   // grid rows 1..n
    int clickedOnRow = 0;      // grid row holding ClickedOnTag, 0 when not met
};

// What the fill asks about forces: the installed force value of a tag text
// (empty when none) and whether forces are enabled.
struct ForceSource {
    std::function<QString(const QString &)> LookUpForce;
    bool ForcesEnabled = false;
};

// The tree picture and indentation of a row by display state and child flag;
// indent -1 when the state is none the tree knows (the name cell stays empty).
struct TreeMark {
    QString picture;
    int indent = -1;
};
TreeMark treeMarkOf(const QString &clicked, bool clickedIsNull, const QString &hasTags);

// One row of the grid query as the fill reads it, by field (the order of
// monitorGridFields()).
class GridRecord {
public:
    virtual ~GridRecord() = default;
    virtual bool isNull(int field) const = 0;
    virtual QString text(int field) const = 0; // empty when null
};

// A row of a listed query result as the fills read it.
class ListedRecord : public GridRecord {
public:
    explicit ListedRecord(const platform::db::Row &row) : m_row(row) {}
    bool isNull(int field) const override { return m_row.isNullAt(field); }
    QString text(int field) const override { return m_row.at(field); }

private:
    const platform::db::Row &m_row;
};

// Turns query rows into grid rows one at a time and finds ClickedOnTag.
class FvFillBuilder {
public:
    FvFillBuilder(const ForceSource &forces, const QString &clickedOnTag);
    void add(const GridRecord &record);
    void reserve(std::size_t rows) { m_fill.rows.reserve(rows); }
    FvFill take() { return std::move(m_fill); }

private:
    const ForceSource &m_forces;
    QString m_wanted;
    FvFill m_fill;
};

// Turns the grid query's rows into the grid's rows and finds ClickedOnTag.
FvFill FillFVRows(const platform::db::Rows &rows, const ForceSource &forces, const QString &clickedOnTag);

// Runs the grid query of scope and fills the rows as they are read; a text
// that repeats from one row to the next (a style, a type, the scope) is kept
// once. status tells a failed query (no rows then); expectedRows, the rows
// shown now, saves regrowing the list.
FvFill QueryFVRows(platform::db::Database &db, const QString &scope, const TagFilter &filter,
                   const ForceSource &forces, const QString &clickedOnTag, platform::db::Status &status,
                   std::size_t expectedRows = 0);

// A force value that counts as installed: a number, "OFF", "ON" or "Enabled".
bool isForceValue(const QString &f);

} // namespace varnholt
