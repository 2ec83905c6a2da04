// The definition window's editing commands: the grids' row and cell
// clipboards and column commands (DefinitionGridCommands) plugged into
// their menus, and the main window's Edit menu on the focused control.

#include "simulator/aoi/windows/aoiwindow/frmaoid.h"

#include "platform/controls/flexgrid.h"
#include "simulator/state/simulator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace varnholt::aoi {

std::function<void(GridKind, const QString &)>
frmAOID::commandsHook(std::function<void(const QString &, const QString &)> DefinitionWindowHooks::*hook)
{
    if (!(m_hooks.*hook))
        return {};
    return [this, hook](GridKind, const QString &name) {
        if (m_hooks.*hook)
            (m_hooks.*hook)(m_editor.session().LoadedAOIName, name);
    };
}

void frmAOID::connectCommands()
{
    CommandHooks hooks;
    hooks.definitionName = [this] { return m_editor.session().LoadedAOIName; };
    hooks.markChanged = [this](bool par) { marked(par); };
    hooks.projectChanged = [this] { m_sim.FileChgd = true; };
    hooks.openEditorText = [this](GridKind grid, int col) -> std::optional<QString> {
        // Copy takes what the student has typed so far, not the cell under it.
        if (m_cellEditors && m_cellEditors->editing(grid) && m_cellEditors->column() == col)
            return m_cellEditors->text();
        return std::nullopt;
    };
    hooks.repainting = &RepaintingGrid;
    hooks.owner = this;
    hooks.crossReference = commandsHook(&DefinitionWindowHooks::crossReference);
    hooks.goTo = commandsHook(&DefinitionWindowHooks::goTo);
    m_commands = std::make_unique<DefinitionGridCommands>(m_sim.Types, *m_parGrid, *m_ltGrid, std::move(hooks));
    setDefinitionCommands(m_commands.get());
}

bool frmAOID::textBoxFocused() const
{
    const QWidget *focus = focusWidget();
    return focus && (qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QPlainTextEdit *>(focus))
           && isAncestorOf(focus) && !MSFlexGrid1->isAncestorOf(focus) && !MSFlexGrid2->isAncestorOf(focus);
}

void frmAOID::textCommand(EditCommand command)
{
    QWidget *focus = focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(focus)) {
        switch (command) {
        case EditCommand::Cut: line->cut(); break;
        case EditCommand::Copy: line->copy(); break;
        case EditCommand::Paste: line->paste(); break;
        default: break;
        }
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(focus)) {
        switch (command) {
        case EditCommand::Cut: text->cut(); break;
        case EditCommand::Copy: text->copy(); break;
        case EditCommand::Paste: text->paste(); break;
        default: break;
        }
    }
}

void frmAOID::editCommand(EditCommand command, bool onCell)
{
    const int page = m_gridState.pageInFront;
    if (page != 1 && page != 2)
        return;
    const GridKind grid = page == 1 ? GridKind::Parameters : GridKind::LocalTags;
    DefinitionGridCommands &c = *m_commands;
    switch (command) {
    case EditCommand::Cut: onCell ? c.CutCell(grid) : c.CutRows(grid); break;
    case EditCommand::Copy: onCell ? c.CopyCell(grid) : c.CopyRows(grid); break;
    case EditCommand::Paste: onCell ? c.PasteCell(grid) : c.PasteRows(grid); break;
    case EditCommand::Delete: c.DeleteRows(grid); break;
    case EditCommand::Insert: c.InsertRow(grid); break;
    }
    // The Edit menu that ran the command is the main window's, which is
    // the active window now: the grid the command acted on, or an editor it
    // opened, has this window's focus, but the keys typed next (Escape
    // above all, which the main window takes for closing every window)
    // would go there.
    if (isVisible() && !isActiveWindow()) {
        raise();
        activateWindow();
    }
}

} // namespace varnholt::aoi
