#pragma once
// What the open refuses because no save could write it: an Add-On
// Instruction whose parameters or local tags are of a type no table knows
// (its default data has no image), a tag of a data type or instruction
// whose members cannot be imaged (a member of an unknown type, a dimension
// that is no size), and a tag of an instruction the file defines in a
// section that could not be read. Every save of such a project would be
// refused; the open refuses it instead, with the reason, before anything is
// made of it. A data type of such members without tags of it is kept: the
// save writes it back as the file has it.

#include "simulator/files/project/projectreader.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/stagingrecords.h"

#include <QString>

namespace varnholt {

// unreadInstructions: why the file's Add-On Instructions could not be read
// (empty when they were, or the file has none).
[[nodiscard]] ReadStatus checkTypesWritable(const StagingRecords &staging, const TypeTables &types,
                                            const QString &unreadInstructions);

} // namespace varnholt
