#pragma once
// The Add-On Instruction definition window plugged into the main window's
// Edit menu: the focus contexts of its controls give the menu the window's
// set, Cut, Copy, Paste, Delete and Insert reach the control with the focus
// while the window owns that set, and hiding the window gives the work
// area's set back.

#include "simulator/state/windows/windowkit/editoperation.h"

#include <functional>

namespace platform {
class FormRegistry;
}

namespace varnholt {

class FeatureWindow;

namespace aoi {
class frmAOID;
}

class DefinitionEditTarget : public AOIEditorTarget {
public:
    explicit DefinitionEditTarget(aoi::frmAOID &window) : m_window(window) {}
    AOIEditorState editorState() const override;
    void run(EditOperation op) override; // CutParams ... PasteText

private:
    aoi::frmAOID &m_window;
};

// The definition window's Edit menu state hook (SetEditMenuState): the set
// with the items of the context, once a control of the window has the
// focus; the first call wires the window's commands, its hiding and its
// end to the main window.
std::function<void(const QString &)> aoiEditMenuHook(platform::FormRegistry &forms, FeatureWindow &window);

} // namespace varnholt
