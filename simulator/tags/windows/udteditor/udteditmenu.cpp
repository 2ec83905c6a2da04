/*
 * Turns Edit menu operations into the data type editor's member commands, and passes the editor's
 * focus, close and cell menu events on to the window. Both directions meet in one target object,
 * which is handed over with each focus report.
 */
#include "simulator/tags/windows/udteditor/udteditmenu.h"

#include "simulator/state/windows/windowkit/featureregistry.h"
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
    // Any other operation is ignored here and the editor is not called.
    default: break;
    }
}

void wireDataTypeEditMenu(udteditor::frmUDT &editor, FeatureWindow &window)
{
    // The editor window exists once and is shown again for every type: one
    // target for its lifetime, made on the first wiring.
    auto target = std::make_shared<DataTypeEditTarget>(editor);
    // The focus hook's copy of the shared pointer keeps the target alive after this function
    // returns. The window is captured by reference, so it must outlive the hooks.
    editor.setEditMenuHooks({[&window, target](const QString &state) { window.dataTypeEditorFocused(*target, state); },
                             [&window] { window.dataTypeEditorClosed(); },
                             [&window](bool cutCopy, bool paste) { window.dataTypeEditorCellMenu(cutCopy, paste); }});
}

} // namespace varnholt
