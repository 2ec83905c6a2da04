#include "simulator/editing/editor/palettedrag.h"

#include "platform/gfx/surface.h"
#include "platform/units.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"

#include <cmath>

namespace varnholt::editor {

namespace {
constexpr int kBelowPaneTop = 5;
} // namespace

PaletteDrag preparePaletteDrag(Simulator &sim, const QString &key, QPointF pressTwips, int formWidthPx)
{
    CurrentInstruction &ci = sim.LadderView.Instr;
    preparePreview(ci, key, sim.Types);
    PaletteDrag drag;
    drag.shape = previewShape(ci, key, formWidthPx);
    drag.DragKind = drag.shape.DragKind;
    drag.DragElement = key;
    drag.topLeft = QPoint(int(std::lround(platform::twipsToPixels(pressTwips.x()))) + drag.shape.offsetX, kBelowPaneTop);
    const QSize size(std::max(drag.shape.size.width(), 1), std::max(drag.shape.size.height(), 1));
    drag.picDragnDrop = platform::Surface::createImage(size);
    platform::Surface &pic = *drag.picDragnDrop;
    pic.setBackColor(Qt::white);
    pic.Cls();
    pic.setFontSize(8);
    pic.setFontWeight(400);
    pic.setForeColor(Qt::black);
    // Halves to even, as the picture's rung wire has always been placed.
    TBDraw(pic, ci, key, sim.Types, 4, int(std::nearbyint(size.height() / 2.0)));
    return drag;
}

} // namespace varnholt::editor
