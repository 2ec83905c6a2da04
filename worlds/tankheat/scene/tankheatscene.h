#pragma once
// The batch tank scene: the glass tank on its stand with the heater in its
// floor, the mixer hanging from a bridge over it, the blue and yellow
// inlets with their valves above it, the drain below it and the
// temperature display beside it, built in code in the space the Camera
// Control's views look at. The plant turns the mixer and lights the valves
// through their walk numbers; visibility rules show the temperature's
// digits, the heater's state and the liquid.

#include "worlds/common/scene/transforms.h"
#include "worlds/tankheat/model/batchtank.h"

#include "worlds/common/core/camera.h"
#include "worlds/common/core/worldwords.h"
#include "worlds/common/scene/scene.h"

#include <QSize>

namespace worlds::tankheat {

// The moving and glowing parts by their number in the frame walk.
enum class PartId {
    MixerMotor = 214,
    MixerShaft = 215,
    MixerBlades = 216,
    DrainValve = 233,
    DrainLamp = 234,
    YellowValve = 239,
    YellowLamp = 241,
    BlueValve = 242,
    BlueLamp = 244,
};

// The tank's axis and the height of its liquid's bottom: the liquid column
// stands on it and the streams fall onto the column's top.
inline constexpr Vec3 kSceneCenter{25.0f, -200.0f, 628.2f};
inline constexpr float kLiquidBottom = -340.0f;
inline constexpr float kLiquidRadius = 97.5f;

// The visibility rules of the scene's own: a temperature digit (place 1
// hundreds .. 3 units, digit 0..9) as 100 + 10 x place + digit, and the
// liquid while a batch runs.
inline constexpr int kLiquidRule = 1;
constexpr int digitRule(int place, int digit) { return 100 + 10 * place + digit; }

Scene buildTankHeatScene();

// The liquid's colour from the two volumes: blue, yellow, green at equal
// parts, and the shades between.
Colour mixColour(float yellow, float blue);
// The unit liquid cylinder stretched to level, its bottom kept in place.
Mat4 liquidColumn(float level);

// One fixed frame step of the tank: the mixer turns by mixerStep (the
// world's TankHeatWorld::mixerStep) while O2 bit 0 is set and keeps its
// angle when stopped, each valve glows green while it flows, the liquid
// follows the level and the mix; then every combined matrix.
void UpdateTankFrames(Scene &scene, const BatchTank &tank, std::uint32_t o2, float mixerStep);

// Whether a part with a visibility rule shows now: the temperature's
// digits and the liquid from the plant, word bits from the shadows.
bool partVisible(const Visibility &rule, const BatchTank &tank, WorldWords &words);

// The scene is built where the views look: no move.
Mat4 worldTranslation();
// Pi/4 high, near plane 10, far plane 3000.
Mat4 sceneProjection(QSize size);

} // namespace worlds::tankheat
