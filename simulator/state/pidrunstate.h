#pragma once
// What each PID instruction keeps between its updates, one entry per row of
// PIDControlBlocks (entry 0 unused, as row 0 is).

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt {

// The PID setup windows as the PID update sees them: one slot per PID
// number (PIDWindows). The windows implement it and install themselves in
// Simulator::PIDRun.SetupWindows; with none installed no window is open.
class PIDSetupWindows {
public:
    virtual ~PIDSetupWindows() = default;
    // At least one setup window is open, of any PID.
    virtual bool anyOpen() const = 0;
    // The PID number the window in slot pidNo shows (its pidno); nullopt
    // when the slot holds no window.
    virtual std::optional<int> windowPidNo(int pidNo) const = 0;
    // Points the window in slot pidNo at its PID and block (pidno,
    // ControlBlockAddr) and refreshes its live fields (Updatetxts).
    virtual void Updatetxts(int pidNo, const QString &controlBlockAddr) = 0;
    // The block table changed under the windows: a block appended, block
    // pidNo removed (the blocks above moved down one number), or every
    // block replaced (an undone edit, a project reset).
    virtual void blockInserted() {}
    virtual void blockDeleted(int pidNo) { (void)pidNo; }
    virtual void blocksReplaced() {}
};

struct PIDRunState {
    bool ticking = false;        // LastTick holds the tick of the last update
    std::uint32_t LastTick = 0;
    std::int32_t PrevValue = 0;  // previous error (DA 1) or previous PV (DA 0)
    double Integral = 0;         // error counts x seconds; small errors still add up
    bool DeadbandLatch = false;  // one per PID: one loop's hold never holds another
};

struct PIDRunStates {
    std::vector<PIDRunState> Blocks{1};
    // Not owned; null while no setup window exists.
    PIDSetupWindows *SetupWindows = nullptr;

    // Sized like PIDControlBlocks, keeping the entries that stay.
    void resizeTo(std::size_t rows) { Blocks.resize(rows < 1 ? 1 : rows); }
    // A block row removed: the run states of the later blocks move down with
    // their rows, so no PID inherits another's integral or latch.
    void removeBlock(std::size_t row)
    {
        if (row >= 1 && row < Blocks.size())
            Blocks.erase(Blocks.begin() + std::ptrdiff_t(row));
    }
    // Offline: every PID starts afresh.
    void reset() { Blocks.assign(Blocks.size(), PIDRunState{}); }
    // Project reset, and an undone edit (whose blocks are the snapshot's):
    // no run state at all, sized like the rows.
    // The blocks were replaced as a whole, so no window still shows its own.
    void restart(std::size_t rows)
    {
        Blocks.assign(rows < 1 ? 1 : rows, PIDRunState{});
        if (SetupWindows)
            SetupWindows->blocksReplaced();
    }
};

} // namespace varnholt
