#pragma once
// The scan's process-wide flags that other areas read or set: the mode
// selector's requests and the world selection. (The write-back skip and the
// ".RSL" mark are the lifecycle's, in LifecycleState; the first-scan value
// that reads of "S:FS" answer is Simulator::STATUSSCOLONFS.)

#include <QString>

namespace varnholt {

struct ScanState {
    // The mode selector's state (Offline / Online / Step Mode).
    bool SinglePass = false;    // Step Mode: the run ends after one pass of the main routine
    bool ScanRequested = false; // Online chosen; the scan starts in lostFocus, which follows the choice
    // The world connected through VarnholtZZ: 0 none, 1 to 15.
    int CurrentWorld = 0;
};

} // namespace varnholt
