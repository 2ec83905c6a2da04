#pragma once
// Field numbers of the ProgData rows the ladder model reads and writes.

#include <cstddef>

namespace varnholt::progfield {

// program row
inline constexpr std::size_t ProgName = 0;
inline constexpr std::size_t MainRoutine = 3; // "<none>" when the program has none
// routine row
inline constexpr std::size_t RoutDesc = 8;
inline constexpr std::size_t RoutName = 10;
inline constexpr std::size_t RoutType = 11;
inline constexpr std::size_t MadeByRoutNew = 17;
// rung record
inline constexpr std::size_t RungText = 1;
inline constexpr std::size_t RungComment = 9;
inline constexpr std::size_t RungType = 12;
inline constexpr std::size_t RungNumber = 13;

} // namespace varnholt::progfield
