#pragma once
// A palette element on its way to the ladder: what the drop receives (the
// kind, the element, its picture and where the picture stands).
//
// The ladder's drag and drop (simulator/editing/windows/ladderview/ladderdrag.h) is the
// LadderDropTarget that shows the drop spots and takes the drop.

#include "simulator/editing/editor/dragpreview.h"

#include <QPoint>
#include <QPointF>

#include <memory>

namespace varnholt {
class Simulator;
}

namespace varnholt::editor {

struct PaletteDrag {
    QString DragKind;    // "NewRung" or "NewInstr"
    QString DragElement; // the palette key
    int DragParCount = 0;
    int LitDropSpot = 0;
    PreviewShape shape;
    QPoint topLeft; // of the picture in the ladder pane, pixels
    std::shared_ptr<platform::Surface> picDragnDrop;
};

// Prepares the drag of key pressed at pressTwips on the palette: primes the
// current instruction, sizes the picture and draws the element on it.
// formWidthPx: the main window's width.
PaletteDrag preparePaletteDrag(Simulator &sim, const QString &key, QPointF pressTwips, int formWidthPx);

// Where the ladder's drop code takes over.
class LadderDropTarget {
public:
    virtual ~LadderDropTarget() = default;
    virtual void ShowRungDropSpots() = 0;
    virtual void ShowInstrDropSpots() = 0;
    virtual void hideDropSpots() = 0;
    virtual void beginDrag(const PaletteDrag &drag) = 0;
};

} // namespace varnholt::editor
