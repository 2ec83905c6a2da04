#pragma once
// The definition window's checks of a definition name, a member name, a
// member data type and a member default. Each tests one text against the
// tables and what the caller says of the row, and returns whether the text
// passes, else the first broken rule's message and its help topic; the
// window shows the refusal through the dialog provider. Nothing here moves
// a focus or writes a cell.
//
// Member names, data types and instruction names meet the tag paths of the
// whole program, which split on "[", "]", "," and "." and ignore letter
// case: a member name holds the characters of a definition name, two
// member names differing only in case are the same name, and a type is
// looked up ignoring case and stored in the catalogue's spelling.

#include "simulator/state/projecttables.h"
#include "platform/dialogs/helptopics.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt::aoi {

// The help file of the refusals and its topic pages.
inline const QString kCheckHelpFile = QString(platform::help::kRU5000);
inline const QString kTopicCreate = platform::help::kFailedToCreateANewTag.page;
inline const QString kTopicType = platform::help::kFailedToSetTagDataType.page;
inline const QString kTopicRename = platform::help::kCouldntSetTagName.page;
inline const QString kTopicInstruction = platform::help::kErrorCreatingAddOnInstruction.page;

struct CheckResult {
    bool accepted = false;
    QString message;   // empty when accepted
    QString helpTopic; // one of the topics above; empty when accepted
    // What the caller stores: the trimmed name, or the data type in the
    // catalogue's spelling with its subscript.
    QString text;
};

// A name for a new or renamed definition, while the student leaves the
// Name box: trimmed, not empty, unique among the definitions (ignoring
// case), and made of letters, digits and single inner underscores.
[[nodiscard]] CheckResult CheckAOIName(const TypeTables &tables, const QString &name);

// The Name box at Apply. storedName is the name the window loaded; a name
// equal to it ignoring case is not compared with the other definitions.
// No data type may carry the name (ignoring case).
[[nodiscard]] CheckResult CheckGeneralTab(const TypeTables &tables, const QString &nameBox, const QString &storedName);

// A member name. adding: the row is a new member. otherNames: the trimmed
// names of every member row of both grids, the row being edited left out.
// A name over 40 characters is refused: no project file holds one.
[[nodiscard]] CheckResult CheckParName(const QString &name, bool adding, const QStringList &otherNames);

// The length rule of CheckParName alone, for rows that reach Apply
// without passing a name editor (pasted, imported); the refusal or none.
[[nodiscard]] std::optional<CheckResult> CheckParNameLength(const QString &name);

// What a data type check knows of the row it belongs to.
struct TypeCheckRow {
    QString memberName;       // the trimmed Name cell, for the messages
    QString usage;            // parameters: "Input", "Output", "InOut" or empty
    bool parametersShown = true; // parameters: the Parameters tab is the one showing
    QString definitionName;   // the stored name of the definition being edited
};

// A parameter's or local tag's data type text: a known type (ignoring
// case) that does not hold the definition itself at any depth (an InOut
// may: it holds no data, it refers to its call's tag), with an
// optional subscript of one to three whole dimensions of 1 up, the first at
// most 128 ("128 max."); Input and Output parameters take BOOL, SINT, INT,
// DINT or REAL only.
[[nodiscard]] CheckResult CheckDataTypePar(const TypeTables &tables, const QString &typeText, const TypeCheckRow &row);
[[nodiscard]] CheckResult CheckDataTypeLT(const TypeTables &tables, const QString &typeText, const TypeCheckRow &row);

// A default value cell read in the row's type (radix literals at the
// type's width, two's complement): a text that is no value is refused, the
// value must fit the type. InOut parameters have no default to check.
[[nodiscard]] CheckResult CheckDefaultPar(const QString &memberName, const QString &usage, const QString &typeCell,
                                          const QString &defaultText);
[[nodiscard]] CheckResult CheckDefaultLT(const QString &memberName, const QString &typeCell, const QString &defaultText);

// Whether type (ignoring case and subscript) is the definition or holds it
// through data type members, parameters or local tags at any depth.
[[nodiscard]] bool typeReachesDefinition(const TypeTables &tables, const QString &type, const QString &definition);

// Why a local tag's name and data type cannot stand in the Local Tags grid
// (the name rules, a bad dimensions text, an instruction's name); empty
// when accepted.
[[nodiscard]] QString localTagRefusal(const TypeTables &tables, const QString &name, const QString &dataType);

} // namespace varnholt::aoi
