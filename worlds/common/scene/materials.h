#pragma once
// Materials the worlds' builders share: plain painted surfaces and the
// wire grille of a fan guard, which the renderer's grille blend shows as
// light wires with what lies behind seen through the dark gaps.

#include "worlds/common/scene/scene.h"

namespace worlds {

Material plainMaterial(float r, float g, float b);
Material grilleMaterial();
// Adds mesh with material to the node's parts.
void addPart(Scene &scene, int node, Mesh mesh, const Material &material);

} // namespace worlds
