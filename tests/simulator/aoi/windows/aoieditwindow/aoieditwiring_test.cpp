// The Edit Tags tab's wiring on a host that writes down what the main
// window was asked: the tab strip's and the row menu's hand-overs to the
// Monitor Tags tab, Cross Reference and Go To, the data-context selector
// and the Edit menu's set, each in the order the window takes them; the
// keys the row menu's captions show, pressed on the grid.

#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"

#include "../aoitabs/recordingtabhost.h"
#include "../../monitor/monitorfixture.h"

#include "platform/controls/controlstatus.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/edit/editgrid.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace aoitabstest {
namespace {

using aoimonitor::RowCommand;

// Adds the Edit Tags tab's own requests to the shared recorder. Each is kept as the name, a colon
// and the arguments joined by commas, so openMonitor with Valve and Open reads
// "openMonitor:Valve,Open".
class EditHost : public RecordingTabHost<AOIEditWiringHost> {
public:
    // A real widget, because the interface hands out a reference. The last key test also uses it
    // as a widget that is not the grid.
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

// One action on the wiring and the complete list of requests it must cause. The lists are compared
// whole, so an extra, missing or reordered request fails the case.
struct EditCase {
    const char *what;
    std::function<void(AOIEditWiring &)> act;
    QStringList calls;
};

// GoogleTest finds this through the namespace of the type, so it has to stay beside the struct.
// Failures then show the sentence instead of raw bytes.
void PrintTo(const EditCase &c, std::ostream *os) { *os << c.what; }


class EditWiringAsks : public testing::TestWithParam<EditCase> {};

TEST_P(EditWiringAsks, TheMainWindowInOrder)
{
    const EditCase &c = GetParam();
    Simulator sim;
    EditHost host;
    // The wiring works on the simulator and the host, so both are declared before it and destroyed
    // after it.
    AOIEditWiring wiring(sim, host);
    c.act(wiring);
    EXPECT_EQ(host.calls, c.calls) << c.what;
}

// Test names may hold only letters, digits and underscores, so the cases are named by index and
// the sentences appear through PrintTo. Near pairs show the differences that matter: a tab switch
// to Monitor Tags also reports tabStripPressed, the row command does not; placing the selector for
// instruction 2 refills it with 0 and greys it, while refilling it in place passes 2 and leaves
// its state.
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

// The tag search's way into the tab: a walk that leaves the Monitor Tags
// grid shows the selector once above the pane, live, and no load of the
// walk greys it; a hit greys it and ends that; a walk from the Edit Tags
// grid has every load grey it.
TEST(EditWiringSearch, AWalkFromMonitorTagsLeavesTheSelectorLiveUntilAHit)
{
    Simulator sim;
    EditHost host;
    AOIEditWiring wiring(sim, host);
    // The exact entry a greying load leaves behind; the checks below look for its presence or
    // absence.
    const QString greyed = QStringLiteral("refillDataContext:0,greyed");

    wiring.openForSearch(QStringLiteral("Valve"), true);
    // Calling first() on an empty list is not allowed, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(host.calls.isEmpty());
    EXPECT_EQ(host.calls.first(), u"showDataContext:0") << "shown above the pane before the load";
    // This flag carries the state from one load to the next: the walk from Monitor Tags sets it,
    // further loads keep it, and a hit clears it.
    EXPECT_TRUE(wiring.session().DontShowDCYet);
    EXPECT_FALSE(host.calls.contains(greyed)) << host.calls.join(u' ').toStdString();
    EXPECT_EQ(wiring.session().NameComingIn, u"Valve");

    host.calls.clear();
    // The second argument is false here, yet nothing is greyed, because the flag from the first
    // load still holds. The same argument after the hit, further down, does grey the selector.
    wiring.openForSearch(QStringLiteral("Relay"), false);
    EXPECT_FALSE(host.calls.contains(u"showDataContext:0")) << "the walk leaves the selector where it stands";
    EXPECT_FALSE(host.calls.contains(greyed));
    EXPECT_TRUE(wiring.session().DontShowDCYet) << "going on from an instruction changes nothing";

    host.calls.clear();
    // The hit places the selector and greys it, in that order, and drops the flag, so the next
    // walk starts afresh.
    wiring.searchHitShown();
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("showDataContext:0"), greyed}));
    EXPECT_FALSE(wiring.session().DontShowDCYet);

    host.calls.clear();
    wiring.openForSearch(QStringLiteral("Valve"), false);
    ASSERT_FALSE(host.calls.isEmpty());
    EXPECT_EQ(host.calls.first(), u"showDataContext:0");
    EXPECT_TRUE(host.calls.contains(greyed)) << "a walk from Edit Tags has the load grey it";
    EXPECT_FALSE(wiring.session().DontShowDCYet);
}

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
    // Asking which commands are shown must not open the tab as a side effect.
    EXPECT_FALSE(wiring.isOpen());
}

// A key the row menu's caption shows, pressed on the grid with row current:
// whether the pane claims it (before the main menus' shortcuts), what the
// main window was asked, and what the item did here.
enum class KeyEffect { None, PropertiesOpened, RowCopied, RowDeleted, RowCut };
// When claimed is false, the calls stay empty and the effect keeps its default of None: an
// unclaimed key must do nothing here.
struct EditKeyCase {
    const char *what;
    const char *row;
    const char *key;
    bool claimed;
    QStringList calls;
    KeyEffect effect = KeyEffect::None;
};

void PrintTo(const EditKeyCase &c, std::ostream *os) { *os << c.what; }

// Looks only at the parameters owned by Mixer, the instruction these key tests open, and compares
// the name exactly.
bool hasParameter(const Simulator &sim, const QString &name)
{
    for (const AOIParRow &row : sim.Types.AOIPars)
        if (row[parfield::Owner] == u"Mixer" && row[parfield::Name] == name)
            return true;
    return false;
}

// The member order matters: the wiring refers to the simulator and the host, so it comes last and
// is destroyed first. The window is shown up front because a hidden view claims no keys.
class EditRowMenuKeys : public testing::TestWithParam<EditKeyCase> {
protected:
    EditRowMenuKeys()
    {
        monitorfixture::fillMixer(sim);
        host.window.resize(1100, 500);
        host.window.show();
    }
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    EditHost host;
    AOIEditWiring wiring{sim, host};
};

TEST_P(EditRowMenuKeys, RunTheCurrentRowsItemOrClaimNothing)
{
    const EditKeyCase &c = GetParam();
    wiring.open("Mixer", c.row);
    frmAOIet *pane = wiring.pane();
    ASSERT_NE(pane, nullptr);
    platform::FlexGrid &g = pane->grid();
    // Grid names can be padded with blanks, hence the trim. The check makes sure that the key will
    // act on the intended row.
    ASSERT_EQ(g.TextMatrix(g.Row(), aoiedit::col::Name).trimmed(), c.row);
    // Without the row present at the start, finding it gone at the end would prove nothing.
    ASSERT_TRUE(hasParameter(sim, c.row));
    // Opening the tab records requests of its own; they are dropped so that only the key's remain.
    host.calls.clear();
    // showsKey only asks, runKey acts, and both must agree. The question comes first because Del
    // or Ctrl+X removes the row it is asked about.
    EXPECT_EQ(wiring.showsKey(&g, c.key), c.claimed) << c.what;
    EXPECT_EQ(wiring.runKey(&g, c.key), c.claimed) << c.what;
    EXPECT_EQ(host.calls, c.calls) << c.what;
    const auto *properties = qobject_cast<aoi::frmEdtPL *>(host.registry.find("frmEdtPL"));
    EXPECT_EQ(properties != nullptr, c.effect == KeyEffect::PropertiesOpened) << c.what;
    if (properties)
        EXPECT_EQ(properties->memberName(), c.row);
    const bool cut = c.effect == KeyEffect::RowCut;
    // A clipboard with a single entry counts as empty, so a copied row shows as a size above 1.
    // Copy fills the clipboard, delete removes the row, and cut must do both; the two checks
    // together tell the three apart.
    EXPECT_EQ(sim.Types.AOIParsClip.size() > 1, cut || c.effect == KeyEffect::RowCopied) << c.what;
    EXPECT_EQ(!hasParameter(sim, c.row), cut || c.effect == KeyEffect::RowDeleted) << c.what;
}

// The cases cover keys handed to the main window, keys handled in the tab, and keys refused
// because the item is greyed or has no caption here.
INSTANTIATE_TEST_SUITE_P(
    EditTags, EditRowMenuKeys,
    testing::Values(
        EditKeyCase{"Ctrl+E: the Cross Reference pane of the row", "Start", "Ctrl+E", true,
                    {"showAOICrossRef:Mixer,Start"}},
        EditKeyCase{"Ctrl+G: Go To for the row", "Start", "Ctrl+G", true, {"showAOIGoTo:Mixer,Start,tab"}},
        EditKeyCase{"Alt+Enter: the row's properties", "Start", "Alt+Enter", true, {}, KeyEffect::PropertiesOpened},
        EditKeyCase{"Ctrl+C copies the row", "Start", "Ctrl+C", true, {}, KeyEffect::RowCopied},
        EditKeyCase{"Del deletes the row", "Start", "Del", true, {}, KeyEffect::RowDeleted},
        EditKeyCase{"Ctrl+X cuts the row", "Start", "Ctrl+X", true, {}, KeyEffect::RowCut},
        EditKeyCase{"Del is greyed on a built-in row", "EnableIn", "Del", false, {}},
        EditKeyCase{"Ctrl+V is greyed away from the new-row line", "Start", "Ctrl+V", false, {}},
        EditKeyCase{"Ctrl+T shows in no caption here", "Start", "Ctrl+T", false, {}}),
    [](const testing::TestParamInfo<EditKeyCase> &info) { return "Case" + std::to_string(info.index); });

// A committed cell loads an open definition window for the tab's
// instruction, whichever instruction it showed, on its place and tab page.
TEST_F(EditRowMenuKeys, ACommittedCellLoadsTheOpenDefinitionWindowForTheTabsInstruction)
{
    // Opened on Valve on purpose, so that a change to Mixer can only come from the committed cell.
    aoi::frmAOID &definition = aoi::showAOIDefinition(host.registry, sim, &host.window, 2 /* Valve */, {});
    ASSERT_TRUE(platform::ControlStatus(definition.TabStrip2->select(2)));
    definition.move(140, 90);
    // The position is read back rather than assumed, since the window system may adjust the
    // requested one.
    const QPoint place = definition.pos();
    ASSERT_EQ(definition.session().tab(), aoi::DefTab::Parameters);

    wiring.open("Mixer", "Start");
    frmAOIet *pane = wiring.pane();
    ASSERT_NE(pane, nullptr);
    pane->activateWindow();
    platform::FlexGrid &g = pane->grid();
    const int row = g.Row();
    // Grid measures are in twips, 15 to a pixel, so dividing a width by 30 gives half of it in
    // pixels. A column at 1500 and 3000 wide gives 100 + 100, its middle at x = 200; 9 pixels down
    // lands inside the row.
    const QPoint cell{g.ColPos(aoiedit::col::Description) / 15 + g.ColWidth(aoiedit::col::Description) / 30,
                      g.RowPos(row) / 15 + 9};
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, cell);
    QApplication::processEvents();
    QPlainTextEdit *text = nullptr;
    // The pane can hold more than one text editor, so the visible one is taken as the editor the
    // click opened.
    for (QPlainTextEdit *edit : pane->findChildren<QPlainTextEdit *>())
        if (edit->isVisible())
            text = edit;
    ASSERT_NE(text, nullptr);
    QTest::keyClicks(text, QStringLiteral(" now"));
    // Ctrl+Return commits the cell; plain Return in a multi-line editor would normally add a line.
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();

    EXPECT_EQ(definition.session().LoadedAOIName, QStringLiteral("Mixer"));
    EXPECT_EQ(definition.session().tab(), aoi::DefTab::Parameters);
    EXPECT_EQ(definition.pos(), place);
    EXPECT_TRUE(definition.isVisible());
}

TEST_F(EditRowMenuKeys, WhileTheProgramRunsDelAndCtrlXKeepTheRowAndSayWhy)
{
    sim.ScanningIsOn = true;
    // The tab is opened again and the box scripted again for each key, so the second pass does not
    // lean on the first.
    for (const char *key : {"Del", "Ctrl+X"}) {
        wiring.open("Mixer", "Start");
        frmAOIet *pane = wiring.pane();
        ASSERT_NE(pane, nullptr);
        dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Go Offline to change an Add-On Instruction."));
        // The key counts as claimed even though the change is refused; the message is the pane's
        // answer to it.
        EXPECT_TRUE(wiring.runKey(&pane->grid(), key)) << key;
        // Fails if the expected message never came up; the row surviving would not show that by
        // itself.
        dialogs.verifyAllShown();
        EXPECT_TRUE(hasParameter(sim, "Start")) << key;
        EXPECT_EQ(pane->grid().TextMatrix(pane->grid().Row(), aoiedit::col::Name).trimmed(), u"Start") << key;
    }
}

TEST_F(EditRowMenuKeys, OffTheGridOrWithTheViewHiddenNothingIsClaimed)
{
    wiring.open("Mixer", "Start");
    ASSERT_NE(wiring.pane(), nullptr);
    EXPECT_FALSE(wiring.showsKey(&host.selector, "Ctrl+E"));
    // No focused widget at all is a valid question and is answered with false.
    EXPECT_FALSE(wiring.runKey(nullptr, "Ctrl+E"));
    // The pane still exists and its grid is still passed in; being hidden is enough to refuse the
    // key.
    wiring.pane()->hide();
    EXPECT_FALSE(wiring.showsKey(&wiring.pane()->grid(), "Ctrl+E"));
    // The requests made by opening are still in the list, so only the Cross Reference ones are
    // filtered out and must be absent.
    EXPECT_TRUE(host.calls.filter("showAOICrossRef").isEmpty());
}

} // namespace
} // namespace aoitabstest
