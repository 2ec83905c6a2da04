#pragma once
// Apply of the definition window without the window: the checks that can
// refuse it, the rename of the instruction throughout the project, and the
// commit of the window's working copy into AOIDefns, AOIPars, AOITags and
// AOIRouts. Everything that can fail is done before the project changes:
// the new rows are built aside from the session and the grids' texts, then
// the rename and the rows go in together; a failure on the way puts every
// table and the tag database back as they were and says why.

#include "simulator/aoi/aoichange.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/aoi/defsession.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

// One row of the Parameters grid as Apply reads it.
struct ParGridRow {
    QString name; // trimmed
    QString usage, dataType, defaultText, style, description;
    QString state;      // level digit and "C", "O" or "N"
    QString loadedName; // the name the window loaded; empty for a new row
    bool required = false, visible = false;
    // False while the column is hidden and holds neither "T" nor "F": the
    // stored flag then stays.
    bool requiredKnown = true, visibleKnown = true;
};

// One row of the Local Tags grid: a local tag (level 1) or one of its
// member rows, named by its full path.
struct LTGridRow {
    QString name; // trimmed
    QString dataType, defaultText, style, description;
    QString state;
    QString loadedName; // the name the window loaded; empty for a new row and a member row
};

struct DefinitionGrids {
    std::vector<ParGridRow> pars;
    std::vector<LTGridRow> tags;
};

// The calls of a running program keep the instruction they started with.
inline const QString kGoOfflineToChangeAOI = QStringLiteral("Go Offline to change an Add-On Instruction.");

inline const QString kDuplicateNames = QStringLiteral(
    "Failed to save changes. A Parameter or Local Tag by the same name already exists in this Add-On Instruction "
    "Definition.");
inline const QString kDuplicateNamesTopic = platform::help::kFailedToCreateANewTag.page;

inline const QString kRecursiveMember = QStringLiteral(
    "Failed to create a new tag.\r\nTag cannot be created with data type that directly or indirectly references "
    "itself. Recursion is not allowed.");

// True when no two parameters or local tags (level-1 rows of either grid)
// share a name. Tag paths ignore letter case, so Speed and speed clash.
[[nodiscard]] bool CheckDuplicateNames(const DefinitionGrids &grids);

// The text a stored value shows as in a definition grid cell of that style
// and type (the Monitor Tags view's value text, with rules of its own): no
// value ("", "?", "??") shows as 0, no style as Decimal, and a BOOL holds
// only 0 or 1, so a BOOL's other values show nothing.
[[nodiscard]] QString definitionValueText(const QString &value, const QString &style, const QString &typeCell);

// The value stored for a default shown in a row of the type cell: SINT,
// INT, DINT and BOOL read as whole numbers (a radix literal as a pattern of
// the type's width, two's complement), REAL as a number; empty reads 0.
// nullopt for a type without a stored value or a text that is no value.
[[nodiscard]] std::optional<QString> storedDefault(const QString &typeCell, const QString &text);

// The value a level-1 row's Default cell stands for, to be shown again in
// another style: a style such as ASCII shows nothing of a DINT, so a cell
// that still shows the stored default in the row's style (cellStyle) stands
// for that stored value, never for the text it shows; a cell given another
// text stands for that text read as a value. Types without a value of
// their own keep the cell as it is.
[[nodiscard]] QString defaultOfCell(const QString &typeCell, const QString &cell,
                                    const std::optional<QString> &stored, const QString &cellStyle);

// The stored default of the definition aoi's parameter (parameter true) or
// local tag named name; nullopt when it has none stored under that name.
[[nodiscard]] std::optional<QString> storedMemberDefault(const TypeTables &tables, const QString &aoi,
                                                         const QString &name, bool parameter);

// "<host>\<login name>", at most kMaxAuthorLength characters.
inline constexpr int kMaxAuthorLength = 100;
[[nodiscard]] QString DefinitionAuthor();

// The rows of one definition as the commit writes them.
struct DefinitionRows {
    AOIDefnRow defn{};
    std::vector<AOIParRow> pars;
    std::vector<AOITagRow> tags;
};

// Builds the definition's rows under the name newName from the session and
// the grids, reading what the grids do not carry (the default data's
// format and length, force values, member descriptions, local tag rows no
// member row shows) from its rows under oldName. Member rows of parameters
// add nothing; every local tag's member rows come from its stored rows.
[[nodiscard]] DefinitionRows buildDefinitionRows(const TypeTables &tables, std::size_t row, const QString &oldName,
                                                 const QString &newName, const DefinitionSession &session,
                                                 const DefinitionGrids &grids, const QString &editedDate,
                                                 const QString &editedBy);

// Removes the rows of the definition name from AOIPars, AOITags and
// AOIRouts (exact name; the spare row stays).
void DeleteAOIMemberRows(TypeTables &tables, const QString &name);

// Writes rows into AOIDefns row and its parameter and local tag rows where
// the definition's rows stood (before the spare when it had none), and
// stores the byte size computed from them.
void StoreAOIDefn(TypeTables &tables, std::size_t row, const DefinitionRows &rows);

struct [[nodiscard]] RenameResult {
    bool ok = true;
    QString reason; // the tag database's when !ok
};

// Renames the instruction oldName to newName throughout the project: the
// definition tables, the calls in rung texts and the element grid, its
// routines in ProgData and AOIRouts, the types of data type members,
// parameters, local tags, instance rows and tags (staging rows, the
// in-memory type list and the tag database). Whole names only; Mixer stays
// when Mix is renamed. The tag database changes inside the caller's
// transaction.
RenameResult RenameAOIThroughout(Simulator &sim, const QString &oldName, const QString &newName);

// What Apply asks of the other windows.
struct ApplyHooks {
    // The confirmation over the calling instances of the instruction name;
    // its flags say what the student chose. Unset: a Yes/No box listing the
    // calling locations.
    std::function<AOIChangeFlags(const QString &name)> confirmChange;
    // After the commit: the organizer rebuilt, the tag view or the ladder
    // redrawn, the instruction's edit and monitor views and an open
    // Parameter/Local Tag Properties dialog shown again, the ladder item
    // reselected.
    std::function<void(const QString &name)> viewsAfterApply;
    // The cross reference of the instruction, when the student asked for it.
    std::function<void(const QString &name)> openCrossRef;
};

enum class ApplyResult { Committed, Refused, Failed };

// The Apply sequence over the session and the grids. Refused: a check or
// the student stopped it (its box shown); Failed: the project is as it was
// before and the reason shown. Committed: the session's flags and marks are
// cleared, its name, edit stamps, size and Scan Modes pictures follow the
// stored definition, FileChgd is set.
[[nodiscard]] ApplyResult ApplyDefinition(Simulator &sim, DefinitionSession &session, const DefinitionGrids &grids,
                                          const ApplyHooks &hooks, QWidget *owner);

} // namespace varnholt::aoi
