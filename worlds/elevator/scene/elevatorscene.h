#pragma once
// The elevator scene, built in code: four floors round a glass shaft, the
// car with its two door leaves, four hall door pairs, five arrow pairs, the
// five floor indicators (one per hall and the car's C panel), the hall
// call buttons and the car's buttons as lamp faces, the counterweight that
// shakes while the car runs, and the four passengers. The moving parts are
// bound to their walk numbers (PartId), which rise along the walk.

#include "worlds/common/scene/transforms.h"
#include "worlds/elevator/model/elevatorworld.h"

#include "worlds/common/scene/scene.h"

#include <QSize>

namespace worlds::elevator {

// The centre of the scene in its own units; the world translation puts it
// where the Camera Control's views look. Its height puts the car view's
// eye, 370 below the car's level, at a standing passenger's eyes (150 above
// the car's floor), so the car view sees the door, the buttons and the
// floor indicator over the door.
inline constexpr Vec3 kSceneCenter{0, 465, 40};

Scene buildElevatorScene();

// The scene's place in the world: its centre moved to (0, -55, 220).
Mat4 worldTranslation();
// Pi/4 high, near plane 10, far plane 5000.
Mat4 sceneProjection(QSize size);

// The world's tick walks the scene: each numbered node gets the model's
// steps in walk order, each arrow its colour, then every matrix is combined.
ElevatorWorld::Walk sceneWalk(Scene &scene, const ElevatorModel &model);

// The colour of a lit arrow.
inline constexpr Colour kArrowLit{1, 1, 0.5f, 1};

} // namespace worlds::elevator
