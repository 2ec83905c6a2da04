#pragma once
// The ladder's way into the compute expression editor. A double-click on the
// expression operand of a CPT opens the editor over the ladder for that
// element; the next press on the ladder commits the edited expression into
// the element and its rung, as one ladder edit, and closes the editor.
// Escape closes it without a change.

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
frmCPT &OpenCPTForElement(platform::FormRegistry &forms, QWidget *owner, const LadderElementRef &at,
                          const QString &expression);

// The ladder's mouse-down, before its selection work: when frmCPT is open,
// its text becomes the expression of the element it was opened for (lines
// joined by blanks, an empty text "?"), the rung is rebuilt and stored, the
// undo snapshot taken and the project marked changed; the window unloads
// either way. An expression that would break the rung text ("," or ";", or
// unbalanced brackets) is refused with a message and changes nothing.
// False when frmCPT was not open or the element is no longer a CPT.
bool CommitCPTOnLadderPress(Simulator &sim, platform::FormRegistry &forms);

} // namespace varnholt
