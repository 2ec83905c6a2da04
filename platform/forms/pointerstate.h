#pragma once
// The mouse buttons' state at this moment, wherever the pointer is: over
// one of this program's windows, another program's or the desktop. Asked of
// the display itself, not followed through window messages, so a press this
// program never receives counts too.

#include <optional>

namespace platform::pointer {

// Whether the left button is held down now; nothing when the display cannot
// be asked (no X desktop: the offscreen platform, Wayland).
[[nodiscard]] std::optional<bool> leftButtonDown();

} // namespace platform::pointer
