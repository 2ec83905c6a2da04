#pragma once
// The data type editor plugged into the main window's Edit menu: its focus
// states give the menu the editor's set, Cut, Copy, Paste, Delete Members
// and Insert Member reach its member commands while it owns that set, and
// its close gives the work area's set back.

#include "simulator/state/windows/windowkit/editoperation.h"

namespace varnholt {

class FeatureWindow;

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

// Wires editor to the main window's Edit menu; the target lives as long as
// the editor.
void wireDataTypeEditMenu(udteditor::frmUDT &editor, FeatureWindow &window);

} // namespace varnholt
