#pragma once
// Where the batch tank pendant's controls are on its 239 x 299 face, in
// pendant pixels with inclusive ranges, and where its parts are drawn.

#include <optional>

namespace worlds::tankheat {

inline constexpr int kPendantWidth = 239;
inline constexpr int kPendantHeight = 299;

enum class PendantControl { Start, Stop, Enter, Mode, DigitUp, DigitDown };

struct PendantHit {
    PendantControl control;
    int index = 0; // the mode (0 A .. 2 C) or the digit (0 thousands .. 3 units)
};

// The control under (x, y); nothing between the controls.
std::optional<PendantHit> pendantHit(int x, int y);

// Thumbwheel digits (10 x 15) at x 35 + 20k, y 94; display digits (12 x 17)
// at x 45 + 14k, y 152; lamps (22 x 27) at x 23 and y 188, 219, 251; the
// mode selector (61 x 67) at (154, 134).
inline constexpr int kThumbX = 35, kThumbStep = 20, kThumbY = 94;
inline constexpr int kDisplayX = 45, kDisplayStep = 14, kDisplayY = 152;
inline constexpr int kLampX = 23;
inline constexpr int kLampY[3] = {188, 219, 251}; // RUN, IDLE, FULL
inline constexpr int kModeX = 154, kModeY = 134;

} // namespace worlds::tankheat
