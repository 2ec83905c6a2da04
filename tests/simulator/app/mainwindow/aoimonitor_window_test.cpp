// The Add-On Instruction monitor view as the main window opens it: the
// organizer's "Parameters and Local Tags", the data-context selector above
// it, the work area and the search commands that see it, a resize, a
// routine opened after it and the scan's refresh.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "tests/simulator/aoi/monitor/monitorfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/imagecombo.h"
#include "platform/controls/toolbar.h"
#include "platform/forms/wheelhook.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/app/mainwindow/workareawindow.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/state/progfields.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using aoimonitor::col::Name;
using aoimonitor::col::Value;

class AOIMonitorInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace progfield;
        sim.ProjectName = QStringLiteral("Plant");
        sim.ProjectLoaded = true;
        monitorfixture::fillMixer(sim);
        ProgRow p{};
        p[ProgName] = QStringLiteral("MainProgram");
        p[MainRoutine] = QStringLiteral("MainRoutine");
        ProgRow r{};
        r[RoutName] = QStringLiteral("MainRoutine");
        r[RoutType] = QStringLiteral("RLL");
        r[RungCount] = QStringLiteral("2");
        ProgRow rung0{};
        rung0[RungText] = QStringLiteral("Mixer(Mix1,a,1500,C5,Vals);");
        rung0[RungType] = QStringLiteral("N");
        rung0[RungNumber] = QStringLiteral("0");
        ProgRow rung1 = rung0;
        rung1[RungText] = QStringLiteral("Mixer(Mixes[2],a,0,?,Vals);");
        rung1[RungNumber] = QStringLiteral("1");
        sim.ProgData = {p, r, rung0, rung1, ProgRow{}};
        LoadLADS(sim);
        window.enableProjectCommands();
        window.resize(1024, 740);
        window.show();
        QApplication::processEvents();
    }
    void openMonitor()
    {
        OrgRequest request;
        request.cmd = OrgCommand::AOIMonitor;
        request.name = QStringLiteral("Mixer");
        request.row = 1;
        window.organizerHooks().show(request);
        QApplication::processEvents();
    }
    frmAOIfv *pane() { return window.aoiMonitor().pane(); }
    void pick(int entry)
    {
        platform::ImageCombo &selector = window.aoiMonitor().selector();
        ASSERT_TRUE(selector.select(entry).ok());
        emit selector.click();
        QApplication::processEvents();
    }
    int rowOf(const char *name)
    {
        const platform::FlexGrid &g = pane()->grid();
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, Name).trimmed() == QLatin1String(name))
                return r;
        return 0;
    }
    void shoot(const char *file)
    {
        const QString path = QDir::current().filePath(QString::fromLatin1(file));
        EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
    }

    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
};

TEST_F(AOIMonitorInWindow, OrganizerOpensTheViewOverTheLadder)
{
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::AOIMonitor));
    openMonitor();
    ASSERT_NE(pane(), nullptr);
    EXPECT_TRUE(pane()->isVisible());
    EXPECT_EQ(window.workArea().view(), WorkView::AOIPane);
    EXPECT_FALSE(window.monitorShown());
    EXPECT_FALSE(window.editTagsShown());
    // The pane starts 190 pixels below the client area's top (the toolbar
    // band of 28 counted in) and reaches the status bar.
    EXPECT_EQ(pane()->y(), 190 - 28);
    const SearchViews views = window.search().views();
    EXPECT_TRUE(views.aoiFvOpen);
    EXPECT_TRUE(views.aoiVisible);
    // The selector: the definition first and selected, then each call.
    platform::ImageCombo &selector = window.aoiMonitor().selector();
    EXPECT_TRUE(selector.isVisible());
    ASSERT_EQ(selector.count(), 3);
    EXPECT_EQ(selector.text(), QStringLiteral("Mixer <definition>"));
    EXPECT_EQ(pane()->grid().TextMatrix(0, Value), QStringLiteral("Default"));
    shoot("mainwindow-aoimonitor-definition.png");
}

// The scope drop-down over Monitor Tags: an instruction picked opens its
// monitor view and names it in the scope box, the tag scope staying; over
// Edit Tags it opens the definition's tag view.
TEST_F(AOIMonitorInWindow, TheScopeDropDownOpensTheInstructionsParameterViews)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    sim.ProgTagsVisible = kControllerScope;
    const auto pickInstruction = [this] {
        window.picScopeClick();
        QApplication::processEvents();
        ScopeDropDown *sdlg = window.scopeDropDown();
        ASSERT_NE(sdlg, nullptr);
        QTreeWidget &tree = sdlg->scopeTree();
        const QList<QTreeWidgetItem *> aois = tree.findItems(QStringLiteral("Mixer"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(aois.size(), 1);
        ASSERT_EQ(aois[0]->parent()->text(0), u"Add-On Instructions");
        sdlg->TreeView1_MouseUp(Qt::LeftButton, tree.visualItemRect(aois[0]).center());
        QApplication::processEvents();
        EXPECT_EQ(window.scopeDropDown(), nullptr);
    };
    window.organizerHooks().monitorClick();
    QApplication::processEvents();
    ASSERT_TRUE(window.FVVisible);
    pickInstruction();
    EXPECT_TRUE(window.aoiMonitor().isShown());
    EXPECT_EQ(window.txtScope().text(), u"Mixer");
    EXPECT_EQ(sim.ProgTagsVisible, kControllerScope);

    window.organizerHooks().editTagsClick();
    QApplication::processEvents();
    ASSERT_TRUE(window.ETVisible);
    pickInstruction();
    EXPECT_TRUE(window.aoiEdit().isShown());
    EXPECT_FALSE(window.aoiMonitor().isOpen());
    EXPECT_EQ(window.txtScope().text(), u"Mixer");
}

TEST_F(AOIMonitorInWindow, SelectorSwitchesTheContext)
{
    openMonitor();
    ASSERT_NE(pane(), nullptr);
    pick(2);
    EXPECT_EQ(pane()->grid().TextMatrix(0, Value), QStringLiteral("Value"));
    EXPECT_EQ(pane()->grid().TextMatrix(rowOf("Acc"), Value), QStringLiteral("42"));
    shoot("mainwindow-aoimonitor-mix1.png");
    pick(3);
    EXPECT_EQ(pane()->grid().TextMatrix(rowOf("Acc"), Value), QStringLiteral("-3"));
    EXPECT_EQ(window.aoiMonitor().session().context.instanceTag, QStringLiteral("Mixes[2]"));
    shoot("mainwindow-aoimonitor-mixes2.png");
    pick(1);
    EXPECT_EQ(pane()->grid().TextMatrix(0, Value), QStringLiteral("Default"));
}

TEST_F(AOIMonitorInWindow, ResizeMovesThePaneAndKeepsItsRows)
{
    openMonitor();
    ASSERT_NE(pane(), nullptr);
    const int width = pane()->width();
    pane()->grid().setTextMatrix(1, Value, QStringLiteral("kept"));
    window.resize(900, 700);
    QApplication::processEvents();
    ASSERT_NE(pane(), nullptr);
    EXPECT_EQ(pane()->width(), width - 124);
    EXPECT_EQ(pane()->grid().TextMatrix(1, Value), QStringLiteral("kept"));
}

// The toolbar's Find All over the instruction's view searches the tags, as
// over Monitor Tags; over the ladder it searches the routines.
TEST_F(AOIMonitorInWindow, FindAllOverTheViewSearchesTheTags)
{
    platform::Toolbar &toolbar = window.mainToolbar();
    QComboBox &box = window.search().searchBox();
    const auto findAll = [&] {
        box.setFocus();
        box.lineEdit()->selectAll();
        QTest::keyClicks(box.lineEdit(), QStringLiteral("Mix"));
        const QRect r = toolbar.buttonRect(toolbar.indexOf(QStringLiteral("FindAll")));
        QTest::mouseClick(&toolbar, Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
        const std::optional<QStringList> lines = window.search().resultLines();
        return lines && !lines->isEmpty() ? lines->back() : QString();
    };
    const struct {
        bool overView;
        const char *lastLineEnds;
    } cases[] = {{true, "tag(s) searched."}, {false, "routine(s) searched."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.overView);
        if (c.overView) {
            openMonitor();
            ASSERT_NE(pane(), nullptr);
        } else {
            window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
            QApplication::processEvents();
            ASSERT_EQ(pane(), nullptr);
        }
        const QString last = findAll();
        EXPECT_TRUE(last.endsWith(QLatin1String(c.lastLineEnds))) << last.toStdString();
    }
}

TEST_F(AOIMonitorInWindow, OpeningARoutineClosesTheView)
{
    openMonitor();
    ASSERT_NE(pane(), nullptr);
    pick(2);
    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    QApplication::processEvents();
    EXPECT_EQ(pane(), nullptr);
    EXPECT_FALSE(window.aoiMonitor().selector().isVisible());
    // No instance stays selected behind the hidden selector: the routine
    // is drawn as a routine, not as a call's values.
    EXPECT_LE(sim.Routines.DataContext.entries.size(), 1U);
    EXPECT_EQ(sim.Routines.DataContext.selected, 0);
    const SearchViews views = window.search().views();
    EXPECT_FALSE(views.aoiFvOpen);
    EXPECT_FALSE(views.aoiVisible);
}

TEST_F(AOIMonitorInWindow, TheViewOwnsTheEditMenuWhilePressedAndGivesItBackToTheLadder)
{
    openMonitor();
    ASSERT_NE(pane(), nullptr);
    platform::FlexGrid &g = pane()->grid();
    const QPoint header(5, g.RowPos(rowOf("Speed")) / 15 + 9);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, header);
    QApplication::processEvents();
    EXPECT_EQ(window.workArea().editMenu().current(), EditSet::AOIMonitor);
    EXPECT_TRUE(window.workArea().editMenu().fixedEnabled(kEditCopy));
    EXPECT_TRUE(window.workArea().editMenu().fixedEnabled(kEditCut)) << "a row header was pressed";
    // The ladder below takes the focus: its own set is back, so its Cut
    // and Delete reach the ladder again.
    window.ladderView().setFocus();
    QApplication::processEvents();
    EXPECT_EQ(window.workArea().editMenu().current(), window.workArea().face().editSet);
    EXPECT_NE(window.workArea().editMenu().current(), EditSet::AOIMonitor);
}

// The main window's Edit menu over the view, as the student opens it after
// a click on a cell: Copy and Insert for the cell, the expand and select
// items; Escape on the grid is swallowed and the view with its selector
// stays. Cut, clicked after a row header press, leaves the ladder behind as
// it was.
TEST_F(AOIMonitorInWindow, TheEditMenuFollowsThePressAndEscapeKeepsTheView)
{
    openMonitor();
    ASSERT_NE(pane(), nullptr);
    platform::FlexGrid &g = pane()->grid();
    const int speed = rowOf("Speed");
    const auto itemNamed = [this](const QString &prefix) -> QAction * {
        for (QAction *action : window.editMenu().actions())
            if (action->text().startsWith(prefix))
                return action;
        return nullptr;
    };
    const QPoint cell(platform::FlexGrid::toPixels(g.ColPos(aoimonitor::col::Usage)) + 10,
                      platform::FlexGrid::toPixels(g.RowPos(speed)) + 9);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell);
    QApplication::processEvents();
    const struct {
        const char *item;
        bool enabled;
    } cells[] = {{"Cu&t", false},        {"&Copy", true},          {"&Delete", false}, {"&Insert", true},
                 {"&Expand All", true}, {"Collapse &All", true}, {"&Select All", true}};
    for (const auto &c : cells) {
        SCOPED_TRACE(c.item);
        QAction *action = itemNamed(QString::fromLatin1(c.item));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isEnabled(), c.enabled);
    }

    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_NE(pane(), nullptr) << "Escape closed the view";
    EXPECT_TRUE(pane()->isVisible());
    EXPECT_EQ(window.workArea().view(), WorkView::AOIPane);
    EXPECT_TRUE(window.aoiMonitor().selector().isVisible());

    const QString rungs = sim.ProgData[2][progfield::RungText] + sim.ProgData[3][progfield::RungText];
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(5, platform::FlexGrid::toPixels(g.RowPos(speed)) + 9));
    QApplication::processEvents();
    QAction *cut = itemNamed(QStringLiteral("Cu&t"));
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->isEnabled());
    cut->trigger();
    QApplication::processEvents();
    EXPECT_EQ(sim.ProgData[2][progfield::RungText] + sim.ProgData[3][progfield::RungText], rungs);
    ASSERT_NE(pane(), nullptr);
}

// The arrow keys move the view's current cell, as in any grid of the tag
// views; the ladder the view lies over takes none of them.
TEST_F(AOIMonitorInWindow, ArrowKeysMoveTheCurrentCellOfTheGrid)
{
    openMonitor();
    ASSERT_NE(pane(), nullptr);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    platform::FlexGrid &g = pane()->grid();
    const int speed = rowOf("Speed");
    ASSERT_GT(speed, 1);
    ASSERT_LT(speed, g.Rows() - 1);
    const int usage = aoimonitor::col::Usage;
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                      QPoint(platform::FlexGrid::toPixels(g.ColPos(usage)) + 10,
                             platform::FlexGrid::toPixels(g.RowPos(speed)) + 9));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &g);
    ASSERT_EQ(g.Row(), speed);
    ASSERT_EQ(g.Col(), usage);
    const int rungSel = sim.Routines.RungSel;
    const int instrSel = sim.Routines.InstrSel;

    const struct {
        Qt::Key key;
        int row, col;
    } steps[] = {{Qt::Key_Down, speed + 1, usage},  {Qt::Key_Up, speed, usage},         {Qt::Key_Up, speed - 1, usage},
                 {Qt::Key_Right, speed - 1, Value}, {Qt::Key_Left, speed - 1, usage}};
    for (const auto &step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        QTest::keyClick(QApplication::focusWidget(), step.key);
        QApplication::processEvents();
        EXPECT_EQ(g.Row(), step.row);
        EXPECT_EQ(g.Col(), step.col);
    }
    EXPECT_EQ(sim.Routines.RungSel, rungSel) << "the ladder's selection moved";
    EXPECT_EQ(sim.Routines.InstrSel, instrSel);
}

// The scripted answers, with the box taking the activation from the main
// window while it is up, as a real box does.
class ActivatingDialogs : public testsupport::ScriptedDialogs {
public:
    platform::MsgAnswer messageBox(const platform::MessageBoxRequest &request) override
    {
        QWidget box;
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        const platform::MsgAnswer answer = ScriptedDialogs::messageBox(request);
        box.hide();
        return answer;
    }
};

// A refused value keeps its editor open, and the editor keeps the keys when
// the main window becomes active again after the box: the student mends the
// value at once, and Escape, which leaves the value editor as it is, never
// reaches the ladder that lies below the view.
TEST_F(AOIMonitorInWindow, TheKeptEditorKeepsTheKeysWhenTheWindowComesBack)
{
    openMonitor();
    ASSERT_NE(pane(), nullptr);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const int speed = rowOf("Speed");
    ASSERT_TRUE(pane()->openCellEditor(speed, Value));
    QLineEdit &editor = pane()->valueEditor();
    ASSERT_EQ(QApplication::focusWidget(), &editor);

    ActivatingDialogs boxes;
    boxes.expectBox(platform::kAppTitle,
                    QStringLiteral("Failed to set parameter Speed default value. Signed value overflow."));
    editor.setText(QStringLiteral("99999999999"));
    emit editor.textEdited(editor.text());
    QTest::keyClick(&editor, Qt::Key_Return);
    ASSERT_TRUE(editor.isVisible()) << "the refused value keeps its editor";
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &editor) << "the ladder below the view took the keys";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_NE(pane(), nullptr) << "Escape closed the view";
    EXPECT_TRUE(pane()->isVisible());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.text(), QStringLiteral("99999999999"));
    EXPECT_EQ(QApplication::focusWidget(), &editor);
    EXPECT_EQ(window.workArea().view(), WorkView::AOIPane);
    editor.selectAll();
    QTest::keyClicks(&editor, QStringLiteral("25"));
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_FALSE(editor.isVisible());
    for (const auto &p : sim.Types.AOIPars)
        if (p[parfield::Name] == u"Speed")
            EXPECT_EQ(p[parfield::Value], QStringLiteral("25"));
}

TEST_F(AOIMonitorInWindow, ADefaultStoredByTheDefinitionEditorShowsInTheView)
{
    openMonitor();
    ASSERT_NE(pane(), nullptr);
    aoi::AOIValueViews &views = window.aoiMonitor().valueViews();
    EXPECT_TRUE(views.monitorVisible());
    QString tag = QStringLiteral("Acc");
    ASSERT_TRUE(aoi::SetTheVal(sim.Types, 1, tag, QStringLiteral("77"), &views));
    EXPECT_EQ(pane()->grid().TextMatrix(rowOf("Acc"), Value), QStringLiteral("77"));
    // An instance on view shows its own values, not the definition's.
    pick(2);
    tag = QStringLiteral("Acc");
    ASSERT_TRUE(aoi::SetTheVal(sim.Types, 1, tag, QStringLiteral("5"), &views));
    EXPECT_EQ(pane()->grid().TextMatrix(rowOf("Acc"), Value), QStringLiteral("42"));
}

TEST_F(AOIMonitorInWindow, WheelOverTheViewScrollsItsGridNotTheLadder)
{
    for (int i = 0; i < 40; ++i)
        sim.Types.AOITags.insert(sim.Types.AOITags.end() - 1,
                                 monitorfixture::tag(QStringLiteral("Mixer"), QStringLiteral("Z%1").arg(i, 2, 10, QChar(u'0')),
                                                     QStringLiteral("BOOL"), QStringLiteral("0")));
    window.runStep(StartStep::HookWheel);
    openMonitor();
    ASSERT_NE(pane(), nullptr);
    platform::FlexGrid &grid = pane()->grid();
    QWidget *viewport = grid.viewport();
    const QPoint at(40, 60);
    QWheelEvent turn(at, viewport->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &turn);
    EXPECT_GT(grid.TopRow(), 1);
    (void)platform::unhookMouseWheel(window);
    (void)platform::setWheelHandler({});
}

TEST_F(AOIMonitorInWindow, ScanPassRefreshesTheInstanceShown)
{
    InstructionTable instructions = makeInstructionTable();
    ScanDriver driver(sim, instructions);
    int before = 0;
    driver.afterSegment = [&before] { ++before; };
    connectAOIMonitorToScan(window.aoiMonitor(), driver);
    // No view: the pass runs what was there before.
    driver.afterSegment();
    EXPECT_EQ(before, 1);
    openMonitor();
    pick(2);
    ASSERT_NE(pane(), nullptr);
    // Mix1.Acc is nowhere in the tag memory: the value access reads "0".
    EXPECT_EQ(pane()->grid().TextMatrix(rowOf("Acc"), Value), QStringLiteral("42"));
    driver.afterSegment();
    EXPECT_EQ(pane()->grid().TextMatrix(rowOf("Acc"), Value), QStringLiteral("0"));
    EXPECT_EQ(before, 2);
}

// Going Online shows the running program's main routine in the ladder's
// tab; the instruction's view on top keeps its selector on the instance,
// and the scan goes on refreshing its values.
TEST_F(AOIMonitorInWindow, GoingOnlineKeepsTheShownInstanceLive)
{
    InstructionTable instructions = makeInstructionTable();
    ScanDriver driver(sim, instructions);
    connectAOIMonitorToScan(window.aoiMonitor(), driver);
    openMonitor();
    pick(2);
    ASSERT_NE(pane(), nullptr);
    ASSERT_EQ(pane()->grid().TextMatrix(rowOf("Acc"), Value), QStringLiteral("42"));

    window.ShowRunRoutine();
    QApplication::processEvents();
    ASSERT_TRUE(window.aoiMonitor().isShown());
    EXPECT_TRUE(window.aoiMonitor().selector().isVisible());
    EXPECT_TRUE(window.aoiMonitor().selectorPicture().isVisible());
    EXPECT_EQ(sim.Routines.DataContext.selected, 2);
    driver.afterSegment();
    EXPECT_EQ(pane()->grid().TextMatrix(rowOf("Acc"), Value), QStringLiteral("0")) << "the pass refreshed the view";

    // Over the ladder alone the selector goes, as before.
    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    window.ShowRunRoutine();
    EXPECT_FALSE(window.aoiMonitor().selector().isVisible());
}

} // namespace
} // namespace varnholt
