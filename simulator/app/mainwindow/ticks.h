#pragma once
// The main window's tick services: the millisecond tick count and the short
// waits that let time pass while the window keeps handling its messages.

#include <cstdint>

namespace varnholt {

// The tick count in milliseconds as an unsigned 32-bit value.
std::uint32_t GetTicks();

// Each returns once the tick count has advanced by its span (also across the
// wrap of the count); menus, timers and the viewer handshake run meanwhile.
// Code that must not run inside such a wait checks platform::insideWait().
void Wait1000ms();
void Wait500ms();
void Wait100ms();

} // namespace varnholt
