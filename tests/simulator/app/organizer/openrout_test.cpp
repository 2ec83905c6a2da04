#include "simulator/app/organizer/openrout.h"

#include "platform/clock/virtualclock.h"

#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "tests/simulator/ladder/model/ladderfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using laddertest::ProgBuilder;

namespace {

class RecordingWindow : public RoutineWindow {
public:
    QStringList calls;
    void showLadderMode(const QString &caption) override { calls << "ladder " + caption; }
    void showDataContext(int row) override { calls << QStringLiteral("dc %1").arg(row); }
    void setEditMenu(const QStringList &items) override { calls << QStringLiteral("edit %1").arg(items.size()); }
    void drawRoutine() override { calls << "draw"; }
    void closeLadderPanes() override { calls << "close panes"; }
    void pushIOPanelInputs() override { calls << "io"; }
    void selectTopLeft() override { calls << "select"; }
};

TEST(OpenRout, AOINameFromRoutineName)
{
    const struct {
        const char *rout;
        const char *aoi;
    } cases[] = {{"AOI_Valve_Logic", "Valve"}, {"AOI_My_Valve_Prescan", "My_Valve"}, {"Old_AOI_Test", ""},
                 {"aoi_Valve_Logic", ""},      {"AOI_", ""},                        {"MainRoutine", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(AOIName4Rout(QString::fromLatin1(c.rout)), QString::fromLatin1(c.aoi)) << c.rout;
}

class OpenRoutine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgBuilder(sim)
            .program("Conveyor", "Main")
            .routine("Main")
            .rung(";")
            .routine("Startup")
            .rung(";")
            .routine("AOI_My_Valve_Logic")
            .rung(";")
            .routine("AOI_Gone_Logic")
            .rung(";")
            .load();
        sim.ProgData[0][progfield::ProgDesc] = QStringLiteral("Belt line");
        NumberRouts(sim);
        AOIDefnRow defn;
        defn[defnfield::Name] = QStringLiteral("My_Valve");
        sim.Types.AOIDefns = {AOIDefnRow{}, AOIDefnRow{}, defn};
    }
    void open(const QString &rout)
    {
        OrganizerPick &pick = sim.Routines.Organizer;
        pick.LatestProg = QStringLiteral("Conveyor");
        pick.LatestRout = rout;
        pick.CurrentProg = 1;
        pick.CurrentRout = RoutNo4Name(sim, 1, rout);
        window.calls.clear();
        OpenRout(sim, window);
    }
    Simulator sim;
    RecordingWindow window;
};

TEST_F(OpenRoutine, OrdinaryRoutineBecomesCurrentWithSelectorHidden)
{
    open(QStringLiteral("Startup"));
    EXPECT_EQ(sim.Routines.ProgNo, 1);
    EXPECT_EQ(sim.Routines.RoutNo, 2);
    EXPECT_TRUE(sim.LadderView.ClearSel);
    EXPECT_EQ(sim.ProgTagsVisible, u"Conveyor");
    EXPECT_EQ(sim.Routines.Organizer.LatestProgDesc, u"Belt line");
    EXPECT_EQ(window.calls, (QStringList{"close panes", "dc 0", "ladder Startup - Conveyor", "draw", "edit 14", "io",
                                         "select"}));
}

// The switch waits twice for the window to settle, also across the wrap of
// the tick count; the top-left selection comes after both waits.
TEST_F(OpenRoutine, TwoWaitsOfAtLeast100msAlsoAcrossTheTickWrap)
{
    for (const std::uint32_t start : {1000u, 0xFFFFFFF0u, 0x80000000u}) {
        platform::VirtualClock clock(start);
        open(QStringLiteral("Main"));
        EXPECT_GE(std::uint32_t(clock.ticks() - start), 200u) << start;
        EXPECT_EQ(window.calls.last(), u"select");
    }
}

TEST_F(OpenRoutine, AOILogicShowsTheSelectorForItsDefinitionOnly)
{
    open(QStringLiteral("AOI_My_Valve_Logic"));
    EXPECT_TRUE(window.calls.contains(QStringLiteral("dc 2")));
    open(QStringLiteral("AOI_Gone_Logic")); // no such definition: the selector stays hidden
    EXPECT_EQ(window.calls.filter(QStringLiteral("dc ")), QStringList{"dc 0"});
}

} // namespace
