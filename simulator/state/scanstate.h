#pragma once
// The scan's process-wide flags that other areas read or set: the mode
// selector's requests, the write-back skip asked for by commands that
// replace or close the project, the world selection, and the first-scan
// value that reads of "S:FS" answer (Simulator::STATUSSCOLONFS).

#include <QString>

namespace varnholt {

struct ScanState {
    // The mode selector's state (Offline / Online / Step Mode).
    bool SinglePass = false;    // Step Mode: the run ends after one segment
    bool ScanRequested = false; // Online chosen; the scan starts when the selector loses the focus
    // Set by New, Open, Close and Exit while a scan runs: the run they stop
    // writes nothing back into a tag database that is being emptied or refilled.
    bool SkipValueSave = false;
    // The open project was imported from an ".RSL" file: its values are not
    // written back (only the I/O image is).
    bool RSLOpen = false;
    // The world connected through VarnholtZZ: 0 none, 1 to 15.
    int CurrentWorld = 0;
};

} // namespace varnholt
