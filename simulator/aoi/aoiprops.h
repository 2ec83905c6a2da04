#pragma once
// The instance records of Add-On Instruction tags: one set of rows per tag
// (and per element of an array tag) whose data type is an instruction, in
// Simulator::AOIProps (its parameters and staged data) and
// Simulator::AOIInstanceTags (its local tags, their elements and members).
// The value lookups, the monitor and edit views, the raw data image and the
// project writer read these rows by field index, so the layouts below are
// fixed.
//
// Both tables keep row 0 unused and end with one empty spare row after every
// operation here; rows are written in front of the spare.
//
// AOIProps, 23 texts a row (the layout of AOIPars):
//   0  instruction (or data type) name          12 value; "?" when none is known
//   1  member name (parameter, staged member)   13 force value (new-tag rows)
//   2  data type                                16 instance name: the tag name,
//   3  description                                 with the element subscript
//   4  dimensions                                  for an element ("V[2]")
//   5  radix                                    17 element index of a staged
//   6  required: "true" or "false"                 element row; "[n]" block
//   7  usage: "Input", "Output", "InOut", or       number of a repeated nested
//      empty for local tags and data members       block
//   8  calling instruction of an InOut operand  19, 20 alias for and base tag,
//      (written by the operand entry)              copied from AOIPars
//   9  visible: "true" or "false"               21 depth marker: "", "UDTMember"
//                                                  ... "UDTMember7"
//   10, 11 data format and length (new-tag rows)
//   14 the row's mark in the monitor grid       18 the current value the
//                                                  properties dialog shows
// An instance is the run of rows with the same fields 0 and 16.
//
// AOIInstanceTags, 15 texts a row (the layout of AOITags):
//   0  instruction name, on a local tag's own row only
//   1  instance name ("V", "V[2]"), on a local tag's own row only
//   2  block number "[n]" of a repeated nested block
//   3  full tag path: "V.Tmr", "V.Tmr.PRE", "V.Arr[1]", "V.Cfg.Speed",
//      "V.Cfg.T.ACC" (every member name on the way is part of it)
//   4  data type (elements: the local tag's type; TIMER, COUNTER and CONTROL
//      members "DINT" or "BOOL")
//   5  dimensions        6 radix          7 description
//   10 value (the definition's default at first)     11 force value
//   12 element index ("[0]") on element rows         13 grid mark, 14 copied
// A local tag's block is its own row and the rows after it whose field 0 is
// empty, up to the next own row or the spare.
//
// Nested instances (local tags whose type is another instruction) are filed
// under the local tag's name alone, with the definition's values: every
// instance of the outer instruction shares them.

#include "simulator/ladder/model/aoirecords.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/textrows.h"
#include "simulator/tags/definition/structuredrows.h"

#include <QString>
#include <QStringList>

#include <cstddef>

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

// The instance records' fields are named beside the tables
// (simulator/state/tablefields.h), where the tag code below this layer
// reads them too.
namespace propfield = varnholt::propfield;
namespace instfield = varnholt::instfield;

using PropRow = TextRow<23>;
using PropTable = TextTable<23>;
using InstanceTagRow = TextRow<15>;
using InstanceTagTable = TextTable<15>;

inline const QString kNoValue = QStringLiteral("?");

// Which instance a row belongs to: the type name and the instance name
// (fields 0 and 16 of AOIProps, 0 and 1 of a local tag's own row).
struct InstanceKey {
    QString aoi;
    QString instance;
    bool operator==(const InstanceKey &) const = default;
    [[nodiscard]] bool owns(const PropRow &row) const
    {
        return row[propfield::Aoi] == aoi && row[propfield::Instance] == instance;
    }
    [[nodiscard]] bool ownsBlock(const InstanceTagRow &ownRow) const
    {
        return ownRow[instfield::Aoi] == aoi && ownRow[instfield::Instance] == instance;
    }
};

// Appends rows in front of the spare of both tables (making row 0 and the
// spare first when a table lacks them), so the tables always end with one
// empty row. The reference stays valid until the next append.
class InstanceRowWriter {
public:
    InstanceRowWriter(PropTable &props, InstanceTagTable &tags);
    PropRow &appendProp();
    InstanceTagRow &appendTag();

private:
    PropTable &m_props;
    InstanceTagTable &m_tags;
};

// Makes sure a table holds row 0 and ends with exactly one empty spare row.
void closeWithSpare(PropTable &table);
void closeWithSpare(InstanceTagTable &table);

// Removes every record of the instance, whatever its type (the plain name
// and each of its elements, "V" and "V[1]", "V[1,2]"): its AOIProps rows, a
// data type header's member rows with it, and its local-tag blocks. Rows of
// other instances stay.
void removeInstanceRecords(Simulator &sim, const QString &instance);

// The parameter lookups of the record builders and the definition window:
// exact names; required and visible only when a row of that instruction and
// parameter holds exactly "true" ("True" does not count); the usage of the
// first such row. Empty names answer false and "".
[[nodiscard]] bool IsParRequired(const TypeTables &types, const QString &aoi, const QString &parameter);
[[nodiscard]] bool IsParVisible(const TypeTables &types, const QString &aoi, const QString &parameter);
[[nodiscard]] QString LookUpParUsage(const TypeTables &types, const QString &aoi, const QString &parameter);

// What the rebuild found that the student should know: InOut bindings that
// were not made aliases because a tag of that name exists already.
struct [[nodiscard]] RebuildReport {
    QStringList aliasesRefused; // each name once
};

// The rebuild after a project read (and after an instruction call is placed
// on a rung): the records of every instruction- and data-type-typed tag of
// the staging rows (Simulator::TagStaging), then of the nested instances of
// every definition, then the numbering of repeated nested blocks and the
// aliases of InOut bindings. Rows of an instance that exist already are
// replaced, keeping their values (same instance and member or path).
RebuildReport AddAOIProps(Simulator &sim);

// Tells the student, in one box, the refused aliases of report not told
// since the project was read, and remembers them
// (Simulator::AOIAliasesRefusedTold). projectRead: the project was just
// read, so what was told of the one before is forgotten first.
void tellRefusedAliases(Simulator &sim, const RebuildReport &report, bool projectRead);

// The records of one tag just given the type aoiType (an instruction or a
// data type) by the tag editor: removes every record of the tag first, then
// writes the definition's parameter rows with their defaults and its local
// tags for each element. dims is the tag's dimension text ("", "5", "2 3";
// every element of every dimension gets records). An InOut argument that a
// call of the tag already passes binds its parameter's record.
void AddNewAOIProps(Simulator &sim, const QString &instance, const QString &aoiType, const QString &dims);

// Numbers repeated blocks of one nested instance: each run of AOIProps rows
// with that instruction and instance name gets "[1]", "[2]" ... in field
// 17; each local-tag block of it in AOIInstanceTags the same in field 2.
void NumberNestedAOIProps(Simulator &sim, const QString &aoi, const QString &instance);
void NumberNestedAOIInstanceTags(Simulator &sim, const QString &aoi, const QString &instance);

// The records as the tag editor and the ladder edits reach them (the
// program installs one in Simulator::Routines.Records; the base is the
// ladder's hook, not the raw data image's index of the same name).
class AOIRecords : public AOIPropsRebuild, public varnholt::InstanceRecords {
public:
    explicit AOIRecords(Simulator &sim) : m_sim(sim) {}
    void AddNewAOIProps(const QString &tagName, const QString &typeName, const QString &dims) override;
    // A call placed on a rung may bind an InOut parameter whose name a tag
    // holds already: the student is told of it as at the project's read.
    void AddAOIProps() override { tellRefusedAliases(m_sim, aoi::AddAOIProps(m_sim), false); }

private:
    Simulator &m_sim;
};

} // namespace varnholt::aoi
