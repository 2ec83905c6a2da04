#pragma once
// What a project may hold: the one rule the open, every editor that makes or
// changes a tag, a data type or an Add-On Instruction's parameters and local
// tags, the component import and the save judge a project by, so the editors
// never make what the open refuses, the open never takes what no save could
// write, and a refusal reads the same wherever it is met.
//
// A project may hold
// - no data type or instruction that holds itself (no tag of it could be
//   made: it has no size);
// - no member, parameter or local tag without a name or with the name of
//   another of its type (its values would have no path of their own), and no
//   instruction whose parameters or local tags are of a type no table knows
//   or have a dimension that is no size (its default data has no image), or
//   an array of more than kMaxInstructionArrayElements elements (an InOut's
//   too: the instruction's views list its elements);
// - no tag whose values lie deeper than the tag database keeps them (four
//   levels below the tag's name: a member and an array's element each count
//   a level), and none of a data type or instruction whose members cannot be
//   imaged;
// - no two tags of one scope whose names differ only in letter case;
// - no tag of an instruction type with the name (in any letter case) of a
//   tag of an instruction type of another scope: an instance's records
//   (its parameters' and local tags' values) are kept under the tag's name
//   alone, one name for the whole project, so two such tags would read and
//   write the same values and making one would clear the other's. A tag of
//   any other type may share a name with a tag of another scope;
// - at most kMaxProjectDataBytes of tag data (projectdata.h);
// - nothing a save would write past the size of a file the open takes again
//   (savedsize.h: the tags, the definitions with every default and the rungs).

#include "platform/db/database.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/stagingrecords.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace varnholt {

class Simulator;
class SavedTagBytes;

// One tag as the rule judges it.
struct RuleTag {
    QString name;
    QString scope; // a program's name, or the controller scope
    QString type;  // without subscripts
    QString dims;  // "2 3" or "2,3"; empty for a single tag
    bool alias = false;
    // What a save writes of the tag past SavedTagBytes's least form, as the
    // project holds it: a single value's radix named on the Tag and on the
    // value, its value's characters past the first, and a TIMER's,
    // COUNTER's or CONTROL's member values past the first character each.
    std::int64_t valueChars = 0;
};

// What a save writes of the tag t: the line break before it, its least form
// (savedsize.h) and its value characters past that; the open and the editors
// sum it over a project's tags.
[[nodiscard]] std::int64_t savedRuleTagBytes(SavedTagBytes &saved, const RuleTag &t);

// The deepest level below its name at which a tag holds a value.
inline constexpr int kDeepestTagLevel = 4;

// The most elements, in all its dimensions together, an array parameter or
// local tag of an Add-On Instruction holds: the instruction's data image
// counts them in 16 bits, and the instruction tag views list every element
// of one opened array. The New Parameter and New Local Tag dialogs, the
// instruction tag views and the open all keep to it.
inline constexpr std::size_t kMaxInstructionArrayElements = 32767;

class ProjectRule {
public:
    explicit ProjectRule(const TypeTables &types);
    ~ProjectRule();
    ProjectRule(const ProjectRule &) = delete;
    ProjectRule &operator=(const ProjectRule &) = delete;

    // The first data type or instruction that holds itself, through the
    // members of data types or the parameters and local tags of
    // instructions, named with its chain; empty when none does.
    [[nodiscard]] QString cycleRefusal();
    // The names of every data type's members and every instruction's
    // parameters and local tags, and what each instruction's parameters and
    // local tags are; empty when every one can be saved.
    [[nodiscard]] QString definitionsRefusal();
    // Why a value of the type (subscripts allowed) could not be saved: a
    // member of a type no table knows, a dimension that is no size, a member
    // without a type; nothing for a type it can save (built-in ones, and a
    // type no table knows, whose tags the open keeps as the file has them).
    [[nodiscard]] std::optional<QString> typeFault(const QString &type);
    // One tag on its own: how deep its values lie (depthRefusal) and whether
    // its type can be saved (typeRefusal); tagRefusal asks both.
    [[nodiscard]] QString depthRefusal(const RuleTag &tag);
    [[nodiscard]] QString typeRefusal(const RuleTag &tag);
    [[nodiscard]] QString tagRefusal(const RuleTag &tag);
    // Two tags of one scope whose names differ only in letter case.
    [[nodiscard]] static QString namesRefusal(const std::vector<RuleTag> &tags);
    // A tag of an instruction type named like a tag of an instruction type
    // of another scope (the later of the two named first); empty when none
    // is.
    [[nodiscard]] QString instancesRefusal(const std::vector<RuleTag> &tags);
    // The tag of tags of an instruction type and of another scope than tag's
    // whose name tag would share as a tag of an instruction type; nothing
    // when tag is of no instruction type or no such tag has its name. Paste
    // counts such a name as taken.
    [[nodiscard]] std::optional<RuleTag> instanceNameOwner(const std::vector<RuleTag> &tags, const RuleTag &tag);
    // True for a tag (not an alias) whose type is an instruction the tables define.
    [[nodiscard]] bool isInstructionTag(const RuleTag &tag) const;
    // The tags together, in order (the last one named is the one that passes
    // a bound): their data, then what a save of them, the definitions and
    // rungBytes of rungs would write.
    // The save, which measures what it writes, asks without the count of
    // what it would write (savedBytes false).
    [[nodiscard]] QString totalsRefusal(const std::vector<RuleTag> &tags, std::int64_t rungBytes,
                                        bool savedBytes = true);
    // All of it, in the order above.
    [[nodiscard]] QString projectRefusal(const std::vector<RuleTag> &tags, std::int64_t rungBytes,
                                         bool savedBytes = true);

    // The deepest value below a tag of type with these dimensions: its level
    // (the tag's own dimensions count one) and its path below the tag
    // (".M[0].Arr[0].X").
    struct Deepest {
        int level = 0;
        QString path;
    };
    [[nodiscard]] Deepest deepest(const QString &type, const QString &dims);
    // True for a built-in type and one the tables define (any letter case).
    [[nodiscard]] bool knows(const QString &type) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// "the controller" or "the program 'Name'", as the refusals name a scope.
[[nodiscard]] QString scopeText(const QString &scope);

// The tags of the staging records of a project being read.
[[nodiscard]] std::vector<RuleTag> stagedRuleTags(const StagingRecords &staging);

// The tags of the tag database (the module tags, which a save writes with
// the modules, left out), the tag exceptName of exceptScope too (the one an
// edit replaces; empty: none).
struct [[nodiscard]] DatabaseTags {
    platform::db::Status status = platform::db::Status::success();
    std::vector<RuleTag> tags;
};
DatabaseTags databaseRuleTags(platform::db::Database &db, const QString &exceptName = {},
                              const QString &exceptScope = {});

// The check of an editor: the open project as the change would leave it,
// its types typesAfter, its tags those of the tag database with changed (when
// given) in place of the tag replaces of replacesScope (changed's scope when
// empty; replaces empty: a new tag). Empty when the project may hold it;
// else the reason, as the open gives it, or the tag database's failure.
[[nodiscard]] QString checkProjectChange(Simulator &sim, const TypeTables &typesAfter,
                                         const std::optional<RuleTag> &changed = std::nullopt,
                                         const QString &replaces = {}, const QString &replacesScope = {});

// The check of the save: the open project as it is, by the rule but for
// the count of what a save would write, which the save measures exactly
// as it writes (and refuses a file the open would not take, naming the
// bytes of its rungs and its tags).
[[nodiscard]] QString checkProjectForSave(Simulator &sim);

// The dimensions of a tag as the rule takes them ("2,3"), from the checked
// subscripts of a type text.
[[nodiscard]] QString ruleDimensions(const QList<int> &dims);

} // namespace varnholt
