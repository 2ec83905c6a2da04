#pragma once
// The keyboard's state at this moment, as the grid handlers ask it ("is an
// arrow key held down while the grid scrolls or leaves a cell"): one
// application-wide filter follows every key press and release, whichever
// window they go to. Keys held when the program loses the keyboard count as
// released.

namespace platform::keys {

// Starts following the keys; a window that asks calls it once it exists
// (calling it again does nothing).
void trackHeldKeys();
// Whether the key of a platform::keys code is held down now; false until
// trackHeldKeys() ran.
[[nodiscard]] bool isHeld(int code);
// Whether one of the four arrow keys is held down now.
[[nodiscard]] bool arrowKeyHeld();

} // namespace platform::keys
