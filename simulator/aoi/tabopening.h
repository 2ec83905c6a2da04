#pragma once
// How the Edit Tags and Monitor Tags tabs of an instruction's parameters
// and local tags open and close their rows: one set of rules for the two
// tabs' row models (simulator/aoi/edit/editrows.cpp and
// simulator/aoi/monitor/aoigridrows.cpp). A row type here is either tab's
// row: its cells in text (columns as the tab's GridTraits place them), its
// picture, the usage of its level-1 item, its level, path and state.
// What an opened row shows beyond its layout (the Monitor Tags tab's
// values and bindings) stays with the tab.

#include "simulator/aoi/expanders.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/aoi/memberrowstraits.h"

#include <QString>

#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

namespace varnholt {

struct MemberSpec;
struct TypeTables;

namespace aoi {

template <typename Row>
struct OpenedRows {
    std::vector<Row> rows;
    QString refusal; // not empty: the opening was refused and gives no rows
};

struct ToggleOutcome {
    bool toggled = false; // the row was opened or closed
    bool opened = false;
    std::size_t inserted = 0; // rows inserted directly below the row
    std::size_t removed = 0;  // rows removed from directly below the row
    QString refusal;          // an opening refused: nothing changed
    QString nothingBelow;     // opened on no rows: why, for the student
};

// The Data Type cell of an opened member: its type with its stored
// dimensions joined by "," ("DINT[2,3]"), the type alone without.
[[nodiscard]] QString openedMemberType(const QString &type, const QString &dims);
// The Style cell of an opened member: its stored radix, else "Float" for
// REAL, "Decimal" for the other base types, empty for a structured type.
[[nodiscard]] QString openedMemberStyle(const QString &radix, const QString &type);
// The local tag a row belongs to: its path up to the first "." or "[".
[[nodiscard]] QString rootTagOf(const QString &path);
// Whether a row of that level and shown type has inner parts to open in
// the grid: below its deepest level, by the grid's dispatch table.
[[nodiscard]] bool rowOpensAt(const GridTraits &grid, int level, const QString &type);

// The dispatch of the row parent is about to open, by the grid's table:
// its path, item usage, type, style and description, and defaultText as
// its Default cell (the Edit Tags tab shows none).
template <typename Row>
[[nodiscard]] Dispatch dispatchOpened(const GridTraits &grid, const Row &parent, const QString &defaultText)
{
    RowCells cells;
    cells.name = parent.path;
    cells.usage = parent.itemUsage;
    cells.dataType = parent.text[std::size_t(grid.dataType)];
    cells.style = parent.text[std::size_t(grid.style)];
    cells.description = parent.text[std::size_t(grid.description)];
    cells.defaultText = defaultText;
    return dispatchRow(grid.kind, parent.level, cells);
}
// The name of the instruction at aoiIndex of the definitions; empty for
// an index that names none.
[[nodiscard]] QString instructionNameAt(const TypeTables &types, int aoiIndex);
// The first words of the sort keys of the bits a row of parentLevel opens
// into, and of the TIMER, COUNTER or CONTROL members it opens into.
[[nodiscard]] QString bitKeyHead(const Dispatch &d, int parentLevel);
[[nodiscard]] QString memberKeyHead(const Dispatch &d, int parentLevel);

// The members a TIMER, COUNTER or CONTROL row opens into, in the order
// they are listed: the DINT members (those with bits) first.
[[nodiscard]] std::vector<const MemberSpec *> openedTimerMembers(const Dispatch &d);

// What an opened structure member shows besides its name and type.
struct MemberFacts {
    QString radix;
    QString description;
    QString stored; // the stored value text
    bool hasStored = false;
};
// Instruction aoi's parameter name (its stored default as its value);
// nothing when the instruction has none of that name.
[[nodiscard]] MemberFacts instructionParameterFacts(const TypeTables &types, const QString &aoi,
                                                    const QString &name);
// Data type type's member name; a data type's members keep no value of
// their own.
[[nodiscard]] MemberFacts dataTypeMemberFacts(const TypeTables &types, const QString &type, const QString &name);

// One member an opened structure row lists: its name, type, stored
// dimensions and facts.
struct OpenedMember {
    QString name;
    QString type;
    QString dims;
    MemberFacts facts;
};
// The members of local tag path's block of instruction aoi, from its
// stored rows found by path (each member's stored value with it); nullopt
// when the instruction keeps no such block or the path names no member
// there, or an array.
[[nodiscard]] std::optional<std::vector<OpenedMember>> localTagMembersOf(const TypeTables &types, const QString &aoi,
                                                                         const QString &path);
// The members of type from its one source: an instruction's Input and
// Output parameters (below level 1 its local tags first, each by its own
// row only), or a data type's members; none for a type no table knows.
[[nodiscard]] std::vector<OpenedMember> typeMembersOf(const TypeTables &types, const QString &type, int parentLevel);

// The rows of an array row's elements, element(subscripts) making each;
// refused as planElements refuses.
template <typename Row, typename Element>
[[nodiscard]] OpenedRows<Row> elementRowsOf(const Dispatch &d, Element element)
{
    OpenedRows<Row> out;
    const ElementPlan plan = planElements(d);
    if (!plan.refusal.isEmpty()) {
        out.refusal = plan.refusal;
        return out;
    }
    if (plan.dims == 0)
        return out;
    out.rows.reserve(plan.count);
    for (const QString &subs : elementSubscripts(plan.size, plan.dims))
        out.rows.push_back(element(subs));
    return out;
}

// The Name cell (four blanks per level, then the path), mark ("1C", "1O",
// "1N", "nC", "nO") and picture of a row from its level, path and state;
// the pictures by level are the tab's own.
template <typename Row>
void deriveTreeCellsOf(Row &row, const GridTraits &grid, QString (*closedPictureAt)(int),
                       QString (*openPictureAt)(int))
{
    row.text[std::size_t(grid.name)] = indentation(row.level) + row.path;
    QChar state = u'O';
    if (row.opens)
        state = row.open ? u'O' : u'C';
    else if (row.level == 1)
        state = u'N';
    row.text[std::size_t(grid.state)] = stateCode(row.level, state);
    row.picture = !row.opens ? QString() : row.open ? openPictureAt(row.level) : closedPictureAt(row.level);
}

// A child of the opened row parent: one level deeper, its path the
// parent's and suffix, the parent's item usage, the shown type, and its
// state and tree cells (derive writes those).
template <typename Row, typename Derive>
[[nodiscard]] Row openedChild(const GridTraits &grid, const Row &parent, const QString &suffix, const QString &type,
                              Derive derive)
{
    Row row;
    row.level = parent.level + 1;
    row.path = parent.path + suffix;
    row.itemUsage = parent.itemUsage;
    row.opens = rowOpensAt(grid, row.level, type);
    row.text[std::size_t(grid.dataType)] = type;
    derive(row);
    return row;
}

// The tab's builders of the rows of each kind of opening, over its facts
// of one opening (an Opening with the row's dispatch in d).
template <typename Opening, typename Row>
struct OpeningBuilders {
    OpenedRows<Row> (*elements)(const Opening &);
    OpenedRows<Row> (*bits)(const Opening &);
    OpenedRows<Row> (*members)(const Opening &); // TIMER, COUNTER and CONTROL members
    OpenedRows<Row> (*structure)(const Opening &);
};

// The rows of the opening o by the builder its dispatch names; none for a
// row that does not open.
template <typename Opening, typename Row>
[[nodiscard]] OpenedRows<Row> buildOpening(const Opening &o, const OpeningBuilders<Opening, Row> &build)
{
    switch (o.d.kind) {
    case ExpanderKind::Array: return build.elements(o);
    case ExpanderKind::Bits: return build.bits(o);
    case ExpanderKind::Members: return build.members(o);
    case ExpanderKind::Structure: return build.structure(o);
    case ExpanderKind::None: break;
    }
    return {};
}

// How many rows below the row at index belong to it: the unbroken run of
// deeper rows, the first exactly one level deeper and each at most one
// level deeper than the one before.
template <typename Row>
[[nodiscard]] std::size_t subtreeSizeOf(const std::vector<Row> &rows, std::size_t index)
{
    if (index >= rows.size())
        return 0;
    const int level = rows[index].level;
    int previous = level;
    std::size_t n = 0;
    for (std::size_t i = index + 1; i < rows.size(); ++i) {
        const int l = rows[i].level;
        if (l <= level || l > previous + 1)
            break;
        previous = l;
        ++n;
    }
    return n;
}

// Opens a closed row or closes an open one (gridRow from 1): closing
// removes its subtree, opening inserts what childRows(index) gives
// directly below it, a refused opening changes nothing. A row that does
// not open, or one outside the rows, changes nothing.
template <typename Row, typename ChildRows, typename Derive>
[[nodiscard]] ToggleOutcome toggleTreeRow(std::vector<Row> &rows, int gridRow, ChildRows childRows, Derive derive)
{
    ToggleOutcome out;
    if (gridRow < 1 || std::size_t(gridRow) > rows.size())
        return out;
    const std::size_t index = std::size_t(gridRow - 1);
    if (!rows[index].opens)
        return out;
    if (rows[index].open) {
        out.removed = subtreeSizeOf(rows, index);
        const auto first = rows.begin() + std::ptrdiff_t(index + 1);
        rows.erase(first, first + std::ptrdiff_t(out.removed));
        rows[index].open = false;
        derive(rows[index]);
        out.toggled = true;
        return out;
    }
    OpenedRows<Row> children = childRows(index);
    if (!children.refusal.isEmpty()) {
        out.refusal = children.refusal;
        return out;
    }
    rows[index].open = true;
    derive(rows[index]);
    out.inserted = children.rows.size();
    rows.insert(rows.begin() + std::ptrdiff_t(index + 1), std::make_move_iterator(children.rows.begin()),
                std::make_move_iterator(children.rows.end()));
    out.toggled = true;
    out.opened = true;
    return out;
}

} // namespace aoi
} // namespace varnholt
