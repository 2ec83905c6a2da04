#pragma once
// Field numbers of ProgData rows, shared by the program reader, the project
// writer and the ladder model: a program row has field 0, a routine row
// field 10, a rung row its number in field 13.

#include <cstddef>

namespace varnholt::progfield {

// program row
inline constexpr std::size_t ProgName = 0;
inline constexpr std::size_t TestEdits = 2;
inline constexpr std::size_t MainRoutine = 3; // "<none>" when the program has none
inline constexpr std::size_t FaultRoutine = 4;
inline constexpr std::size_t Disabled = 5;
inline constexpr std::size_t ProgDesc = 7;
// routine row
inline constexpr std::size_t RoutDesc = 8;
inline constexpr std::size_t RoutName = 10;
inline constexpr std::size_t RoutType = 11;
inline constexpr std::size_t RungCount = 17; // rungs read from the file; "1" for a routine made new
// rung record
inline constexpr std::size_t RungText = 1;
inline constexpr std::size_t RungComment = 9;
inline constexpr std::size_t RungType = 12;
inline constexpr std::size_t RungNumber = 13;

} // namespace varnholt::progfield
