#pragma once
// A palette element on its way to the ladder: what the drop receives (the
// kind, the element, its picture and where the picture stands) and the
// drop itself.
//
// The ladder's own drag and drop (drop spots under the pointer, the drag
// over the picture) is not built yet: LadderDropTarget is the interface it
// will fill, and StandInDropTarget together with dropPaletteElement is a
// stand-in until it arrives. The stand-in shows no drop spots; a drop at a
// rung and element inserts there as one edit.

#include "simulator/editor/dragpreview.h"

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

// Stand-in until the ladder's drag and drop arrives: no spots, and the drag
// kept for a drop through dropPaletteElement.
class StandInDropTarget : public LadderDropTarget {
public:
    void ShowRungDropSpots() override {}
    void ShowInstrDropSpots() override {}
    void hideDropSpots() override {}
    void beginDrag(const PaletteDrag &drag) override { m_drag = drag; }
    const PaletteDrag &drag() const { return m_drag; }

private:
    PaletteDrag m_drag;
};

// Stand-in drop: inserts the dragged element after element elem of rung
// (a rung after rung) as one edit, one undo step. False when the ladder
// edit refuses (scanning, the END rung ...).
bool dropPaletteElement(Simulator &sim, const PaletteDrag &drag, int rung, int elem);

} // namespace varnholt::editor
