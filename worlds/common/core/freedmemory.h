#pragma once
// A world draws frame after frame with the same large, short-lived blocks
// (the software driver's vertices for thousands of droplets, a read-back of
// the changed pixels): the C library would hand the freed top of the heap
// back to the system after each frame and take it again, page by page, in
// the next, a page fault for every 4 KB. Kept, the next frame reuses it.

#include <cstddef>

namespace worlds {

// Freed memory stays with the program up to kKeptFreeBytes at the heap's
// top, and blocks under kHeapBlockBytes come from the heap, not from maps of
// their own that are unmapped when freed. False when the C library refused
// (an allocator of a checking build may not take these settings).
inline constexpr std::size_t kKeptFreeBytes = std::size_t(256) << 20;
inline constexpr std::size_t kHeapBlockBytes = std::size_t(32) << 20;
[[nodiscard]] bool keepFreedMemory();

} // namespace worlds
