// What the two instruction tag tabs hand over alike, on a host that writes
// down what the main window was asked: the row commands both tabs share,
// the tab strip's hand-over and the other tab's unload.

#include "simulator/aoi/windows/aoitabs/aoitabpanes.h"

#include "recordingtabhost.h"

#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace aoitabstest {
namespace {

using aoimonitor::RowCommand;

// Runs the shared tab functions against a host that logs each request as a line of text, then
// compares the whole log, so an extra, missing or reordered call fails as well. Row commands are
// driven by a table, while the shown-or-hidden rule and the two hand-overs have tests of their
// own. The host holds real widgets, so a QApplication must exist before one is built.
class SharedHost : public RecordingTabHost<AOITabWiringHost> {};

// Valve and Motor are instructions of the project (Valve at record 1),
// Point a data type.
void addTypes(Simulator &sim)
{
    AOIDefnRow valve{};
    valve[defnfield::Name] = QStringLiteral("Valve");
    AOIDefnRow motor{};
    motor[defnfield::Name] = QStringLiteral("Motor");
    sim.Types.AOIDefns.push_back(valve);
    sim.Types.AOIDefns.push_back(motor);
    UDTRow point{};
    point[udtfield::Name] = QStringLiteral("Point");
    sim.Types.UDTData.push_back(point);
}

// The expected calls use the host's own spelling, name, colon, then arguments joined by commas:
// openAOIDefinition with Valve and 1 becomes "openAOIDefinition:Valve,1".
struct RowCase {
    const char *what;
    RowCommand command;
    QString rowName;
    QString dataType;
    QStringList calls;
};

// GoogleTest finds this by argument lookup, so it must stay in RowCase's namespace; without it a
// failure would print the struct's raw bytes.
void PrintTo(const RowCase &c, std::ostream *os) { *os << c.what; }


class SharedRowCommands : public testing::TestWithParam<RowCase> {};

TEST_P(SharedRowCommands, HandTheRowToItsWindow)
{
    const RowCase &c = GetParam();
    Simulator sim;
    addTypes(sim);
    SharedHost host;
    AOIRowWindows windows;
    aoimonitor::MenuRow row;
    row.name = c.rowName;
    row.dataType = c.dataType;
    // The instruction and its record are passed apart from the row, which is why the row "Open"
    // still yields calls about Valve. The windows are left empty, so Trend has no opener here.
    runSharedRowCommand(sim, host, windows, c.command, QStringLiteral("Valve"), 1, row, false);
    EXPECT_EQ(host.calls, c.calls) << c.what;
}

// "Motor[3]" must lose its array part to match Motor. The 0 expected there is not Motor's place in
// the table, as Motor is pushed after Valve. Test names use the index, Case0 to Case8, because
// GoogleTest allows no spaces or apostrophes in them.
INSTANTIATE_TEST_SUITE_P(
    BothTabs, SharedRowCommands,
    testing::Values(
        RowCase{"New Local Tag of the row's instruction", RowCommand::NewLocalTag, "Open", "BOOL",
                {"newMember:Valve,local tag"}},
        RowCase{"New Parameter of the row's instruction", RowCommand::NewParameter, "Open", "BOOL",
                {"newMember:Valve,parameter"}},
        RowCase{"the definition window at the instruction's record", RowCommand::OpenDefinition, "Open", "BOOL",
                {"openAOIDefinition:Valve,1"}},
        RowCase{"a row typed by an instruction opens that definition, found by name", RowCommand::OpenType, "Drive",
                "Motor[3]", {"openAOIDefinition:Motor,0"}},
        RowCase{"a row typed by a data type opens the data type editor", RowCommand::OpenType, "Where", "Point",
                {"openDataType:Point"}},
        RowCase{"a row of a built-in type opens nothing", RowCommand::OpenType, "Open", "BOOL", {}},
        RowCase{"Find All on the row's name", RowCommand::FindAll, "Open", "BOOL", {"findAllTags:Open"}},
        RowCase{"Find All without a name searches nothing", RowCommand::FindAll, "", "BOOL", {}},
        RowCase{"a trend with no trend opener set opens nothing", RowCommand::Trend, "Open", "BOOL", {}}),
    [](const testing::TestParamInfo<RowCase> &info) { return "Case" + std::to_string(info.index); });

TEST(SharedRowCommandShown, TrendOnlyWithAnOpenerTheOthersAlways)
{
    AOIRowWindows windows;
    for (RowCommand shown : {RowCommand::NewLocalTag, RowCommand::NewParameter, RowCommand::Properties,
                             RowCommand::OpenDefinition, RowCommand::OpenType, RowCommand::FindAll})
        EXPECT_TRUE(sharedRowCommandShown(windows, shown));
    EXPECT_FALSE(sharedRowCommandShown(windows, RowCommand::Trend));
    EXPECT_FALSE(sharedRowCommandShown(windows, RowCommand::GoTo)) << "each tab answers Go To itself";
    // An opener that does nothing is enough: the same windows object now answers true for Trend.
    windows.quickTrend = [](const QString &, const QString &) {};
    EXPECT_TRUE(sharedRowCommandShown(windows, RowCommand::Trend));
}

TEST(AOITabHandOvers, TabStripAndOtherTabAskTheWindowInOrder)
{
    SharedHost host;
    aoiTabClicked(host);
    EXPECT_EQ(host.calls, (QStringList{"tabStripPressed", "bringIOPanelToFront"}));
    // The log keeps growing on one host, so the strip's two lines must go before the unload is
    // compared.
    host.calls.clear();
    unloadOtherAOITabPanes(host, QStringLiteral("frmAOIet"));
    EXPECT_EQ(host.calls, QStringList{"closeCrossRef"});
}

} // namespace
} // namespace aoitabstest
