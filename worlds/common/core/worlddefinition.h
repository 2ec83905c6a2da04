#pragma once
// What the shell needs to know of one world program: its names, its bit in
// VarnholtZZ, its poll period and the words it opens, writes and reads.

#include "shared/words.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace worlds {

struct WorldSpec {
    std::string_view windowName;  // window class and title the student sees
    std::string_view programName; // the executable and its instance lock
    std::uint32_t zzBit = 0;      // the world's bit in VarnholtZZ
    int pollMs = 100;
    std::vector<shared::WordId> openOrder; // every word the world holds
    std::vector<shared::WordId> inputs;    // written by the world, zeroed on the way out
    std::vector<shared::WordId> outputs;   // read at every poll
    // How long after the window shows the Teach Pendant and the Camera
    // Control appear in its corners.
    int panelsDelayMs = 200;
};

// What a world writes into VarnholtZZ when its user closes it, for the
// simulator to answer.
inline constexpr std::int32_t kClosedByUser = 9999;

// Whether the simulator still selects the world with this bit: the bit and
// nothing else. 9999 is 0x270F, so it holds the bits 0x1, 0x2, 0x4, 0x8,
// 0x100, 0x200, 0x400 and 0x2000: a world with one of them (the elevator,
// the compressor pair, the bottling line, the pressure loop) runs on while
// the notice stands, the door and the batch tank end on it.
constexpr bool worldSelected(std::int32_t zz, std::uint32_t zzBit)
{
    return (static_cast<std::uint32_t>(zz) & zzBit) != 0;
}

// A 32-bit word with one bit set or cleared; the other 31 bits stay.
constexpr std::uint32_t withBit(std::uint32_t word, int bit, bool on)
{
    const std::uint32_t mask = std::uint32_t{1} << bit;
    return on ? (word | mask) : (word & ~mask);
}

} // namespace worlds
