#pragma once
// Adds one tag's data to the staging records in the decorated form a project
// file gives: a header record (format, name, dimensions, base type, radix,
// value, description), then one element record per element of a tag of a
// single dimension and, below the tag or each element, one record per
// TIMER, COUNTER or CONTROL member, per Input or Output parameter of an
// instruction or per member of a data type. Only the second half of each
// record is written: the header's first half stays empty like the others',
// so the records join the block before them. The block follows the block of
// a tag of the same name when there is one, else it takes the spare record;
// the records after it move up and one spare stays last.

#include "platform/db/database.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/stagingrecords.h"

#include <QString>

#include <cstddef>

namespace varnholt {

struct [[nodiscard]] AddedTag {
    platform::db::Status status = platform::db::Status::success();
    std::size_t header = 0; // index of the header record
    std::size_t records = 0; // records added, header included
};

// The dimension text of a one-dimensional type is rounded to a whole number
// (DINT[3.6] has 4 elements, DINT[0] one, DINT[-2] none); a type of two or
// three dimensions gets no element records and its members once. Refused,
// nothing added: a type whose last "]" stands before its first "[", and a
// size or a list beyond 32767 records.
AddedTag AddTagToList(StagingRecords &list, const TypeTables &types, const QString &NameToSet,
                      const QString &ValueToSet, const QString &TypeToSet, const QString &RadixToSet,
                      const QString &DescriptionToSet);

} // namespace varnholt
