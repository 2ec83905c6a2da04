#pragma once
// The stored rows of one local tag in AOITags, read as a tree. A local tag's
// block is its own row (the instruction's name in field 0, the tag's name in
// field 3) and every following row up to the next row whose field 0 is not
// empty, or the table's spare row. Inside it an array value is followed by
// its element rows (field 12 the subscript), a structured value by one row
// per member (field 3 the bare member name), each followed by its own rows.
// How many member rows a structured value has comes from the type's
// definition (storedMembers), so an array member's element rows, a nested
// type's rows and a TIMER member's rows are all stepped over as one member.
//
// Every lookup stays inside the block: another tag, another instruction or
// rows past the block's end never answer for the tag's own rows.

#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <vector>

namespace varnholt::aoi {

// Fields of an AOITags row.
namespace tagfield = varnholt::aoitagfield;

// One member of a type as its definition gives it.
struct StoredMember {
    QString name;
    QString type;
    QString dims; // empty or "0": a single value
    QString radix; // a data type member's or parameter's own; empty for TIMER, COUNTER and CONTROL members
};

// The members of a type in stored order: TIMER, COUNTER and CONTROL by their
// member tables (DINT members first), an Add-On Instruction's parameters that
// are not InOut (an instruction wins over a data type of its name), a data
// type's members; a type the project does not know, from the tables of a
// file being imported; nullopt for a type no table knows.
[[nodiscard]] std::optional<std::vector<StoredMember>> storedMembers(const TypeTables &types, const QString &type);

// The rows an entry of that type and dimension text takes in the table, its
// own row included: 1 for a base type or an unknown one, 1 + the rows of
// every member for a structured type, 1 + one element block per element
// for an array. Saturates instead of overflowing.
[[nodiscard]] std::size_t storedRowCount(const TypeTables &types, const QString &type, const QString &dims);

// The element subscript text in the form the rows compare: brackets kept,
// blanks dropped ("[1, 2]" gives "[1,2]").
[[nodiscard]] QString normalisedIndex(QStringView index);
// Dimension parts from a dimension text, at commas or blanks ("2,3", "2 3").
[[nodiscard]] std::vector<QString> dimensionParts(QStringView dims);
[[nodiscard]] bool hasStoredDimensions(QStringView dims);

struct StoredNode {
    std::size_t row = 0; // the node's own AOITags row
    QString name;        // a member's bare name; empty for an element or the tag
    QString index;       // an element's normalised subscript text
    QString type;        // without dimensions
    QString dims;        // empty for a single value
    std::vector<StoredNode> children; // elements of an array, members of a structure

    [[nodiscard]] bool isArray() const { return !dims.isEmpty(); }
    [[nodiscard]] const StoredNode *member(QStringView memberName) const;
    [[nodiscard]] const StoredNode *element(QStringView subscripts) const;
};

class LocalTagBlock {
public:
    // The block of the local tag named tag of the instruction aoi (exact
    // names), or nullopt when the instruction has no such tag.
    [[nodiscard]] static std::optional<LocalTagBlock> find(const TypeTables &types, const QString &aoi,
                                                           const QString &tag);
    // The block whose own row is row of any table of the AOITags layout
    // (AOITags, AOIInstanceTags, an import table): the value at that row,
    // a local tag's or one of its members', read by type (the row's own
    // type and dimensions when type is null, so an element row, which
    // holds none, can be read as a value of its array's type). The block
    // ends at the next row whose field 0 is filled; the tree takes only
    // the value's own rows. An empty block (no tree) for a row outside
    // the table.
    [[nodiscard]] static LocalTagBlock at(const TypeTables &types, const TextTable<15> &table, std::size_t row,
                                          const QString &type = QString());

    [[nodiscard]] std::size_t ownRow() const { return m_root.row; }
    [[nodiscard]] std::size_t endRow() const { return m_end; }
    // The row after the last one the value's tree took (at() only).
    [[nodiscard]] std::size_t valueEnd() const { return m_valueEnd; }
    [[nodiscard]] const StoredNode &root() const { return m_root; }
    [[nodiscard]] const AOITagRow &row(std::size_t r) const { return (*m_table)[r]; }
    [[nodiscard]] const QString &field(const StoredNode &node, std::size_t f) const { return row(node.row)[f]; }

    // The node of a path below the tag: "" the tag itself, then any run of
    // ".Member" and "[subscripts]" (".Mix[2].Pump"); nullptr when a step
    // is not stored.
    [[nodiscard]] const StoredNode *resolve(QStringView below) const;

private:
    const TextTable<15> *m_table = nullptr;
    std::size_t m_end = 0;
    std::size_t m_valueEnd = 0;
    StoredNode m_root;
};

} // namespace varnholt::aoi
