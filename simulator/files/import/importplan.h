#pragma once
// What an Import Configuration window decided, as the merge takes it: the
// imported component with its operation, final name and description, and a
// row per reference the file brings along (the other Add-On Instructions
// and data types), each with its operation and final name.
//
// References are keyed by their import name: the name that finds their
// rows in the import tables. The final name is the name the component
// takes in the project, or, for "Use Existing", the project's component
// that stands in for it.

#include <QString>

#include <optional>
#include <vector>

namespace varnholt {

// The operation texts of the windows' Operation cells.
enum class ImportOperation {
    Unselected, // no entry chosen (cmbOperation -1), or a text that is none of the four
    Create,
    Discard,
    Overwrite,
    UseExisting,
};

// "Create", "Discard", "Overwrite", "Use Existing" (exact text), anything
// else Unselected; and back.
[[nodiscard]] ImportOperation operationFromText(const QString &text);
[[nodiscard]] QString operationText(ImportOperation operation);

enum class ComponentKind { AddOnInstruction, DataType };

struct ImportRow {
    ComponentKind kind = ComponentKind::DataType;
    QString importName;
    ImportOperation operation = ImportOperation::Unselected;
    QString finalName;
    // The description the student typed into the row; std::nullopt keeps
    // the file's.
    std::optional<QString> description = std::nullopt;
};

struct ImportPlan {
    // The imported component (ImportedName): its kind says which window
    // applies the plan. exists: the project has a component of the imported
    // name (the window shows "Collision Details..."), so an unselected
    // operation imports nothing; for a new component it means "Create".
    ImportRow component;
    bool exists = false;
    // The description the student typed for the component; std::nullopt
    // keeps the file's.
    std::optional<QString> description;
    // The reference grids' rows. A component of the file without a row is
    // created when the project has none of its name and left to the
    // project's otherwise.
    std::vector<ImportRow> references;
};

// True when some Add-On Instruction row of the plan has name, exactly, as
// its final name and "Use Existing" or "Discard" as its operation: the data
// type window then neither removes the project's instruction of that name
// nor merges the file's. One decision for both.
[[nodiscard]] bool AOIRefSkipped(const ImportPlan &plan, const QString &name);

// The reference row of that kind and import name (NameKey), if the plan
// has one.
[[nodiscard]] const ImportRow *referenceRow(const ImportPlan &plan, ComponentKind kind, const QString &importName);

} // namespace varnholt
