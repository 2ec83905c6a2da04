#pragma once
// The tank's mixer turns faster in a larger window: each time the scene's
// view takes a new size, the world's turn per frame step follows it
// against the window's start size (TankHeatWorld::viewResized).

#include "worlds/tankheat/model/tankheatworld.h"

#include "worlds/common/render/sceneview.h"

#include <QSize>

namespace worlds::tankheat {

// From now on, every new size of view sets world's mixer step against start.
void paceMixerWithView(TankHeatWorld &world, SceneView &view, QSize start);

} // namespace worlds::tankheat
