#pragma once
// The one rewrite of a parameter or local tag of an Add-On Instruction: the
// Properties and New dialogs, the edit view's commits and pastes and the
// definition window's paste all change an entry through AoiMemberStore.
//
// The rewrite checks everything first, builds the new definition rows and
// the rows of every instance aside, and only then swaps the four tables
// (AOIPars, AOITags, AOIProps, AOIInstanceTags) in and registers the
// instance members with the tag lists. A refusal changes nothing. An edited
// entry keeps its place in its block, because the parameter order is the
// operand order of every call on a rung and the order the project file keeps.

#include "simulator/state/projecttables.h"

#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

struct MemberRequest {
    QString aoi;          // the instruction whose entry changes
    QString originalName; // the entry's name before the edit; empty for a new entry
    QString name;         // the new name, trimmed by the caller
    QString dataType;     // "DINT", "TIMER", "REAL[10]", "DINT[2,3]", a data type or instruction name
    QString usage;        // "Local Tag"/"Local", "Input Parameter"/"Input", "Output ...", "InOut ..."
    QString value;        // default value; empty takes the type's default
    QString style;        // display style; empty takes the type's default
    QString description;  // any line ends; stored with LF
    bool required = false;
    bool visible = false;
};

struct [[nodiscard]] MemberResult {
    bool accepted = false;
    bool changed = false; // false when the request repeats the stored entry
    QString title;        // of the refusal box: "Varnholt"
    QString message;      // the refusal prompt the caller shows
};

// The checks alone, in the order the student meets them: the name rules of
// an instruction's members (first character, characters, underscores, then
// at most 40 characters and no reserved name), a name no instruction or data type and no other entry of this
// instruction holds (ignoring case), a data type of the catalogue, Input and
// Output atomic without dimensions, dimensions of digits within their
// limits, a value that converts to the type, no data type that contains
// itself. On success the catalogue's spelling of the type comes back in
// request.dataType.
[[nodiscard]] MemberResult validateMember(const TypeTables &types, MemberRequest &request);

// The name of another parameter or local tag of instruction aoi that name
// would clash with (the same name in any letter case, or letter for letter
// with Qt::CaseSensitive; the entry originalName itself is no other), or
// std::nullopt.
[[nodiscard]] std::optional<QString> otherMemberNamed(const TypeTables &types, const QString &aoi, const QString &name,
                                                      const QString &originalName,
                                                      Qt::CaseSensitivity letterCase = Qt::CaseInsensitive);

// The rows a new local tag of type base holds below its entry in AOITags:
// for an array one element row per element (dims: one to three counts,
// blank or comma separated), each followed by the type's member rows, else
// the member rows alone; every value the type's default.
[[nodiscard]] std::vector<AOITagRow> newLocalTagRowsBelowEntry(const TypeTables &types, const QString &base,
                                                               const QString &dims, const QString &style);

// After the data type typeName was stored (before: the data type table as
// it was), rebuilds the default rows of every instruction local tag whose
// type is or holds typeName at any depth, so its decorated default and its
// data image follow the new layout alike: a member found again by its path
// keeps its value, converted to its new type when that changed (DINT 7
// becomes REAL 7.0); a member the type gained takes its type's default.
// Returns the local tags rebuilt.
std::size_t followDataTypeChange(TypeTables &types, const UDTTable &before, const QString &typeName);

class AoiMemberStore {
public:
    explicit AoiMemberStore(Simulator &sim) : m_sim(sim) {}

    // Rewrites one entry and its rows in every instance, or refuses with the
    // message and changes nothing.
    [[nodiscard]] MemberResult rewrite(MemberRequest request);
    // Removes the entry name of instruction aoi from the four tables (the
    // definition editor's removals) and retires "<instance>.<name>" of
    // every instance from the tag lists, by the type the tables held.
    // False when the tables hold no entry of that name.
    [[nodiscard]] bool remove(const QString &aoi, const QString &name);

    // What addGainedMembers gave the instances.
    struct [[nodiscard]] Gained {
        std::size_t added = 0; // the records added
        QString refused;       // why nothing was given: a default no value of its type holds; empty when given
    };
    // Gives every instance of instruction aoi the records of each parameter
    // and local tag named in gained that its definition holds and the
    // instance has none of (the definition window's Apply stores new
    // entries in the definition tables alone), with the definition's
    // defaults, after the instance's own rows; registers
    // "<instance>.<name>" with the tag lists. Records the instance has
    // keep their values. A default the tag lists cannot hold as a value of
    // its type (a REAL beyond single precision) gives nothing to any
    // instance and says which it is.
    Gained addGainedMembers(const QString &aoi, const QSet<QString> &gained);

    // What followRetypedParameters gave the instances.
    struct [[nodiscard]] Retyped {
        std::size_t records = 0; // the instance records given the new type
        QString refused;         // why nothing was given: a default no value of its new type holds
    };
    // Gives every instance record of a parameter of instruction aoi whose
    // type its definition now holds otherwise (the definition window's Apply
    // stores a retyped parameter in the definition tables alone) the
    // definition's type, dimensions and style, and as its value the
    // definition's default, or the type's own when there is none: a BOOL 1
    // is no value the save may write for a DINT member, nor "?" for none.
    // An InOut record keeps the tag it binds. "<instance>.<name>" is
    // registered again with the tag lists under the new type. A default
    // the new type cannot hold changes nothing and says which it is.
    Retyped followRetypedParameters(const QString &aoi);

    // Lays every call of instruction aoi out again after its parameters
    // changed: before names the parameters that had an operand in each call
    // (callOperandNames before the change), renamed their new names (old to
    // new). Each operand stays with its parameter: the operand of a removed
    // parameter leaves the call, and one the definition gained is "?" (a
    // required or InOut parameter, which the call passes a tag) or the
    // definition's default (one shown for its value only). The rung texts
    // and the element grid change alike; a rung kept as text stays as it
    // is. Returns the calls laid out anew.
    [[nodiscard]] std::size_t reshapeCalls(const QString &aoi, const std::vector<QString> &before,
                                           const std::map<QString, QString> &renamed);

    // Carries renamed parameters of instruction aoi (old name to new) to
    // every instance: the records in AOIProps take the new name with their
    // values, styles and flags, and "<instance>.<old>" gives way to
    // "<instance>.<new>" in the tag lists with the same value and style.
    // The definition window's Apply stores the renamed definition rows
    // itself. Returns the instance records renamed.
    [[nodiscard]] std::size_t renameParameters(const QString &aoi, const std::map<QString, QString> &renames);
    // The same for renamed local tags of a type that stays: every
    // instance's rows of the tag in AOIInstanceTags (its elements and
    // members too) take the new name with their values, and
    // "<instance>.<old>" gives way to "<instance>.<new>" in the tag lists.
    // Returns the instances' local tags renamed.
    [[nodiscard]] std::size_t renameLocalTags(const QString &aoi, const std::map<QString, QString> &renames);

private:
    Simulator &m_sim;
};

// The text a value of the atomic type base is registered with in the tag
// lists: a radix literal ("16#FF", "2#0101", as a project file or a radix
// style writes a default) as the number the type holds ("16#FF" is -1 in a
// SINT), as a project read registers it; any other text as it stands.
// std::nullopt when the lists hold no such value of the type ("1e39" in a
// REAL, 300 in a SINT, a text that is no number).
[[nodiscard]] std::optional<QString> registeredValue(const QString &base, const QString &value);

// The parameters of instruction aoi that have an operand in each of its
// calls (required or visible), in the definition's order: operand k + 2 of
// a call is the one of entry k.
[[nodiscard]] std::vector<QString> callOperandNames(const TypeTables &types, const QString &aoi);

// Why a structured member of a data type cannot be expanded under a local
// tag: the rewrite judges each such member as it judges an entry (the
// name's characters and underscores, and no instruction of that name in any
// letter case) and refuses the local tag in that check's words, naming the
// member. std::nullopt when it passes.
[[nodiscard]] std::optional<QString> nestedMemberRefusal(const TypeTables &types, const QString &name);

// The prompt of a refusal: the entry's name and the reason on a second line.
[[nodiscard]] QString memberRefusalText(const QString &name, const QString &reason);

} // namespace varnholt::aoi
