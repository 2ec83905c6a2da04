#pragma once
// The change confirmation of an instruction's definition: the text that
// explains why the calls may need updating, the calling locations, and what
// Yes sets for the definition window's Apply.

#include <QString>

#include <vector>

namespace varnholt {

class Simulator;

// The explanation above the grid for the instruction AOIName.
[[nodiscard]] QString AOIChangeText(const QString &AOIName);

// One calling location: its program, its routine and its rung, as the grid
// shows them.
struct AOIChangeRow {
    QString container;
    QString routine;
    QString location;
};

// One row per record of AOIInstances, in table order.
[[nodiscard]] std::vector<AOIChangeRow> AOIChangeRows(const Simulator &sim);

// What the definition window reads after the dialog. The dialog only ever
// sets them; clearing them before it opens is the caller's.
struct AOIChangeFlags {
    bool GoAheadAndSave = false;
    bool OpenCrossRef = false;
};

// Yes: go ahead, and open the cross reference afterwards when asked. No,
// Escape and the close box change nothing.
void AOIChangeYes(AOIChangeFlags &flags, bool openCrossReference);

} // namespace varnholt
