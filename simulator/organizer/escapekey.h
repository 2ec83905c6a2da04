#pragma once
// The small windows that Escape closes whatever control has the focus.

class QWidget;

namespace varnholt {

// Escape, seen before any control of window, closes it; the key goes no further.
void closeOnEscape(QWidget &window);

} // namespace varnholt
