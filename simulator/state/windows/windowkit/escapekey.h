#pragma once
// The small windows that Escape closes whatever control has the focus.

class QWidget;

namespace varnholt {

// Escape, seen before any control of window, closes it; the key goes no further.
void closeOnEscape(QWidget &window);

// Escape in the organizer pane: closes each of the property windows and
// editors that the organizer opens (Controller, task, program and routine
// properties, the data type editor, the instruction definition and New
// Add-On Instruction) that is open and shown. A window may still refuse, as
// its own close asks.
void closeOrganizerWindows();

} // namespace varnholt
