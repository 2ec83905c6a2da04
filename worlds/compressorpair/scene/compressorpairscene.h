#pragma once
// The compressor pair scene: two compressors side by side on one base,
// each with a flywheel on its outer side and a cooling fan behind a wire
// grille at its front, the receiver tank behind them and the pipes
// between, built in code where the Camera Control's presets look. The
// plant turns the flywheels and fans and makes the casings tremble through
// their walk numbers.

#include "worlds/compressorpair/model/compressorpairmodel.h"

#include "worlds/common/core/camera.h"
#include "worlds/common/scene/scene.h"
#include "worlds/common/scene/transforms.h"

#include <QSize>

namespace worlds::compressorpair {

// The moving parts by their number in the frame walk.
enum class PartId {
    Compressor1Fan = 4,
    Compressor1Flywheel = 5,
    Compressor2Fan = 6,
    Compressor2Flywheel = 8,
    Compressor2Casing = 157,
    Compressor1Casing = 183,
};

// The middle of the scene in its own units; the world translation puts it
// where the Camera Control's presets look.
inline constexpr Vec3 kSceneCenter{0, 10, 25};
inline constexpr float kFarPlane = 3000;

Scene buildCompressorPairScene();

// The scene's place in the world: its middle moved to (-10, -52, 270),
// a little above the eye height of the presets, so that the plant shows
// above the Teach Pendant.
Mat4 worldTranslation();
// The scene's projection with its far plane.
Mat4 sceneProjection(QSize size);

} // namespace worlds::compressorpair
