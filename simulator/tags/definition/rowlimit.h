#pragma once

#include <cstdint>

namespace varnholt {

// The most rows one tag may have below its base row. A type whose rows would
// pass it is refused before anything is written: a three-dimensional CONTROL
// array of 100 a side would need 75 million rows and hold up the tag views
// and the opening of the project for hours. Every one-dimensional array of
// up to 32767 elements stays below it. The alias set-up, the type change and
// the New Tag rows all refuse by this one number.
inline constexpr std::int64_t kTagRowLimit = 2'500'000;

} // namespace varnholt
