#pragma once
// A window of one program kept above the window of another program of the
// suite, as a window of that program would be: the desktop stacks it above
// its owner whenever the owner comes forward, and the owner's own dialogs
// above both. Nothing else is kept below it.

#include <QtGlobal>

class QWidget;

namespace platform::ipc {

// Keeps window (a shown top-level widget of this program) above the native
// window owner of another program. False where there is no such desktop
// (offscreen), or owner is 0.
[[nodiscard]] bool keepAboveWindowOf(QWidget &window, quintptr owner);

} // namespace platform::ipc
