#pragma once
// The rows below a tag whose type is one of the project's own: an Add-On
// Instruction (its Input and Output parameters) or a user-defined data type
// (its members, expanded as deep as the level tables reach: member arrays,
// integer bits from each word's value, TIMER, COUNTER and CONTROL members,
// members of another data type and instruction-typed members). The layouts
// are read from the definition tables and written by the one builder
// (rowbuilder.h), so a tag given such a type here has the rows the same tag
// gets when a project holding it is opened.
//
// Every builder checks the extents and counts the rows first (kTagRowLimit)
// and returns the first failure; the caller's transaction holds the rows.

#include "platform/db/database.h"
#include "simulator/state/projecttables.h"
#include "simulator/tags/definition/rowbuilder.h"
#include "simulator/tags/definition/tagrows.h"

#include <QString>

#include <memory>
#include <vector>

namespace varnholt {

// Rebuilds the in-memory instance records of a tag after its rows are
// written; dims is the tag's whole dimension text ("2 3"), empty for a
// single instance.
class AOIPropsRebuild {
public:
    virtual ~AOIPropsRebuild() = default;
    virtual void AddNewAOIProps(const QString &tagName, const QString &typeName, const QString &dims) = 0;
};

// Records the calls only, for tests that hold the builders to them (the
// program's records are aoi::AOIRecords, simulator/aoi/aoiprops.h).
class RecordedAOIProps : public AOIPropsRebuild {
public:
    struct Call {
        QString tagName, typeName, dims;
        bool operator==(const Call &) const = default;
    };
    void AddNewAOIProps(const QString &tagName, const QString &typeName, const QString &dims) override
    {
        calls.push_back({tagName, typeName, dims});
    }
    std::vector<Call> calls;
};

struct StructuredRowsContext {
    TagRowsContext &rows;
    const TypeTables &types;
    AOIPropsRebuild &props;
};

// The descriptions the enable parameters of every instruction carry.
inline const QString kEnableInDescription = QStringLiteral("Enable Input - System Defined Parameter");
inline const QString kEnableOutDescription = QStringLiteral("Enable Output - System Defined Parameter");

// Layouts read from the definition tables. topOfTag: the members of a tag
// without dimensions (the tag views give them the type's description and
// style and value only for integer and BOOL members); else the members of
// an element or of a deeper structure.
std::shared_ptr<const StructLayout> aoiTagLayout(const TypeTables &types, const QString &aoi, bool topOfTag);
std::shared_ptr<const StructLayout> aoiMemberLayout(const TypeTables &types, const QString &aoi);
std::shared_ptr<const StructLayout> udtLayout(const TypeTables &types, const QString &udt, bool topOfTag);

// A tag of an instruction type: nothing (and no rebuild) when the instruction
// has no Input or Output parameter or no definition.
platform::db::Status SetAOI(StructuredRowsContext &ctx, const QString &NameToSet, const QString &FrontPart,
                            const QString &Dimx, const QString &Dimy, const QString &Dimz,
                            const QString &AliasFor, const QString &BaseTag);
// A tag of a data type; a type without a header row gives no member rows.
platform::db::Status SetUDT(StructuredRowsContext &ctx, const QString &NameToSet, const QString &FrontPart,
                            const QString &Dimx, const QString &Dimy, const QString &Dimz,
                            const QString &AliasFor, const QString &BaseTag);
// The parameter rows (radix as style, default as value) and bit rows below
// the instruction-typed member MemberName of the tag Root.
platform::db::Status SetUDTMembers2(StructuredRowsContext &ctx, const QString &Root, const QString &MemberType,
                                    const QString &MemberName, const QString &AliasFor, const QString &BaseTag);

} // namespace varnholt
