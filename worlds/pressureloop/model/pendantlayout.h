#pragma once
// Where the pressure-loop pendant's controls are on its 404 x 272 face, in
// pendant pixels with inclusive ranges, and what is drawn where.

#include "worlds/pressureloop/model/pressureloopworld.h"

#include <optional>

namespace worlds::pressureloop {

inline constexpr int kPendantWidth = 404;
inline constexpr int kPendantHeight = 272;

enum class PendantControl { Arrow, Start, Stop };

struct PendantHit {
    PendantControl control;
    Arrow arrow = Arrow::FlowUp; // for PendantControl::Arrow
};

// The control under (x, y); nothing between the controls.
std::optional<PendantHit> pendantHit(int x, int y);

// The four displays' top-left corners: AIR PSI, AIR % FLOW, PE 1 MIN PSI, PE 1 SPAN.
struct DisplayPlace {
    char code;
    int x, y;
};
inline constexpr DisplayPlace kDisplays[] = {{'p', 73, 81}, {'f', 73, 128}, {'m', 259, 81}, {'s', 259, 128}};
inline constexpr int kRunLampX = 81, kRunLampY = 198;

} // namespace worlds::pressureloop
