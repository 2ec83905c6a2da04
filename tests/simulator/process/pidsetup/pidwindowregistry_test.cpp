// The registry of open setup windows: one window per PID number, refreshed
// only for its own number, closed with its block and renumbered with the
// blocks above it, and closed altogether when the blocks are replaced.

#include "simulator/ladder/model/editsupport.h"
#include "simulator/process/pidsetup/pidwindowregistry.h"
#include "simulator/state/simulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace varnholt::pidsetup {
namespace {

struct FakeWindow : PidWindow {
    FakeWindow(PidWindowRegistry &r, int n, QString a) : registry(r), number(n), addr(std::move(a)) {}
    int pidno() const override { return number; }
    void setPidNo(int n) override { number = n; }
    void Updatetxts(const QString &a) override
    {
        addr = a;
        ++refreshes;
    }
    void closeWindow() override
    {
        // Closing reports to the registry on the first call, so closing an already closed window
        // does not report it a second time.
        if (!closed)
            registry.windowClosed(*this);
        closed = true;
    }
    PidWindowRegistry &registry;
    int number;
    QString addr;
    int refreshes = 0;
    bool closed = false;
};

// made owns the windows and the registry gets plain pointers. Members are destroyed in reverse
// order, so the registry goes first, while the windows and the simulator it refers to still exist;
// keep the declaration order.
class PidWindowRegistryTest : public ::testing::Test {
protected:
    // Four blocks make 0 to 3 the numbers that can be opened.
    PidWindowRegistryTest() { sim.PIDControlBlocks.resize(4); }
    // Returns the window made last, which is the requested one only if the registry accepted the
    // number. References stay valid while made grows, because the vector moves pointers and not
    // windows.
    FakeWindow &open(int n)
    {
        registry.open(n, QStringLiteral("PD%1[0]").arg(n));
        return *made.back();
    }

    Simulator sim;
    std::vector<std::unique_ptr<FakeWindow>> made;
    PidWindowRegistry registry{sim, [this](PidWindowRegistry &r, int n, const QString &a) {
                                   made.push_back(std::make_unique<FakeWindow>(r, n, a));
                                   return made.back().get();
                               }};
};

TEST_F(PidWindowRegistryTest, EachRefreshReachesOnlyTheWindowOfItsNumber)
{
    // Constructing the registry already hooks it into the simulator. Later tests act on sim alone
    // and expect the windows to follow.
    EXPECT_EQ(sim.PIDRun.SetupWindows, &registry);
    EXPECT_FALSE(registry.anyOpen());
    FakeWindow &one = open(1);
    FakeWindow &two = open(2);
    EXPECT_TRUE(registry.anyOpen());
    registry.Updatetxts(1, QStringLiteral("PD1[0]"));
    registry.Updatetxts(1, QStringLiteral("PD1[0]"));
    // Number 3 has a block but no window, so this refresh must pass without effect.
    registry.Updatetxts(3, QStringLiteral("PD3[0]"));
    EXPECT_EQ(one.refreshes, 2);
    EXPECT_EQ(two.refreshes, 0);
    EXPECT_EQ(registry.windowPidNo(2), 2);
    EXPECT_EQ(registry.windowPidNo(3), std::nullopt);
}

TEST_F(PidWindowRegistryTest, OpeningANumberAgainReplacesItsWindow)
{
    FakeWindow &first = open(2);
    FakeWindow &second = open(2);
    EXPECT_TRUE(first.closed);
    EXPECT_EQ(registry.window(2), &second);
    // 4 is one past the last block and -1 lies below the first. The calls bypass the open helper,
    // which would hand back the previous window when nothing is made.
    registry.open(4, QStringLiteral("PD"));
    registry.open(-1, QStringLiteral("PD"));
    EXPECT_EQ(made.size(), 2u) << "numbers outside the block table open nothing";
    FakeWindow &zero = open(0);
    EXPECT_EQ(registry.window(0), &zero) << "block 0 is a block of the table";
}

TEST_F(PidWindowRegistryTest, DeletingAPIDClosesItsWindowAndMovesTheHigherOnesDown)
{
    FakeWindow &one = open(1);
    FakeWindow &two = open(2);
    FakeWindow &three = open(3);
    // The last operand, 2, names the block to remove. Of blocks 0 to 3 three remain: window 1
    // keeps its number, window 2 closes, and window 3 becomes 2, leaving slot 3 empty.
    removePIDBlockOf(sim, QStringLiteral("PID,PD[0],PV,CV,?,2"));
    EXPECT_EQ(sim.PIDControlBlocks.size(), 3u);
    EXPECT_FALSE(one.closed);
    EXPECT_EQ(one.pidno(), 1);
    EXPECT_TRUE(two.closed);
    EXPECT_FALSE(three.closed);
    EXPECT_EQ(three.pidno(), 2);
    EXPECT_EQ(registry.window(2), &three);
    EXPECT_EQ(registry.window(3), nullptr);
    // The moved window now answers to number 2, although its address still reads PD3[0].
    registry.Updatetxts(2, QStringLiteral("PD3[0]"));
    EXPECT_EQ(three.refreshes, 1);
}

TEST_F(PidWindowRegistryTest, ReplacedBlocksCloseEveryWindow)
{
    FakeWindow &one = open(1);
    FakeWindow &two = open(2);
    sim.PIDRun.restart(1); // a project reset or an undone edit
    EXPECT_TRUE(one.closed);
    EXPECT_TRUE(two.closed);
    EXPECT_FALSE(registry.anyOpen());
    sim.PIDRun.reset(); // going Offline keeps the windows
    // If the registry refused number 1 after the restart, the helper would return the closed
    // second window and the final check would fail.
    FakeWindow &again = open(1);
    sim.PIDRun.reset();
    EXPECT_FALSE(again.closed);
}

TEST_F(PidWindowRegistryTest, AWindowClosedByTheStudentLeavesItsSlot)
{
    FakeWindow &one = open(1);
    // Here the close starts at the window, so the slot is freed through windowClosed alone; the
    // object itself lives on in made.
    one.closeWindow();
    EXPECT_FALSE(registry.anyOpen());
    EXPECT_EQ(registry.windowPidNo(1), std::nullopt);
}

} // namespace
} // namespace varnholt::pidsetup
