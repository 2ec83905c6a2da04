#include "worlds/tankheat/render/mixerpace.h"

namespace worlds::tankheat {

void paceMixerWithView(TankHeatWorld &world, SceneView &view, QSize start)
{
    QObject::connect(&view, &SceneView::resized, &world, [&world, start](QSize size) { world.viewResized(start, size); });
    world.viewResized(start, view.size());
}

} // namespace worlds::tankheat
