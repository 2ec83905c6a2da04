#pragma once
// OK of the Import Configuration windows: one merge for both, the Add-On
// Instruction window (frmImpor) and the data type window (frmImpUDT).
//
// applyImport checks the plan, asks the clash question, and merges the
// import tables into copies of the project tables; only a complete merge
// replaces the project's tables, so an import either lands whole or leaves
// the project as it was. It then marks the project changed, gives every
// instruction its palette picture and refills the organizer.
//
// What the merge does with each component of the file:
// - the imported component is merged under its final name;
// - a reference row with "Create" or "Overwrite" is merged under its final
//   name; "Use Existing" leaves the project's component of its final name
//   in its place, "Discard" leaves it out;
// - a component of the file without a row (or with no operation) is created
//   when the project has no component of its name, else the project's is used.
// A merged component replaces the project's component of its name (NameKey)
// with every row of it, an instruction's routine records in ProgData
// included. Where a data type or instruction takes another name in the
// project, the imported members, parameters and local tags of that type
// follow it. An instruction's routines are named after the name it takes
// ("<name>_Logic" in AOIRouts, "AOI_<name>_Logic" in ProgData) and placed in
// the organizer's current program. Rung texts are copied as they are.

#include "simulator/files/import/importplan.h"
#include "simulator/files/import/placement.h"

#include <QString>

#include <functional>

class QWidget;

namespace varnholt {

class Simulator;

// What the merge asks of the windows once the project holds the import.
class ImportViews {
public:
    virtual ~ImportViews() = default;
    // The palette's picture of an instruction, keyed by its name (exact).
    [[nodiscard]] virtual bool hasAOIPicture(const QString &name) const = 0;
    virtual void addAOIPicture(const QString &name, const AOIButtonLines &lines) = 0;
    // The organizer: its fixed skeleton, then its refill from the tables
    // (the refill clears Skip4FileNew, which the merge sets so that the
    // I/O panel and the running world are left alone).
    virtual void LoadTreeView() = 0;
    virtual void FillTreeView() = 0;
};

// The stages of the merge, on the copies.
enum class MergeStep { DataTypes, Definitions, Parameters, LocalTags, Routines, ProgramRoutines };

struct ImportHooks {
    // The window's clash question ("Continue with import?"); false keeps
    // the window open with nothing changed. Unset: nothing to ask.
    std::function<bool()> ConfirmNewWarning;
    ImportViews *views = nullptr;
    QWidget *owner = nullptr; // of the message boxes
    // Told after each stage of the merge. A stage that throws abandons the
    // merge with the project unchanged (how tests prove it).
    std::function<void(MergeStep)> afterStep;
};

enum class ImportResult {
    NothingToImport, // "Use Existing", "Discard" or nothing chosen for an existing component: the window closes
    Refused,         // a name or the project cannot take the import; the student was told
    Declined,        // the clash question was answered No
    Failed,          // the merge broke off; the student was told, nothing changed
    Applied,         // merged, refilled: the window closes
};

struct [[nodiscard]] ImportOutcome {
    ImportResult result = ImportResult::Refused;
    QString message; // the box the student was shown, empty when none
    int routinesPlaced = 0;
    [[nodiscard]] bool closesWindow() const
    {
        return result == ImportResult::NothingToImport || result == ImportResult::Applied;
    }
};

// Applies plan to the project of sim: the import tables of sim.Types are
// the file's components (ImportedName is plan.component.importName).
// Messages go through platform::dialogs().
ImportOutcome applyImport(Simulator &sim, const ImportPlan &plan, const ImportHooks &hooks);

} // namespace varnholt
