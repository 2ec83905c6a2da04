#pragma once
// The line's drawn indicators: the red beams of the five photo-eyes, whole
// or cut by what stands in front of them, the flashes of the large-bottle
// and defect eyes, and each filler's stream and the liquid rising in the
// bottle. They are drawn after the rest of the scene, in their number's
// order, each while the line's flag for it is set: the beams and flashes
// translucent and without depth writes, the liquid solid.

#include "worlds/bottle/model/bottleline.h"

#include "worlds/common/scene/scene.h"

#include <array>

namespace worlds::bottle {

inline constexpr int kOverlays = 18;

struct OverlaySpec {
    enum class Shape { Cylinder, Box };
    Shape shape = Shape::Cylinder;
    float radius = 1;   // cylinder
    float length = 0;   // cylinder; 0 for a liquid column, whose length grows
    Vec3 box;           // box
    Colour diffuse;
    Colour glow;        // ambient and emissive
    bool additive = false;
};

// Overlays 1..18 (index 0 unused).
const std::array<OverlaySpec, kOverlays + 1> &overlayTable();

// Whether overlay k is a liquid column (its length and shift follow a fill).
bool isColumn(int k);
// Whether overlay k is a filler's liquid: its stream or its column.
bool isLiquid(int k);

// The overlays as nodes under group (the scene's first top-level node, so
// the walk meets them after everything else, in order); returns the node of
// each overlay.
std::array<int, kOverlays + 1> addOverlays(Scene &scene, int group);

// Shows overlay k while its flag is set, and places and sizes the liquid
// columns for the fills' present lengths and shifts; a column of length 0
// is not drawn.
void updateOverlays(Scene &scene, const std::array<int, kOverlays + 1> &nodes, const BottleLine &line);

} // namespace worlds::bottle
