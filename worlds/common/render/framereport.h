#pragma once
// A world program's frames told to whoever watches it from outside (the
// benchmark of the worlds): with VARNHOLT_FRAME_REPORT set in its
// environment, the program writes a line "frame shown <n>" to standard
// output as each frame reaches the window, n counting them from 1. Without
// it nothing is written.

namespace worlds {

inline constexpr char kFrameReportVariable[] = "VARNHOLT_FRAME_REPORT";
inline constexpr char kFrameShownLine[] = "frame shown ";

} // namespace worlds
