#pragma once
// Adds one tag to the staging records in the decorated form a project file
// gives: a header record (name, type, dimensions, radix, value, description,
// the scope shown), then one element record per element (last subscript
// fastest) and, below the tag or each element, one record per TIMER,
// COUNTER or CONTROL member, per Input or Output parameter of an
// instruction or per member of a data type. The block follows the block of
// a tag of the same name when there is one, else it takes the spare record;
// the records after it move up and one spare stays last.

#include "platform/db/database.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/stagingrecords.h"

#include <QString>

#include <cstddef>

namespace varnholt {

struct AddedTag {
    platform::db::Status status = platform::db::Status::success();
    std::size_t header = 0; // index of the header record
    std::size_t records = 0; // records added, header included
};

// The type is checked as the tag rows check it (refused, nothing added,
// for DINT[0], DINT[3.6], negative or too many elements).
AddedTag AddTagToList(StagingRecords &list, const TypeTables &types, const QString &scope, const QString &NameToSet,
                      const QString &ValueToSet, const QString &TypeToSet, const QString &RadixToSet,
                      const QString &DescriptionToSet);

} // namespace varnholt
