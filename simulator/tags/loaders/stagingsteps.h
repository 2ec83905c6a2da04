#pragma once
// The staging-record steps that complete a freshly read project before the
// tag database is filled.

#include "simulator/state/stagingrecords.h"

#include <QString>

#include <vector>

namespace varnholt {

// Makes the tag records of a freshly read project what the tag database
// takes: the record of a Tag without a name is emptied (no tag is made of
// it; the reader told it), and the value text of an array or of a tag of a
// type that is not BOOL, SINT, INT, DINT or REAL (its L5K text) is dropped,
// since its values come from its decorated data or are its type's defaults.
// Member and element records are not touched.
void PassOverUnreadRecords(StagingRecords &staging);

// Appends the fourteen records of the fixed chassis I/O module tags, into the
// spare record and after it, leaving a new spare at the end.
void IOTags(StagingRecords &staging);

// A data type or Add-On Instruction name with its description.
struct TypeDescription {
    QString name;
    QString description;
};

// Completes tags after a project file is read: a tag of a user-defined type
// or Add-On Instruction takes its type's description when it has none of its
// own; an alias of a whole base tag takes that tag's data type, and its
// description when the alias has none of its own (the last matching record
// wins). aoiDefinitions are matched before
// udtTypes, so a user-defined type wins over an instruction of the same name.
void DescrsToProgAttrs(StagingRecords &staging, const std::vector<TypeDescription> &aoiDefinitions,
                       const std::vector<TypeDescription> &udtTypes);

// The text of the first comment of operand "." + bit among a tag's
// comments, or an empty text when the tag has none for that bit.
QString bitComment(const std::vector<std::pair<QString, QString>> &comments, int bit);

} // namespace varnholt
