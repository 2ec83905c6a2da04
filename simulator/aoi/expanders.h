#pragma once
// What a row of a definition grid opens into. One dispatch table, by grid
// and level, picks the expander for the opened row's data type; four
// generic expanders build the rows: array elements (one to three
// dimensions), structure members (from the local tag's stored rows), bits
// (8, 16 or 32) and the members of TIMER, COUNTER and CONTROL. They are pure
// functions: they read the opened row's texts (and, in the Local Tags grid,
// the stored rows of its local tag) and return complete rows; the applier
// puts them into the grid, and Apply stores the Local Tags rows.

#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/memberrows.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace varnholt {
struct MemberTable;
}

namespace varnholt::aoi {

// The texts of the opened row, as its cells hold them.
struct RowCells {
    QString name;        // Name cell (indentation and path)
    QString usage;       // Parameters grid only
    QString dataType;    // Data Type cell
    QString defaultText; // Default cell
    QString style;
    QString description;
};

enum class ExpanderKind { None, Array, Structure, Bits, Members };

// What a dispatcher hands its expander: the derived texts of the opened row.
struct Dispatch {
    ExpanderKind kind = ExpanderKind::None;
    QString name;        // the row's path (Name cell trimmed)
    QString baseName;    // the path up to its first "["
    QString d1, d2, d3;  // dimension texts of an array row
    QString elementType; // the data type up to its first "["
    QString style;
    QString description;
    QString defaultText; // "0" for an empty Default cell
    bool inOut = false;  // a Parameters row whose Usage is exactly "InOut"
    int bits = 0;
    const MemberTable *members = nullptr;
};

// The dispatcher of the grid for a row of that level (1 to 3 in the
// Parameters grid, 1 to 4 in the Local Tags grid and the monitor view;
// deeper rows dispatch to nothing). Comparisons are exact: "dint" is no DINT.
[[nodiscard]] Dispatch dispatchRow(GridKind grid, int level, const RowCells &cells);

// Where the Local Tags rows find the stored defaults: the edited
// instruction's name and the tables. The block of the last local tag read
// is kept, so the openings of one Apply read each tag's rows once.
class LocalTagSource {
public:
    LocalTagSource(const TypeTables &types, QString aoiName) : m_types(&types), m_aoi(std::move(aoiName)) {}
    [[nodiscard]] const TypeTables &types() const { return *m_types; }
    [[nodiscard]] const LocalTagBlock *block(const QString &tag) const;

private:
    const TypeTables *m_types;
    QString m_aoi;
    mutable QString m_cachedTag;
    mutable std::optional<LocalTagBlock> m_cached;
    mutable bool m_cachedValid = false;
};

struct Expansion {
    std::vector<MemberRow> rows;
    QString refusal; // not empty: the opening is too large and nothing is inserted
};

// The rows below the opened row of that level. root is the name of the
// level-1 row the opened row belongs to (the local tag whose stored rows
// answer); source may be null for the Parameters grid.
[[nodiscard]] Expansion expandRow(const GridTraits &grid, int level, const RowCells &cells, const QString &root,
                                  const LocalTagSource *source);

// Every member row of one local tag row as Apply stores them: the tag's
// members, elements and their own members at every depth, in grid order,
// bit rows left out. tagRow holds the level-1 row's cells.
[[nodiscard]] std::vector<MemberRow> localTagWriteBackRows(const RowCells &tagRow, const LocalTagSource &source);

// The subscripts of every element of an array of up to three dimensions
// (dims of size's counts used), in the order the grids list them, the last
// subscript running fastest: "0,0", "0,1", ... without the brackets.
[[nodiscard]] QStringList elementSubscripts(const std::size_t (&size)[3], std::size_t dims);

// What an opening of an array row of the instruction tag views lists: the
// counts of its one to three dimensions, or why it cannot open. dims is 0
// (and no refusal) for a third dimension without a second, which opens
// nothing. A dimension must be a whole number from 0 to 32767, and the
// elements no more than an array parameter or local tag is given
// (kMaxArrayElements).
struct ElementPlan {
    std::size_t size[3] = {1, 1, 1};
    std::size_t dims = 0;
    std::size_t count = 1;
    QString refusal;
};
[[nodiscard]] ElementPlan planElements(const Dispatch &d);

// True when a press at x (twips) lies on a picture pictureWidth pixels wide
// that starts at cellLeft (twips): on its first pixel up to its last. The
// plus and minus pictures of a row's Name cell open and close it.
[[nodiscard]] bool pictureHit(int x, int cellLeft, int pictureWidth);

} // namespace varnholt::aoi
