#pragma once
// The printed definition of an Add-On Instruction: four pages in one job -
// the definition (revision, vendor, description, its languages with the
// instruction's box, its parameters, execution and revision notes), the
// parameter listing, the local tag listing and the logic routine - each
// with the instruction's header and the frame's footer.

#include "simulator/files/printing/printframe.h"

#include <vector>

namespace varnholt::printing {

// The line table of a printed instruction box, built here with the ladder
// box rules and kept here: the ladder editor's box tables are never filled.
struct AOIBoxLines {
    std::vector<QString> captions{QString()}; // 0 the description, 1 the instruction, then the visible parameters
    std::vector<QString> paramSlots{QString()};    // from 1: "Param(n)", "HoldPVal(n)"
    std::vector<bool> hasValueLine{false};    // per caption line: a "??" value line under it
};
[[nodiscard]] AOIBoxLines aoiBoxLines(const TypeTables &types, const QString &aoiName);

// The instruction's box drawn in blue from the current position down (a
// rung wire into and out of it); the position is left at its lower right
// corner. Nothing is drawn for an instruction the project does not define.
AOIBoxLines PrintAOIBox(platform::PrinterSurface &printer, const TypeTables &types, const QString &aoiName);

PrintResult PrintAOIDefn(PrintContext &ctx, const QString &aoiName, bool endJob);

} // namespace varnholt::printing
