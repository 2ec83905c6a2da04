#pragma once
// Meshes built in code: triangle lists with a normal and a texture
// coordinate per vertex. Front faces wind clockwise as the viewer sees them,
// the convention of the scene's left-handed space, so back faces can be
// culled.

#include "worlds/common/core/camera.h"

#include <cstdint>
#include <vector>

namespace worlds {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    float u = 0, v = 0;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle

    // Appends other, moved by offset.
    void add(const Mesh &other, Vec3 offset = {});
};

// A box centred on the origin with edges along the axes.
Mesh box(Vec3 size);
// A cylinder along y, centred on the origin, closed at both ends.
Mesh cylinder(float radius, float height, int segments = 24);
// A sphere centred on the origin.
Mesh sphere(float radius, int segments = 24, int rings = 12);
// A pipe along the straight path from a to b: a closed cylinder of radius
// turned onto the path.
Mesh tube(Vec3 a, Vec3 b, float radius, int segments = 16);
// A flat outline (x, y in its plane, clockwise seen from -z) extruded along
// +z by depth, closed at both ends; the outline must be convex.
Mesh extrusion(const std::vector<Vec3> &outline, float depth);

} // namespace worlds
