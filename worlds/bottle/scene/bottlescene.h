#pragma once
// The bottling line scene built in code: the main conveyor with its feed
// queue and lift, the eye posts, pusher, two fillers, capper, sorter and
// flaps, the box infeed and box conveyor with its gate, the loop carrier
// and the two lamps, where the line's stations and the machines' places
// put them. The line's model moves the bound parts through their walk
// numbers; a part that sits on a machine (the capper head, the nozzles,
// the pusher, the gate, the flaps) moves in the space of its mount.

#include "worlds/common/scene/transforms.h"
#include "worlds/bottle/model/bottleline.h"
#include "worlds/bottle/scene/overlays.h"

#include "worlds/common/core/camera.h"
#include "worlds/common/scene/scene.h"

#include <QSize>

#include <array>

namespace worlds::bottle {

// The scene point the centre view looks at; the world translation puts it
// at the look-at point of the Camera Control's centre preset.
inline constexpr Vec3 kSceneCenter{-54, 100, 1300};

struct BottleScene {
    Scene scene;
    // Per walk number: where the part's own frame sits (identity for the
    // parts the model places absolutely).
    WalkFrames mounts;
    std::array<int, kBottles + 1> bottleNodes{};
    int lamp1Node = -1;
    int lamp2Node = -1;
    std::array<int, kOverlays + 1> overlayNodes{};
};

BottleScene buildBottleScene(const BottleLine &line);

// One frame step of the drawing: every bound part takes the line's frame,
// the bottles their fill colour, the lamps their green and the overlays
// their flags and the fills' columns.
void updateBottleScene(BottleScene &s, const BottleLine &line);

// The scene's place in the world: its centre moved to (70, -90, 200).
Mat4 worldTranslation();
// Pi/4 high, near plane 10, far plane 3000.
Mat4 sceneProjection(QSize size);

} // namespace worlds::bottle
