#pragma once
// The definition window's editing commands without the window: the four
// removals of a member from the Add-On Instruction tables, and the row and
// cell clipboards and column commands of the Parameters and Local Tags
// grids.
//
// The grids are the window's working copy of the members. The commands
// change the grids only; Apply writes them into AOIPars and AOITags and
// runs the removals for members the grids no longer hold, so a No to
// "apply modifications?" leaves the definition and its instances as they
// were.

#include "simulator/aoi/membergrid.h"
#include "simulator/state/projecttables.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

// ---- Removals --------------------------------------------------------------
//
// Each removes one named member of the instruction aoi from one table. The
// instruction name is compared exactly; the member name trimmed, against
// the table field as it is. An empty instruction or member name changes
// nothing. Rows are removed by index range; a table that ends with an empty
// row ends with exactly one afterwards.

// The first local tag named name with its member and element rows.
void DeleteLTFromAOITags(AOITagTable &tags, const QString &aoi, const QString &name);
// The first parameter row named name.
void DeleteFromAOIPars(AOIParTable &pars, const QString &aoi, const QString &name);
// The local tag's rows ("<instance>.<name>" and the member rows after it)
// in every instance of aoi.
void DeleteFromAOIInstanceTags(TextTable<15> &rows, const QString &aoi, const QString &name);
// Every instance's row of the parameter name.
void DeleteFromAOIProps(TextTable<23> &rows, const QString &aoi, const QString &name);
// The four, in this order, on the project's tables.
void DeleteMemberEverywhere(Simulator &sim, const QString &aoi, const QString &name);

// ---- Grid commands ---------------------------------------------------------

// Column widths in twips: at set-up, when shown again, and what the filler
// column takes while a column is hidden.
struct ColumnWidths {
    int start, shown, filler;
};
[[nodiscard]] std::optional<ColumnWidths> columnWidths(GridKind grid, int col);

// The Style a data type takes after a type paste: "Decimal" for SINT, INT,
// DINT and BOOL, "Float" for REAL (with or without a subscript), empty for
// every other type. The base type is compared whole.
[[nodiscard]] QString styleForType(const QString &typeText);

// Why a row of the clipboard cannot enter the grid under name as a member
// of kind grid (usage: the parameter's); empty when it can. Name rules, an
// Input or Output array, a type that is unknown, badly dimensioned or holds
// the definition itself.
struct PasteRefusal {
    QString message; // the whole box text; empty when accepted
    QString helpTopic;
};
[[nodiscard]] PasteRefusal pasteRefusal(const TypeTables &tables, GridKind grid, const QString &name,
                                        const QString &dataType, const QString &usage, const QString &definition);

// What the commands need of the window.
struct CommandHooks {
    // The stored name of the definition on display.
    std::function<QString()> definitionName;
    // A grid was edited: the change flags, Apply and the "*" marks.
    std::function<void(bool par)> markChanged;
    // The text of the editor open on that grid's current cell of col;
    // nullopt when no editor is open there.
    std::function<std::optional<QString>(GridKind grid, int col)> openEditorText;
    // Raised while the grids are repainted (the window's cell handlers
    // ignore the moves then).
    bool *repainting = nullptr;
    // The cell editors a cut or a description paste opens (unset: the
    // grid controller's).
    CellEditors *editors = nullptr;
    QWidget *owner = nullptr;
    // The row menus' Cross Reference and Go To of the named parameter or
    // local tag of the definition on display (unset: the items disabled).
    std::function<void(GridKind grid, const QString &name)> crossReference;
    std::function<void(GridKind grid, const QString &name)> goTo;
};

// The row clipboard, the cell clipboard and the column commands of both
// grids, one implementation over the two controllers' profiles.
class DefinitionGridCommands : public DefinitionCommands {
public:
    DefinitionGridCommands(TypeTables &tables, MemberGridController &pars, MemberGridController &tags,
                           CommandHooks hooks);

    [[nodiscard]] bool provides(GridCommand command, GridKind grid) const override;
    void run(GridCommand command, GridKind grid, int col) override;
    // The window's openers given afresh (CommandHooks::crossReference, goTo).
    void setRowOpeners(std::function<void(GridKind, const QString &)> crossReference,
                       std::function<void(GridKind, const QString &)> goTo)
    {
        m_hooks.crossReference = std::move(crossReference);
        m_hooks.goTo = std::move(goTo);
    }

    // Row clipboard (CopyParams ... InsertLT share these).
    void CopyRows(GridKind grid);
    void CutRows(GridKind grid);
    void PasteRows(GridKind grid);
    void DeleteRows(GridKind grid);
    void InsertRow(GridKind grid);
    // Cell clipboard on the cell MenuType names in the current row.
    void CopyCell(GridKind grid);
    void CutCell(GridKind grid);
    void PasteCell(GridKind grid);
    // Column menus.
    void HideColumn(GridKind grid, int col);
    void ToggleColumn(GridKind grid, int col);
    void AutoLayout();
    void CheckAll(int col, bool on);

    // Each grid's own cell clipboard (ParCellClip, LTCellClip).
    [[nodiscard]] const QString &cellClip(GridKind grid) const
    {
        return grid == GridKind::Parameters ? m_parCellClip : m_ltCellClip;
    }

private:
    MemberGridController &controller(GridKind grid) { return grid == GridKind::Parameters ? m_pars : m_tags; }
    [[nodiscard]] std::vector<int> selectedTopRows(MemberGridController &c) const;
    [[nodiscard]] int topRowOf(MemberGridController &c, int row) const;
    // The parameter or local tag of the menu's row (empty: none).
    [[nodiscard]] QString menuRowName(GridKind grid);
    [[nodiscard]] int blockEnd(MemberGridController &c, int row) const;
    [[nodiscard]] QString uniqueName(const QString &wanted) const;
    [[nodiscard]] int menuColumn(GridKind grid) const;
    void writeRow(MemberGridController &c, int row, const AOIParRow &clip, const QString &name);
    void repaint(MemberGridController &c);
    void changed(GridKind grid);
    void refuse(const QString &text, const QString &topic);
    [[nodiscard]] CellEditors *editorsOf(GridKind grid);

    TypeTables &m_tables;
    MemberGridController &m_pars;
    MemberGridController &m_tags;
    CommandHooks m_hooks;
    QString m_parCellClip, m_ltCellClip;
};

} // namespace varnholt::aoi
