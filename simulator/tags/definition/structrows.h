#pragma once
// The rows below a TIMER, COUNTER or CONTROL tag, laid out from its member
// table: for a single structure its member rows and the 32 bit rows of each
// DINT member; for an array one element row per element (last subscript
// fastest) with the member and bit rows of that element one level deeper.
// Every row starts from the fixed defaults of the member table, whatever the
// tag's values are, and the members stand in the table's order. The alias
// set-up writes these rows; they are the one builder's (rowbuilder.h).

#include "simulator/tags/definition/membertables.h"
#include "simulator/tags/definition/shape.h"
#include "simulator/tags/definition/tagrowwriter.h"

namespace varnholt {

// What one tag's rows are written under.
struct StructRowsOf {
    QString tagName;   // the root of every row
    QString scope;     // ProgNameN of every row
    QString frontPart; // DataType1 of the element rows ("TIMER" ...)
};

// Rows the tag gets for a shape that fits.
std::int64_t structRowCount(const MemberTable &members, const Shape &shape);

platform::db::Status writeStructRows(TagRowWriter &writer, const StructRowsOf &tag, const Shape &shape,
                                     const MemberTable &members);

} // namespace varnholt
