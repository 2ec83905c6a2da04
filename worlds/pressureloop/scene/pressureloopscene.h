#pragma once
// The pressure-loop scene: the compressor on its base with a flywheel and a
// cooling fan behind a grille, the receiver tank and the pipes, built in
// code where the Camera Control's presets look. The plant model turns the
// flywheel and the fan and makes the compressor tremble through their
// walk numbers.

#include "worlds/pressureloop/model/pressureloopmodel.h"

#include "worlds/common/core/camera.h"
#include "worlds/common/scene/scene.h"
#include "worlds/common/scene/transforms.h"

#include <QSize>

namespace worlds::pressureloop {

// The moving parts by their number in the frame walk.
enum class PartId { Flywheel = 107, Fan = 108, Compressor = 167 };

// The centre of the scene in its own units; the world translation puts it
// where every preset of the Camera Control looks.
inline constexpr Vec3 kSceneCenter{0, 0, 0};

Scene buildPressureLoopScene();

// The scene's place in the world: its centre moved to (0, -55, 220).
Mat4 worldTranslation();
inline constexpr float kFarPlane = 3000;
// The scene's projection with its far plane.
Mat4 sceneProjection(QSize size);

} // namespace worlds::pressureloop
