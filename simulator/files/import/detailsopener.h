#pragma once
// The details windows of the Import Configuration windows: the name
// collision windows (frmUColl, frmAColl, frmPColl, frmRColl) and the
// component properties windows (frmUProp, frmAProp, frmPProp, frmRProp).
// The import windows never know those windows: they ask one DetailsOpener
// with the kind, the imported component and the current operation, and
// write the operation that comes back into the one target that asked (the
// row's Operation cell, or the component page's operation box). The
// windows plug themselves in by kind; a kind nobody plugged in is disabled
// and opens nothing.

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

class QWidget;

namespace varnholt {

struct TypeTables;

enum class DetailsKind {
    DataTypeCollision,   // frmUColl
    AOICollision,        // frmAColl
    ParameterCollision,  // frmPColl
    RoutineCollision,    // frmRColl
    DataTypeProperties,  // frmUProp
    AOIProperties,       // frmAProp
    ParameterProperties, // frmPProp
    RoutineProperties,   // frmRProp
};
inline constexpr std::size_t kDetailsKindCount = 8;

struct DetailsRequest {
    DetailsKind kind = DetailsKind::DataTypeProperties;
    // The Import Name of the row: it names the imported component even
    // after the student gave it another final name.
    QString importName;
    // The row of the import table that name finds (UDTImpData's header row
    // for a data type, AOIImpDefns for an Add-On Instruction; see
    // importRowOf); 0 for parameters and routines, which go by name.
    int importRow = 0;
    // The target's operation as it stands when the window opens.
    QString operation;
    // The import window the modal window is owned by.
    QWidget *owner = nullptr;
    // The Add-On Instruction a parameter, local tag or routine belongs to
    // (the one the import window imports): the file may hold several that
    // share member names. Empty for the component kinds.
    QString instruction = {};
    // Shown modeless over owner: open gives nothing back, and the
    // operation that Create or Discard chooses later reaches chosenLater
    // (Close reaches nothing). The window closes when its owner closes.
    bool modeless = false;
    std::function<void(const QString &operation)> chosenLater = {};
};

// The operation the student chose in the window ("Overwrite", "Use
// Existing", "Create" or "Discard"); nullopt when the window was closed
// with Close, which changes nothing.
using DetailsChoice = std::optional<QString>;
using DetailsWindow = std::function<DetailsChoice(const DetailsRequest &)>;

class DetailsOpener {
public:
    // The window of a kind; an empty function takes it out again.
    void plugIn(DetailsKind kind, DetailsWindow window);
    [[nodiscard]] bool enabled(DetailsKind kind) const;
    // Shows the kind's window modal and returns its choice; nullopt when
    // the kind is disabled or the student closed the window, and at once
    // for a modeless request.
    [[nodiscard]] DetailsChoice open(const DetailsRequest &request) const;

private:
    std::array<DetailsWindow, kDetailsKindCount> m_windows;
};

// The row (from 1) of the import table of a data type or Add-On
// Instruction kind whose Name is importName, exactly; 0 when none is, and
// for the parameter and routine kinds.
[[nodiscard]] int importRowOf(const TypeTables &tables, DetailsKind kind, const QString &importName);

} // namespace varnholt
