/*
 * Turns Edit menu operations into the data type editor's member commands, and installs the hooks
 * through which the editor's focus, close and cell menu events switch the command target and the
 * menu set.
 */
#include "simulator/app/mainwindow/udteditmenu.h"

#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/tags/windows/udteditor/frmudt.h"

#include <memory>

namespace varnholt {

void DataTypeEditTarget::run(EditOperation op)
{
    using Command = udteditor::frmUDT::MemberCommand;
    switch (op) {
    case EditOperation::CutMembers: m_editor.editCommand(Command::Cut); break;
    case EditOperation::CopyMembers: m_editor.editCommand(Command::Copy); break;
    case EditOperation::PasteMembers: m_editor.editCommand(Command::Paste); break;
    case EditOperation::DeleteMembers: m_editor.editCommand(Command::Delete); break;
    case EditOperation::InsertMember: m_editor.editCommand(Command::Insert); break;
    // Operations with no member command are dropped without effect.
    default: break;
    }
}

void wireDataTypeEditMenu(udteditor::frmUDT &editor, WorkArea &area, EditMenuWindow &commands)
{
    // The editor window exists once and is shown again for every type: one
    // target for its lifetime, made on the first wiring.
    auto target = std::make_shared<DataTypeEditTarget>(editor);
    editor.setEditMenuHooks({[&area, &commands, target](const QString &state) {
                                 // commands gets a bare pointer; the shared one captured by this
                                 // hook keeps the target alive.
                                 commands.setDataTypeEditor(target.get());
                                 area.dataTypeEditorFocus(state);
                             },
                             [&area, &commands] {
                                 commands.setDataTypeEditor(nullptr);
                                 // Restores the view's set only while the data type editor's set
                                 // is still current, so a late close leaves another editor's menu
                                 // alone.
                                 area.dataTypeEditorClosed();
                             },
                             [&area](bool cutCopy, bool paste) { area.dataTypeEditorCellMenu(cutCopy, paste); }});
}

} // namespace varnholt
