#pragma once
// What each PID instruction keeps between its updates, one entry per row of
// PIDControlBlocks (entry 0 unused, as row 0 is).

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace varnholt {

struct PIDRunState {
    bool ticking = false;        // LastTick holds the tick of the last update
    std::uint32_t LastTick = 0;
    std::int32_t PrevValue = 0;  // previous error (DA 1) or previous PV (DA 0)
    double Integral = 0;         // error counts x seconds; small errors still add up
    bool DeadbandLatch = false;  // one per PID: one loop's hold never holds another
};

struct PIDRunStates {
    std::vector<PIDRunState> Blocks{1};
    // Set while a PID setup window is open: called after each completed
    // update with the PID number and the block text, once the live words
    // are back in PIDControlBlocks.
    std::function<void(int pidNo, const QString &blockText)> RefreshSetupWindow;

    // Sized like PIDControlBlocks, keeping the entries that stay.
    void resizeTo(std::size_t rows) { Blocks.resize(rows < 1 ? 1 : rows); }
    // Offline, reset and open: every PID starts afresh.
    void reset() { Blocks.assign(Blocks.size(), PIDRunState{}); }
};

} // namespace varnholt
