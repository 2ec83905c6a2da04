#pragma once
// The door scene: a warehouse with a sectional door of four panels in its
// front wall, the panels' vertical, curved and ceiling tracks, two limit
// switches with their arms, and a car with four wheels, a steering wheel
// and an antenna waiting on the drive outside. The door stands between the
// start view's eye inside the hall and the top view's eye outside, each
// looking at it; the car waits behind the top view's eye and its camera is
// the driver's. It is built around the point the Camera Control's views
// look at, so the world translation leaves it in place; the model moves
// the numbered parts.

#include "worlds/common/scene/transforms.h"
#include "worlds/door/model/doorworld.h"

#include "worlds/common/scene/scene.h"

#include <QSize>

namespace worlds::door {

// The centre of the scene that the world translation is taken from.
inline constexpr Vec3 kSceneCenter{0, -55, 220};

Scene buildDoorScene();

// Half the clear width between the door's side tracks, in world units:
// the car drives through within it.
float doorwayHalfWidth();

// The scene's place in the world: (-centre.x, -centre.y - 55, 220 - centre.z).
Mat4 worldTranslation();
// Pi/4 high, near plane 10, far plane 5000: the car drives deep into the hall.
Mat4 sceneProjection(QSize size);

// One frame step of the world's numbered parts in the scene.
void stepDoorScene(DoorWorld &world, Scene &scene);

} // namespace worlds::door
