#pragma once
// What the open refuses of a file whose Add-On Instructions could not be
// read: a tag of one of them has no definition a save could write its data
// by. What no save could write of the types that were read (an instruction
// whose parameters or local tags are of a type no table knows, a tag of a
// data type with such a member, a member dimension that is no size) is the
// rule's (simulator/tags/typetables/projectrule.h), which the editors ask
// too.

#include "simulator/files/project/projectreader.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/stagingrecords.h"

#include <QString>

namespace varnholt {

// unreadInstructions: why the file's Add-On Instructions could not be read
// (empty when they were, or the file has none).
[[nodiscard]] ReadStatus checkTagsOfUnreadInstructions(const StagingRecords &staging, const TypeTables &types,
                                                       const QString &unreadInstructions);

} // namespace varnholt
