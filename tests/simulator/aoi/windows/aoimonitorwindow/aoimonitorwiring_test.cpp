// The Monitor Tags tab's wiring on a host that writes down what the main
// window was asked: the hand-overs to the Edit Tags tab, Cross Reference
// and Go To, the Edit menu's set, and the data-context selector it makes
// on the ladder area, and where ShowDC puts that selector; the keys the
// row menu's captions show, pressed on the grid.

#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"

#include "../aoitabs/recordingtabhost.h"
#include "../../monitor/monitorfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/controlstatus.h"
#include "platform/controls/imagecombo.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace aoitabstest {
namespace {

using aoimonitor::RowCommand;

// Each override writes its name and arguments into the recorder's list, in the form the cases
// below expect: openEdit with Valve and Open reads back as "openEdit:Valve,Open", and a call
// without arguments as its bare name. Other expected names, such as tabStripPressed and
// showAOICrossRef, have no override here and come from the recording base.
class MonitorHost : public RecordingTabHost<AOIMonitorWiringHost> {
public:
    void openEdit(const QString &aoi, const QString &rowName) override { note("openEdit", {aoi, rowName}); }
    void monitorFocus(const QString &region) override { note("monitorFocus", {region}); }
    void monitorClosed() override { note("monitorClosed"); }
    void clearLadderParam() override { note("clearLadderParam"); }
    void openRoutine(const QString &program, const QString &routine) override
    {
        note("openRoutine", {program, routine});
    }
    // The two numbers become text because the recorder keeps its arguments as strings.
    void selectInLadder(int rung, int elem) override
    {
        note("selectInLadder", {QString::number(rung), QString::number(elem)});
    }
};

// One action on the wiring and the full list of host calls it must cause. The whole list is
// compared, so an extra, missing or reordered call fails the case.
struct MonitorCase {
    const char *what;
    std::function<void(AOIMonitorWiring &)> act;
    QStringList calls;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's sentence; without it a
// failure would show the struct's raw bytes.
void PrintTo(const MonitorCase &c, std::ostream *os) { *os << c.what; }


class MonitorWiringAsks : public testing::TestWithParam<MonitorCase> {};

// Every case gets its own simulator, host and wiring, and no view is opened first, so the actions
// have to work on a wiring that has just been built.
TEST_P(MonitorWiringAsks, TheMainWindowInOrder)
{
    const MonitorCase &c = GetParam();
    Simulator sim;
    MonitorHost host;
    // The wiring is handed both objects, so it is declared after them and destroyed before them.
    AOIMonitorWiring wiring(sim, host);
    c.act(wiring);
    EXPECT_EQ(host.calls, c.calls) << c.what;
}

// The order inside a list matters: switching to Edit Tags must ask for openEdit before
// tabStripPressed and bringIOPanelToFront, while Edit from a row reaches the same tab without
// tabStripPressed. Test names are built from the index because GoogleTest does not accept the
// spaces in the descriptions; a case inserted in the middle therefore renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    MonitorTags, MonitorWiringAsks,
    testing::Values(
        MonitorCase{"the tab strip to Edit Tags", [](AOIMonitorWiring &w) { w.tabSwitched(true, "Valve", "Open"); },
                    {"openEdit:Valve,Open", "tabStripPressed", "bringIOPanelToFront"}},
        MonitorCase{"the tab strip pressed on Monitor Tags itself",
                    [](AOIMonitorWiring &w) { w.tabSwitched(false, "Valve", "Open"); },
                    {"tabStripPressed"}},
        MonitorCase{"Edit from a row",
                    [](AOIMonitorWiring &w) { w.runRowCommand(RowCommand::EditTag, "Valve", 1, rowNamed("Open")); },
                    {"openEdit:Valve,Open", "bringIOPanelToFront"}},
        MonitorCase{"Cross Reference from a row", [](AOIMonitorWiring &w) { w.crossReference("Valve", "Open"); },
                    {"showAOICrossRef:Valve,Open"}},
        MonitorCase{"Go To from a row", [](AOIMonitorWiring &w) { w.goTo("Valve", "Open"); },
                    {"showAOIGoTo:Valve,Open,tab"}},
        MonitorCase{"a shared command goes to the window the tabs share",
                    [](AOIMonitorWiring &w) { w.runRowCommand(RowCommand::NewLocalTag, "Valve", 1, rowNamed("Open")); },
                    {"newMember:Valve,local tag"}},
        MonitorCase{"the Edit menu follows the view's focus", [](AOIMonitorWiring &w) { w.editMenuState("Grid"); },
                    {"monitorFocus:Grid"}},
        MonitorCase{"the Edit menu let go", [](AOIMonitorWiring &w) { w.editMenuReleased(); }, {"monitorClosed"}},
        MonitorCase{"the tag views left", [](AOIMonitorWiring &w) { w.closeTagViews(); }, {"leaveTagViews"}},
        MonitorCase{"the other tab unloaded with the Cross Reference pane",
                    [](AOIMonitorWiring &w) { w.unloadOtherPanes(); }, {"closeCrossRef"}},
        MonitorCase{"the selector hidden lets the Edit menu go", [](AOIMonitorWiring &w) { w.hideDataContext(); },
                    {"monitorClosed"}}),
    [](const testing::TestParamInfo<MonitorCase> &info) { return "Case" + std::to_string(info.index); });

TEST(DataContextPlaces, ShowDCPlacesOrHidesTheSelector)
{
    DataContextControls dc;
    // Starts disabled so that the check after the call proves ShowDC enables the list itself.
    dc.enabled = false;
    ShowDC(dc, "Above");
    EXPECT_TRUE(dc.enabled && dc.visible);
    EXPECT_EQ(dc.ImageCombo1, QPoint(406, 162));
    EXPECT_EQ(dc.picDataC, QPoint(306, 165));
    EXPECT_EQ(dc.cmdDataC, QPoint(638, 166));
    ShowDC(dc, "RHS");
    EXPECT_EQ(dc.ImageCombo1, QPoint(698, 36));
    EXPECT_EQ(dc.picDataC, QPoint(608, 40));
    EXPECT_EQ(dc.cmdDataC, QPoint(928, 40));
    ShowDC(dc, "Hide");
    EXPECT_FALSE(dc.visible);
    // Place names match by exact case. After Hide, "above" sets enabled again but leaves visible
    // false and the combo at 698, 36, where RHS had put it.
    dc.enabled = false;
    ShowDC(dc, "above");
    EXPECT_TRUE(dc.enabled);
    EXPECT_FALSE(dc.visible) << "another spelling only enables the list";
    EXPECT_EQ(dc.ImageCombo1, QPoint(698, 36));
}

// The selector is a child of the ladder area, so its position counts from that area's corner: 162
// less 28 gives 134 down, while 406 across stays as it is.
TEST(MonitorWiringSelector, StandsOnTheLadderAreaAboveThePaneLessTheToolbarBand)
{
    Simulator sim;
    MonitorHost host;
    AOIMonitorWiring wiring(sim, host);
    EXPECT_EQ(wiring.selector().parentWidget(), &host.area);
    // isHidden reads the widget's own hidden state, not whether its ancestors are on screen, so
    // this check means something before the window is shown.
    EXPECT_TRUE(wiring.selector().isHidden());
    host.window.show();
    wiring.showDataContext(0);
    EXPECT_FALSE(wiring.selector().isHidden());
    // ShowDC's "Above" place is counted in the main window's positions.
    EXPECT_EQ(wiring.selector().pos(), QPoint(406, 162 - 28));
    wiring.hideDataContext();
    EXPECT_TRUE(wiring.selector().isHidden());
    EXPECT_FALSE(wiring.dataContextShown());
}

// A key the row menu's caption shows, pressed on the grid with row current:
// whether the pane claims it (before the main menus' shortcuts), what the
// main window was asked, and what the item did here.
enum class KeyEffect { None, PropertiesOpened, ValueToggled };
// The effect comes last with a default, so cases that change nothing here can leave it out. A key
// that is not claimed must also have no calls and no effect.
struct MonitorKeyCase {
    const char *what;
    const char *row;
    const char *key;
    bool claimed;
    QStringList calls;
    KeyEffect effect = KeyEffect::None;
};

void PrintTo(const MonitorKeyCase &c, std::ostream *os) { *os << c.what; }

// The wiring is declared after the simulator and host it is built on; reordering the members would
// hand it objects not yet constructed. The fixture takes parameters, yet TEST_F may use it too as
// long as such a test never calls GetParam.
class MonitorRowMenuKeys : public testing::TestWithParam<MonitorKeyCase> {
protected:
    MonitorRowMenuKeys()
    {
        monitorfixture::fillMixer(sim);
        host.window.resize(1100, 500);
        host.window.show();
    }
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    MonitorHost host;
    AOIMonitorWiring wiring{sim, host};
};

// A value stored from the view loads an open definition window for the
// view's instruction, whichever instruction it showed, on its place and
// tab page.
TEST_F(MonitorRowMenuKeys, AStoredValueLoadsTheOpenDefinitionWindowForTheViewsInstruction)
{
    struct Case {
        const char *what;
        std::size_t shown; // AOIDefns row the window shows: 1 Mixer, 2 Valve
    };
    // Both passes share one simulator and wiring, so the second toggles Start back from the value
    // the first left. Each pass unloads its definition window at the end, so the next begins with
    // its own.
    for (const Case &c : {Case{"the same instruction", 1}, Case{"another instruction", 2}}) {
        SCOPED_TRACE(c.what);
        aoi::frmAOID &definition = aoi::showAOIDefinition(host.registry, sim, &host.window, c.shown, {});
        ASSERT_TRUE(platform::ControlStatus(definition.TabStrip2->select(3)));
        definition.move(140, 90);
        // The position is read back after the move, so the later comparison holds even if the
        // platform adjusted the requested 140, 90.
        const QPoint place = definition.pos();
        // Confirms that page 3 is Local Tags, so the tab check after the toggle compares against a
        // known start.
        ASSERT_EQ(definition.session().tab(), aoi::DefTab::LocalTags);

        wiring.open("Mixer", "Start");
        platform::FlexGrid &g = wiring.pane()->grid();
        EXPECT_TRUE(wiring.runKey(&g, "Ctrl+T"));
        // In the second pass this name must change from Valve to Mixer; in the first it stays the
        // same, and the tab and place checks carry the weight.
        EXPECT_EQ(definition.session().LoadedAOIName, QStringLiteral("Mixer"));
        EXPECT_EQ(definition.session().tab(), aoi::DefTab::LocalTags);
        EXPECT_EQ(definition.pos(), place);
        EXPECT_TRUE(definition.isVisible());
        (void)host.registry.unload(QStringLiteral("frmAOID"), platform::UnloadReason::Code);
    }
}

TEST_P(MonitorRowMenuKeys, RunTheCurrentRowsItemOrClaimNothing)
{
    const MonitorKeyCase &c = GetParam();
    wiring.open("Mixer", c.row);
    frmAOIfv *pane = wiring.pane();
    ASSERT_NE(pane, nullptr);
    platform::FlexGrid &g = pane->grid();
    const int row = g.Row();
    // Confirms that open made the wanted row current, since the keys act on the current row. The
    // name is trimmed before comparing because the cell may carry padding.
    ASSERT_EQ(g.TextMatrix(row, aoimonitor::col::Name).trimmed(), c.row);
    const QString value = g.TextMatrix(row, aoimonitor::col::Value);
    // Drops whatever opening the view recorded, leaving only what the key causes.
    host.calls.clear();
    // showsKey must only answer and runKey must act. If both acted, Ctrl+G would be recorded
    // twice, and Ctrl+T would flip Start and flip it back, so the value check below would fail.
    EXPECT_EQ(wiring.showsKey(&g, c.key), c.claimed) << c.what;
    EXPECT_EQ(wiring.runKey(&g, c.key), c.claimed) << c.what;
    EXPECT_EQ(host.calls, c.calls) << c.what;
    // With no such window loaded the cast yields null, which is the expected result for every case
    // except Alt+Enter.
    const auto *properties = qobject_cast<aoi::frmEdtPL *>(host.registry.find("frmEdtPL"));
    EXPECT_EQ(properties != nullptr, c.effect == KeyEffect::PropertiesOpened) << c.what;
    if (properties)
        EXPECT_EQ(properties->memberName(), c.row);
    // The pane is asked for again because g refers to a grid inside it, which may be read only
    // while the pane exists.
    if (wiring.pane())
        EXPECT_EQ(g.TextMatrix(row, aoimonitor::col::Value) != value, c.effect == KeyEffect::ValueToggled) << c.what;
}

// Being claimed and having an effect are separate: Ctrl+C is claimed with nothing selected, yet
// asks nothing and changes nothing. Ctrl+T appears twice because the row decides: claimed on
// Start, a BOOL, and refused on Speed, a DINT.
INSTANTIATE_TEST_SUITE_P(
    MonitorTags, MonitorRowMenuKeys,
    testing::Values(
        MonitorKeyCase{"Ctrl+E: the Cross Reference pane of the row", "Start", "Ctrl+E", true,
                       {"showAOICrossRef:Mixer,Start"}},
        MonitorKeyCase{"Ctrl+G: Go To for the row", "Start", "Ctrl+G", true, {"showAOIGoTo:Mixer,Start,tab"}},
        MonitorKeyCase{"Alt+Enter: the row's properties", "Start", "Alt+Enter", true, {},
                       KeyEffect::PropertiesOpened},
        MonitorKeyCase{"Ctrl+T toggles a BOOL row", "Start", "Ctrl+T", true, {}, KeyEffect::ValueToggled},
        MonitorKeyCase{"Ctrl+T is greyed on a DINT row", "Speed", "Ctrl+T", false, {}},
        MonitorKeyCase{"Ctrl+C copies the selected rows, none here", "Start", "Ctrl+C", true, {}},
        MonitorKeyCase{"Del is greyed in this view", "Start", "Del", false, {}},
        MonitorKeyCase{"Ctrl+X is greyed in this view", "Start", "Ctrl+X", false, {}},
        MonitorKeyCase{"Ctrl+V is greyed in this view", "Start", "Ctrl+V", false, {}},
        MonitorKeyCase{"a key no caption shows", "Start", "Ctrl+Q", false, {}}),
    [](const testing::TestParamInfo<MonitorKeyCase> &info) { return "Case" + std::to_string(info.index); });

TEST_F(MonitorRowMenuKeys, OffTheGridOrWithTheViewHiddenNothingIsClaimed)
{
    wiring.open("Mixer", "Start");
    ASSERT_NE(wiring.pane(), nullptr);
    // Three ways to miss the grid: another widget, no widget at all, and the right grid while its
    // pane is hidden.
    EXPECT_FALSE(wiring.showsKey(&host.area, "Ctrl+E"));
    EXPECT_FALSE(wiring.runKey(nullptr, "Ctrl+E"));
    wiring.pane()->hide();
    EXPECT_FALSE(wiring.showsKey(&wiring.pane()->grid(), "Ctrl+E"));
    // Filtering by name ignores calls that opening the view may have recorded, so the list needs
    // no clearing here.
    EXPECT_TRUE(host.calls.filter("showAOICrossRef").isEmpty());
}

} // namespace
} // namespace aoitabstest
