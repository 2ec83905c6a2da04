#include "simulator/mainwindow/tagswitch.h"

#include "simulator/state/simulator.h"

namespace varnholt {

void switchTagView(Simulator &sim, TagSwitchHost &host, bool edit)
{
    TagGridFace *to = edit ? host.editGrid() : host.monitorGrid();
    TagGridFace *from = edit ? host.monitorGrid() : host.editGrid();
    const QString tag = from ? from->currentTag() : QString();
    if (TagGridFace *monitor = host.monitorGrid())
        monitor->closeAll();
    if (TagGridFace *editGrid = host.editGrid())
        editGrid->closeAll();
    host.layOutFor(edit);
    if (to) {
        to->rebuild();
        // The Edit Tags grid holds the Monitor Tags grid's rows plus its
        // empty new-tag row: only then are the same rows the same tags.
        TagGridFace *monitor = host.monitorGrid();
        TagGridFace *editGrid = host.editGrid();
        if (from && monitor && editGrid && editGrid->rows() == monitor->rows() + 1)
            to->setTopRow(from->topRow());
        sim.ClickedOnTag = tag;
        to->click();
    }
    host.present(edit);
    if (!edit)
        host.raiseOverlays();
    host.organizerFollows(edit);
}

} // namespace varnholt
