#pragma once
// The entry rules shared by the Parameter/Local Tag Properties and the New
// Parameter or Local Tag dialogs, without the windows: the name box's key
// filter, the check boxes the usage allows, the style list a data type
// offers, what the Properties dialog loads, and the rename of an entry in
// its instruction's rungs and in the operands of its instances.

#include "simulator/aoi/defchecks.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

enum class EntryDialog { Properties, New };

// Usage box entries, indexes 0 to 3.
[[nodiscard]] QStringList usageEntries();

// The character the name box inserts for a typed one; std::nullopt
// swallows it (Enter). Letters, digits, "_", Backspace, Escape and # $ % &
// ' ( pass; "." passes in the New dialog; anything else becomes "_".
[[nodiscard]] std::optional<QChar> filterNameKey(EntryDialog dialog, QChar key);

struct FlagBoxes {
    bool required = false, requiredEnabled = true;
    bool visible = false, visibleEnabled = true;
};
// After the student picks a usage (index of usageEntries, -1 none).
void applyUsage(int usage, FlagBoxes &boxes);
// After a click of Required.
void applyRequired(int usage, FlagBoxes &boxes);

// The New dialog's "Open Configuration" box. Nothing reads it: each usage
// pick greys it, and a local tag's also clears it; -1 (none) leaves it.
struct OpenConfigurationBox {
    bool checked = false, enabled = true;
};
void applyUsage(int usage, OpenConfigurationBox &box);

struct StyleBox {
    QStringList entries;
    int current = 0; // -1: empty text
    bool enabled = true;
};
// The style box for the data type text (exact spelling, case counting).
void applyDataType(EntryDialog dialog, const QString &dataType, StyleBox &box);
[[nodiscard]] StyleBox initialStyles(EntryDialog dialog);

// Whether the data type box names a type the project knows: its base type
// (the text before any "[") among the catalogue's, ignoring case. The box
// warns with dataTypeNotFoundText() as the student leaves it otherwise.
[[nodiscard]] bool dataTypeListed(const QStringList &catalog, const QString &dataType);
[[nodiscard]] QString dataTypeNotFoundText();

// The name New Parameter or Local Tag checks before it hands the entry to
// the rewrite (trimmed): not empty, a letter or "_" first, then letters,
// digits and "_[],." only, no trailing "_", no "__". A name that passes
// here may still be refused by the rewrite ("Bad." is), which then says so.
[[nodiscard]] CheckResult checkNewMemberName(const QString &name);

// A type chosen in Select Data Type, judged as the instruction's own
// editor judges the member it is for: a local tag's type for usage index
// 0, a parameter's for the others (an Input or Output one takes the plain
// types only).
[[nodiscard]] CheckResult checkChosenType(const TypeTables &types, const QString &aoi, const QString &memberName,
                                          int usage, const QString &typeText);

// What the Properties dialog shows of an entry; a parameter wins over a
// local tag of the same name; all empty when neither exists.
struct MemberFill {
    bool found = false;
    bool local = false;
    QString usage;       // "Local", "Input", "Output", "InOut"
    QString description;
    QString dataType;    // with its dimensions, "DINT[4]"
    QString style;
    QString value;
    bool required = false;
    bool visible = false;
};
[[nodiscard]] MemberFill FillFromTables(const TypeTables &types, const QString &aoi, const QString &name);

// Carries a rename into the rungs: the whole name oldName in the rungs of
// the instruction's own routines (AOIRouts rows of aoi and their ProgData
// routines "AOI_<aoi>_..."), and "<instance>.<oldName>" for every instance
// of aoi in every rung of ProgData, each as a whole tag name
// (replaceWholeName of simulator/ladder/model/operandrewrite.h): a longer
// name that begins alike, a member of another tag, a module address and an
// instruction's name stay. The element grid takes the same renames through
// LADSReplace, and the aliases the calls bind (Simulator::Tags.Symbols) an
// alias name or base tag "<instance>.<oldName>", or a path below it.
void renameInRungs(Simulator &sim, const QString &aoi, const QString &oldName, const QString &newName);
// Several entries of aoi renamed at once (old name to new), by the same
// rule: each reference takes the new name of the entry it named before, so
// names swapped or passed along in one Apply (Speed to Done, Done to Pace)
// keep naming the members they named.
void renameInRungs(Simulator &sim, const QString &aoi, const std::map<QString, QString> &renames);

} // namespace varnholt::aoi
