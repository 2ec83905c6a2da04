#include "simulator/tags/windows/udteditor/udtregistration.h"

#include "simulator/state/windows/windowkit/featureregistry.h"
#include "simulator/tags/windows/udteditor/frmudt.h"
#include "simulator/tags/windows/udteditor/udteditmenu.h"

namespace varnholt {

namespace {

// The editor window (made once, shown again for every type) over the main
// window, wired to the organizer, the ladder and the Edit menu.
udteditor::frmUDT &showEditor(FeatureContext &context)
{
    auto &editor = udteditor::showDataTypeEditor(context.forms, context.sim, &context.mainWindow,
                                                 [&context] { context.window.refillOrganizer(); });
    wireDataTypeEditMenu(editor, context.window);
    // The student goes on in the ladder once the type is stored.
    editor.editor().setFocusLadder([&context] { context.window.focusLadder(); });
    return editor;
}

} // namespace

void registerDataTypeEditor(FeatureContext &context)
{
    context.registry.addOpener(openkind::DataTypeEditor, [&context](const OpenRequest &request) {
        (void)showEditor(context).GetUDTProps(request.name);
    });
    context.registry.addOpener(openkind::NewDataType,
                               [&context](const OpenRequest &request) { showEditor(context).showNew(request.caption); });
}

} // namespace varnholt
