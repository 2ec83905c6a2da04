#pragma once
// The data type editor plugged into the main window's Edit menu: its focus
// states give the menu the editor's set, Cut, Copy, Paste, Delete Members
// and Insert Member reach its member commands while it owns that set, and
// its close gives the work area's set back.

#include "simulator/app/mainwindow/editrouter.h"

namespace varnholt {

class EditMenuWindow;
class WorkArea;

namespace udteditor {
class frmUDT;
}

class DataTypeEditTarget : public EditorTarget {
public:
    explicit DataTypeEditTarget(udteditor::frmUDT &editor) : m_editor(editor) {}
    void run(EditOperation op) override; // CutMembers ... InsertMember

private:
    udteditor::frmUDT &m_editor;
};

// Wires editor to the work area's Edit menu and to the Edit router; the
// target lives as long as the editor.
void wireDataTypeEditMenu(udteditor::frmUDT &editor, WorkArea &area, EditMenuWindow &commands);

} // namespace varnholt
