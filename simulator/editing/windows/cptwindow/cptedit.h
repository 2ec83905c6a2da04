#pragma once
// The ladder's way into the compute expression editor. A double-click on the
// expression operand of a CPT opens the editor over the ladder for that
// element; the next press on the ladder commits the edited expression into
// the element and its rung, as one ladder edit, and closes the editor.
// Escape closes it without a change.

#include "simulator/tags/tagedits/tagcommit.h"
#include "simulator/tags/values/ladderhooks.h"

#include <QString>

class QWidget;

namespace platform {
class FormRegistry;
}

namespace varnholt {

class Simulator;
class frmCPT;

// The slot of a CPT's expression (Dest is operand 1).
inline constexpr int kCPTExpressionOperand = 2;

// Opens frmCPT holding expression (the operand entry box's text) for the
// CPT element at; the element is remembered for the commit.
frmCPT &OpenCPTForElement(Simulator &sim, platform::FormRegistry &forms, QWidget *owner,
                          const LadderElementRef &at, const QString &expression);

// The ladder's mouse-down, before its selection work: when frmCPT is open,
// its text becomes the expression of the element it was opened for (lines
// joined by blanks, an empty text "?"), the rung is rebuilt and stored, the
// undo snapshot taken and the project marked changed; the window unloads
// either way. An expression that would break the rung text ("," or ";", or
// unbalanced brackets) is refused with a message and changes nothing.
// False when frmCPT was not open or the element is no longer a CPT.
bool CommitCPTOnLadderPress(Simulator &sim, platform::FormRegistry &forms);

// Stores expression as the expression of the CPT element at, as one ladder
// edit (refused with a message when it would break the rung text). False
// when nothing was stored, or the element is no longer a CPT.
[[nodiscard]] bool StoreCPTExpression(Simulator &sim, const LadderElementRef &at, const QString &expression);

// After New Tag created a tag while the editor is open: the rung takes the
// editor's text, which now ends with the new name, at once. A text that could not be
// stored yet (while the student still types it), or a scan running, leaves
// the rung to the commit. True when the rung was stored.
[[nodiscard]] bool StoreCPTExpressionWithNewTag(Simulator &sim, const LadderElementRef &at, const QString &text);

// The owner of the editor's window hands it every tag the New Tag dialog
// creates while it is shown, whichever "New Tag..." opened the dialog (the
// editor's own button, Monitor Tags, the organizer, the File menu): the name
// goes onto the end of the editor's text, and the CPT it was opened for
// takes the trimmed text before it with the name, as one ladder edit.
// Installs itself as sim.ExpressionEditor for its life.
class CPTEditorNewTags : public ExpressionEditorHooks {
public:
    CPTEditorNewTags(Simulator &sim, platform::FormRegistry &forms);
    ~CPTEditorNewTags() override;
    CPTEditorNewTags(const CPTEditorNewTags &) = delete;
    CPTEditorNewTags &operator=(const CPTEditorNewTags &) = delete;
    void AppendNewTag(const QString &newTagName) override;

private:
    Simulator &m_sim;
    platform::FormRegistry &m_forms;
};

} // namespace varnholt
