// The Edit Tags tab's wiring on a host that writes down what the main
// window was asked: the tab strip's and the row menu's hand-overs to the
// Monitor Tags tab, Cross Reference and Go To, the data-context selector
// and the Edit menu's set, each in the order the window takes them.

#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"

#include "../aoitabs/recordingtabhost.h"

#include "simulator/state/simulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace aoitabstest {
namespace {

using aoimonitor::RowCommand;

class EditHost : public RecordingTabHost<AOIEditWiringHost> {
public:
    QWidget selector;
    QWidget &dataContextSelector() override { return selector; }
    void showDataContext(int aoiIndex) override { note("showDataContext", {QString::number(aoiIndex)}); }
    void refillDataContext(int aoiIndex, bool disable) override
    {
        note("refillDataContext", {QString::number(aoiIndex), disable ? "greyed" : "as it was"});
    }
    void openMonitor(const QString &aoi, const QString &rowName) override { note("openMonitor", {aoi, rowName}); }
    void editFocus(const QString &context) override { note("editFocus", {context}); }
};

struct EditCase {
    const char *what;
    std::function<void(AOIEditWiring &)> act;
    QStringList calls;
};

void PrintTo(const EditCase &c, std::ostream *os) { *os << c.what; }


class EditWiringAsks : public testing::TestWithParam<EditCase> {};

TEST_P(EditWiringAsks, TheMainWindowInOrder)
{
    const EditCase &c = GetParam();
    Simulator sim;
    EditHost host;
    AOIEditWiring wiring(sim, host);
    c.act(wiring);
    EXPECT_EQ(host.calls, c.calls) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    EditTags, EditWiringAsks,
    testing::Values(
        EditCase{"the tab strip to Monitor Tags", [](AOIEditWiring &w) { w.tabSwitched(true, "Valve", "Open"); },
                 {"openMonitor:Valve,Open", "tabStripPressed", "bringIOPanelToFront"}},
        EditCase{"the tab strip pressed on Edit Tags itself",
                 [](AOIEditWiring &w) { w.tabSwitched(false, "Valve", "Open"); },
                 {"tabStripPressed", "bringIOPanelToFront"}},
        EditCase{"Monitor from a row",
                 [](AOIEditWiring &w) { w.runRowCommand(RowCommand::MonitorTag, "Valve", 1, rowNamed("Open")); },
                 {"openMonitor:Valve,Open", "bringIOPanelToFront"}},
        EditCase{"Cross Reference from a row",
                 [](AOIEditWiring &w) { w.runRowCommand(RowCommand::CrossReference, "Valve", 1, rowNamed("Open")); },
                 {"showAOICrossRef:Valve,Open"}},
        EditCase{"Go To from a row",
                 [](AOIEditWiring &w) { w.runRowCommand(RowCommand::GoTo, "Valve", 1, rowNamed("Open")); },
                 {"showAOIGoTo:Valve,Open,tab"}},
        EditCase{"a shared command goes to the window the tabs share",
                 [](AOIEditWiring &w) { w.runRowCommand(RowCommand::NewParameter, "Valve", 1, rowNamed("Open")); },
                 {"newMember:Valve,parameter"}},
        EditCase{"the selector placed above the pane stays greyed",
                 [](AOIEditWiring &w) { w.showDataContext(2, true); },
                 {"showDataContext:2", "refillDataContext:0,greyed"}},
        EditCase{"the selector refilled where it stands", [](AOIEditWiring &w) { w.showDataContext(2, false); },
                 {"refillDataContext:2,as it was"}},
        EditCase{"the tag views left", [](AOIEditWiring &w) { w.closeTagViews(); }, {"leaveTagViews"}},
        EditCase{"the other tab unloaded with the Cross Reference pane", [](AOIEditWiring &w) { w.unloadOtherPanes(); },
                 {"closeCrossRef"}},
        EditCase{"the Edit menu's set for the view", [](AOIEditWiring &w) { w.editMenuContext("SelRow"); },
                 {"editFocus:SelRow"}}),
    [](const testing::TestParamInfo<EditCase> &info) { return "Case" + std::to_string(info.index); });

TEST(EditWiringRowMenu, ShowsItsOwnHandOversAndTheSharedOnes)
{
    Simulator sim;
    EditHost host;
    AOIEditWiring wiring(sim, host);
    for (RowCommand shown : {RowCommand::MonitorTag, RowCommand::CrossReference, RowCommand::GoTo,
                             RowCommand::NewLocalTag, RowCommand::FindAll})
        EXPECT_TRUE(wiring.rowCommandShown(shown));
    EXPECT_FALSE(wiring.rowCommandShown(RowCommand::EditTag)) << "the view is the Edit Tags tab";
    EXPECT_FALSE(wiring.rowCommandShown(RowCommand::Trend)) << "no trend opener was set";
    EXPECT_FALSE(wiring.isOpen());
}

} // namespace
} // namespace aoitabstest
