#pragma once
// The definition window's grid commands: the row and cell clipboards and
// the column commands of the Parameters and Local Tags grids, driven
// through their MemberGridControllers. What they decide without a grid
// (column widths, pasted types, refusals) is the model's, in
// simulator/aoi/defcommands.h.

#include "simulator/aoi/defcommands.h"
#include "simulator/aoi/windows/aoiwindow/membergrid.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace varnholt::aoi {

// What the commands need of the window.
struct CommandHooks {
    // The stored name of the definition on display.
    std::function<QString()> definitionName;
    // A grid was edited: the change flags, Apply and the "*" marks.
    std::function<void(bool par)> markChanged;
    // Rows were deleted from or pasted into a grid: the project holds an
    // unsaved change from then on, even when the window is cancelled, so
    // closing the project asks to save it.
    std::function<void()> projectChanged;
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
    // A Delete or Paste of rows: the window's marks and the project's.
    void rowsChanged(GridKind grid);
    void refuse(const QString &text, const QString &topic);
    [[nodiscard]] CellEditors *editorsOf(GridKind grid);

    TypeTables &m_tables;
    MemberGridController &m_pars;
    MemberGridController &m_tags;
    CommandHooks m_hooks;
    QString m_parCellClip, m_ltCellClip;
};

} // namespace varnholt::aoi
