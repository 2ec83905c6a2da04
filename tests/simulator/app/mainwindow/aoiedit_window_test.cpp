// The Add-On Instruction Edit Tags tab as the main window shows it: the
// monitor view's tab strip opens it in the monitor view's place with the
// instruction and the row, its own tab strip goes back, the Edit menu is
// the tag views' set after either, and a resize keeps its rows.

#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/app/program/features.h"

#include "tests/simulator/aoi/monitor/monitorfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/imagecombo.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/aoi/members/memberentry.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoieteditors.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"
#include "simulator/aoi/defgridcolumns.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"
#include "simulator/editing/windows/crossrefwindow/frmcross.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/state/progfields.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

class AOIEditInWindow : public ::testing::Test {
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
        r[RungCount] = QStringLiteral("1");
        ProgRow rung0{};
        rung0[RungText] = QStringLiteral("Mixer(Mix1,a,1500,C5,Vals);");
        rung0[RungType] = QStringLiteral("N");
        rung0[RungNumber] = QStringLiteral("0");
        sim.ProgData = {p, r, rung0, ProgRow{}};
        LoadLADS(sim);
        window.enableProjectCommands();
        window.resize(1024, 740);
        window.show();
        QApplication::processEvents();
        OrgRequest request;
        request.cmd = OrgCommand::AOIMonitor;
        request.name = QStringLiteral("Mixer");
        request.row = 1;
        window.organizerHooks().show(request);
        QApplication::processEvents();
    }
    frmAOIfv *monitor() { return window.aoiMonitor().pane(); }
    frmAOIet *edit() { return window.aoiEdit().pane(); }
    static int rowOf(const platform::FlexGrid &g, const char *name)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1).trimmed() == QLatin1String(name))
                return r;
        return 0;
    }
    void expectTagViewsEditMenu()
    {
        const EditMenuModel &menu = window.workArea().editMenu();
        EXPECT_EQ(menu.current(), EditSet::Tags);
        ASSERT_NE(menu.item(kEditToggleBit), nullptr);
        EXPECT_FALSE(menu.item(kEditToggleBit)->enabled);
        for (int forced : {13, 15, 17})
            EXPECT_TRUE(menu.item(forced)->enabled) << forced;
    }
    // The main window's Edit menu opened with a click on the bar, and the
    // item whose caption begins with prefix clicked in it.
    bool clickEditItem(const char *prefix)
    {
        QMenuBar &bar = *window.menuBar();
        QAction *editMenu = nullptr;
        for (QAction *a : bar.actions())
            if (a->text() == u"&Edit")
                editMenu = a;
        if (!editMenu)
            return false;
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(editMenu).center());
        QApplication::processEvents();
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup)
            return false;
        for (QAction *a : popup->actions())
            if (a->text().startsWith(QLatin1String(prefix)) && a->isEnabled()) {
                QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(a).center());
                QApplication::processEvents();
                return true;
            }
        popup->close();
        return false;
    }
    void pressRowHeader(platform::FlexGrid &grid, int row)
    {
        const QPoint header(platform::FlexGrid::toPixels(grid.ColPos(0)) + 4,
                            platform::FlexGrid::toPixels(grid.RowPos(row)) + 6);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, header);
        QApplication::processEvents();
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

TEST_F(AOIEditInWindow, TabsReplaceEachOtherOnTheSameInstructionAndRow)
{
    ASSERT_NE(monitor(), nullptr);
    platform::FlexGrid &fv = monitor()->grid();
    (void)monitor()->toggleRow(rowOf(fv, "Cnt"));
    fv.setRow(rowOf(fv, "Cnt.ACC"));
    ASSERT_TRUE(monitor()->tabs().select(QStringLiteral("Edit")).ok());
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    EXPECT_TRUE(edit()->isVisible());
    EXPECT_FALSE(window.aoiMonitor().isOpen());
    EXPECT_EQ(window.aoiEdit().session().NameComingIn, u"Mixer");
    EXPECT_EQ(window.aoiEdit().session().ClickedOnTag, u"Cnt.ACC");
    // A member row is not among the closed rows of a fresh fill: row 1.
    EXPECT_EQ(edit()->grid().Row(), 1);
    EXPECT_EQ(edit()->tabs().selectedIndex(), 2);
    EXPECT_EQ(edit()->geometry().y(), 190 - 28);
    // The selector stays above the pane, greyed.
    EXPECT_TRUE(window.aoiMonitor().selector().isVisible());
    EXPECT_FALSE(window.aoiMonitor().selector().isEnabled());
    expectTagViewsEditMenu();
    const SearchViews views = window.search().views();
    EXPECT_TRUE(views.aoiEtOpen);
    EXPECT_TRUE(views.aoiVisible);
    EXPECT_FALSE(views.aoiFvOpen);
    EXPECT_EQ(window.search().clickedTags().aoiEt, u"Cnt.ACC");
    shoot("mainwindow-aoiedit.png");

    platform::FlexGrid &et = edit()->grid();
    et.setRow(rowOf(et, "Speed"));
    ASSERT_TRUE(edit()->tabs().select(QStringLiteral("Monitor")).ok());
    QApplication::processEvents();
    ASSERT_NE(monitor(), nullptr);
    EXPECT_FALSE(window.aoiEdit().isOpen());
    EXPECT_EQ(monitor()->grid().TextMatrix(monitor()->grid().Row(), 1).trimmed(), u"Speed");
    EXPECT_TRUE(window.aoiMonitor().selector().isEnabled());
    expectTagViewsEditMenu();
}

// The I/O map the student has up stays in front when the instruction's
// Monitor Tags tab hands over to its Edit Tags tab (a press on the tab).
TEST_F(AOIEditInWindow, TheIOMapStaysInFrontWhenTheEditTabTakesOver)
{
    ASSERT_NE(monitor(), nullptr);
    QLabel &map = window.mainMenus().picIOMap();
    map.setGeometry(QRect(QPoint(296, 200), QSize(300, 200)));
    map.show();
    map.raise();
    platform::TabStrip &strip = monitor()->tabs();
    const int editTab = strip.indexOf(QStringLiteral("Edit"));
    ASSERT_GT(editTab, 0);
    QPoint at;
    for (int x = 1; x < strip.width() && at.isNull(); ++x)
        if (strip.tabAt(QPoint(x, strip.height() / 2)) == editTab)
            at = QPoint(x + 4, strip.height() / 2);
    ASSERT_FALSE(at.isNull());
    QWidget *target = strip.childAt(at);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&strip, at));
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    ASSERT_TRUE(edit()->isVisible());
    ASSERT_TRUE(edit()->geometry().intersects(map.geometry()));
    QWidget *parent = map.parentWidget();
    EXPECT_EQ(parent->childAt(map.geometry().center()), &map) << "the map is in front of the Edit Tags pane";
}

// The keys the tabs' row menus show beside their entries, pressed on either
// tab's grid, run the entry for the current row: Ctrl+E (which the Search
// menu's shortcut took before, asking the organizer's node) the Cross
// Reference pane of the row, Alt+Enter the row's properties.
TEST_F(AOIEditInWindow, TheRowMenusKeysActOnTheCurrentRowInBothTabs)
{
    const auto openTab = [this](bool editTab) -> platform::FlexGrid * {
        OrgRequest request;
        request.cmd = OrgCommand::AOIMonitor;
        request.name = QStringLiteral("Mixer");
        request.row = 1;
        window.organizerHooks().show(request);
        QApplication::processEvents();
        if (!monitor())
            return nullptr;
        if (editTab) {
            if (!monitor()->tabs().select(QStringLiteral("Edit")).ok())
                return nullptr;
            QApplication::processEvents();
        }
        platform::FlexGrid *grid = editTab ? (edit() ? &edit()->grid() : nullptr) : &monitor()->grid();
        if (!grid)
            return nullptr;
        grid->setRow(rowOf(*grid, "Start"));
        grid->setCol(1);
        grid->setFocus();
        return grid;
    };
    for (const bool editTab : {false, true}) {
        SCOPED_TRACE(editTab ? "Edit Tags" : "Monitor Tags");
        platform::FlexGrid *grid = openTab(editTab);
        ASSERT_NE(grid, nullptr);
        QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_NE(window.crossRef().pane(), nullptr) << "Ctrl+E";
        EXPECT_EQ(window.crossRef().pane()->request().name, u"Start");
        EXPECT_EQ(window.crossRef().pane()->request().scope, u"Mixer");
        window.crossRef().closeCrossRef();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        grid = openTab(editTab);
        ASSERT_NE(grid, nullptr);
        QTest::keyClick(grid, Qt::Key_Return, Qt::AltModifier);
        QApplication::processEvents();
        auto *properties = qobject_cast<aoi::frmEdtPL *>(window.forms().find(QStringLiteral("frmEdtPL")));
        ASSERT_NE(properties, nullptr) << "Alt+Enter";
        EXPECT_TRUE(properties->isVisible());
        EXPECT_EQ(properties->memberName(), u"Start");
        (void)window.forms().unload(QStringLiteral("frmEdtPL"));
        window.forms().deleteUnloaded();
    }
}

// The Edit menu opened over a selected row and closed with Escape leaves the
// menu bar holding the keys; the next Escape is the bar's, which gives the
// grid its keys back. The view stays, as after an Escape on the grid.
TEST_F(AOIEditInWindow, EscapeAfterTheEditMenuClosedKeepsTheView)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_NE(monitor(), nullptr);
    ASSERT_TRUE(monitor()->tabs().select(QStringLiteral("Edit")).ok());
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    platform::FlexGrid &grid = edit()->grid();
    const int start = rowOf(grid, "Start");
    ASSERT_GT(start, 0);
    pressRowHeader(grid, start); // selects the row
    ASSERT_TRUE(grid.hasFocus());

    QMenuBar &bar = *window.menuBar();
    QAction *editMenu = nullptr;
    for (QAction *a : bar.actions())
        if (a->text() == u"&Edit")
            editMenu = a;
    ASSERT_NE(editMenu, nullptr);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(editMenu).center());
    QApplication::processEvents();
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QWidget *keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    QTest::keyClick(keys, Qt::Key_Escape);
    QApplication::processEvents();

    ASSERT_NE(edit(), nullptr);
    EXPECT_TRUE(edit()->isVisible());
    EXPECT_TRUE(window.aoiEdit().isOpen());
    EXPECT_TRUE(edit()->grid().hasFocus());
    EXPECT_EQ(edit()->grid().Row(), start);

    // An Escape on the grid itself keeps the view as well.
    QTest::keyClick(&edit()->grid(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    EXPECT_TRUE(edit()->isVisible());
}

// A delete and a paste in the tab change the instruction's entries: the open
// definition window lists them as stored and its caption says the
// definition changed.
TEST_F(AOIEditInWindow, DeleteAndPasteShowInTheOpenDefinitionWindow)
{
    registerFeatures(window); // the definition window is a feature the program registers
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_NE(monitor(), nullptr);
    ASSERT_TRUE(monitor()->tabs().select(QStringLiteral("Edit")).ok());
    QApplication::processEvents();
    OrgRequest request;
    request.cmd = OrgCommand::OpenAOIDefinition;
    request.name = QStringLiteral("Mixer");
    request.row = 1;
    window.organizerHooks().show(request);
    QApplication::processEvents();
    const auto definition = [this] { return qobject_cast<aoi::frmAOID *>(window.forms().find("frmAOID")); };
    ASSERT_NE(definition(), nullptr);
    ASSERT_TRUE(definition()->isVisible());
    const auto lists = [&definition](const char *name) {
        const platform::FlexGrid &g = *definition()->MSFlexGrid1;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, aoi::parcol::Name).trimmed() == QLatin1String(name))
                return true;
        return false;
    };
    ASSERT_TRUE(lists("Start"));
    const QString caption = definition()->windowTitle();
    ASSERT_FALSE(caption.endsWith(u'*'));

    // The student goes back to the main window's tab.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_NE(edit(), nullptr);
    platform::FlexGrid &grid = edit()->grid();
    grid.setFocus();
    QApplication::processEvents();
    pressRowHeader(grid, rowOf(grid, "Start"));
    ASSERT_TRUE(clickEditItem("&Copy"));
    ASSERT_EQ(sim.Types.AOIParsClip.size(), 2u);
    pressRowHeader(grid, rowOf(grid, "Start"));
    ASSERT_TRUE(clickEditItem("&Delete"));
    ASSERT_EQ(rowOf(edit()->grid(), "Start"), 0);
    ASSERT_NE(definition(), nullptr);
    EXPECT_FALSE(lists("Start"));
    EXPECT_EQ(definition()->windowTitle(), caption + u'*');

    // The mark of the delete taken off, to see the paste's own; the student
    // goes back to the main window again.
    definition()->setWindowTitle(caption);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit()->grid().setFocus();
    QApplication::processEvents();
    pressRowHeader(edit()->grid(), edit()->grid().Rows() - 1);
    ASSERT_EQ(edit()->grid().Row(), edit()->grid().Rows() - 1);
    ASSERT_TRUE(clickEditItem("&Paste"));
    ASSERT_GT(rowOf(edit()->grid(), "Start"), 0);
    ASSERT_NE(definition(), nullptr);
    EXPECT_TRUE(lists("Start"));
    EXPECT_EQ(definition()->windowTitle(), caption + u'*');
}

TEST_F(AOIEditInWindow, ResizeKeepsTheOpenRows)
{
    ASSERT_TRUE(monitor()->tabs().select(QStringLiteral("Edit")).ok());
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    platform::FlexGrid &et = edit()->grid();
    (void)edit()->toggleRow(rowOf(et, "Speed"));
    const int rows = et.Rows();
    frmAOIet *before = edit();
    window.resize(1200, 700);
    QApplication::processEvents();
    EXPECT_EQ(edit(), before);
    EXPECT_EQ(edit()->grid().Rows(), rows);
    EXPECT_GT(edit()->width(), 900);
}

TEST_F(AOIEditInWindow, RenameInTheGridTakesTheOpenPropertiesDialogAlong)
{
    ASSERT_TRUE(monitor()->tabs().select(QStringLiteral("Edit")).ok());
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    aoi::frmEdtPL &dialog = openMemberProperties(window.forms(), sim, &window,
                                                 {QStringLiteral("Mixer"), QStringLiteral("Speed")}, {});
    QApplication::processEvents();
    ASSERT_EQ(dialog.memberName(), u"Speed");

    platform::FlexGrid &et = edit()->grid();
    const int speed = rowOf(et, "Speed");
    const QPoint p{et.ColPos(1) / 15 + 60, et.RowPos(speed) / 15 + 9};
    edit()->activateWindow();
    QTest::mousePress(et.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(et.viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    auto *name = qobject_cast<QLineEdit *>(edit()->editorWidgets().widget(aoi::EditorKind::Name));
    ASSERT_TRUE(name && name->isVisible());
    QTest::keyClicks(name, QStringLiteral("Rate"));
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();

    const aoi::MemberFill rate = aoi::FillFromTables(sim.Types, QStringLiteral("Mixer"), QStringLiteral("Rate"));
    ASSERT_TRUE(rate.found);
    EXPECT_EQ(rate.style, u"Hex") << "only the name changed";
    EXPECT_EQ(rate.description, u"Speed set point");
    auto *shown = qobject_cast<aoi::frmEdtPL *>(window.forms().find(QStringLiteral("frmEdtPL")));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->memberName(), u"Rate");
    EXPECT_EQ(shown->txtName->text(), u"Rate");
    EXPECT_GT(rowOf(edit()->grid(), "Rate"), 0);
}

TEST_F(AOIEditInWindow, FindInTagsShowsItsHitsInTheOpenInstructionViewAndAClickHidesTheOverlay)
{
    // The monitor view loaded: its grid is searched.
    ASSERT_NE(monitor(), nullptr);
    window.search().FindNextTag(QStringLiteral("start"), Direction::Down);
    QLineEdit &fvOverlay = monitor()->findOverlay();
    ASSERT_TRUE(fvOverlay.isVisibleTo(monitor()));
    EXPECT_EQ(fvOverlay.text(), "Start");
    EXPECT_EQ(fvOverlay.selectedText(), "Start");
    EXPECT_EQ(monitor()->grid().Row(), rowOf(monitor()->grid(), "Start"));
    // The overlay stays within the found row: the next row's name shows.
    const auto expectWithinTheCell = [](const QLineEdit &box, const platform::FlexGrid &grid) {
        const int top = grid.y() + platform::FlexGrid::toPixels(grid.CellTop());
        const int bottom = top + platform::FlexGrid::toPixels(grid.CellHeight());
        EXPECT_GE(box.geometry().top(), top);
        EXPECT_LE(box.geometry().bottom(), bottom - 1) << "the overlay covers the next row";
    };
    expectWithinTheCell(fvOverlay, monitor()->grid());
    QTest::mouseClick(&fvOverlay, Qt::LeftButton, {}, QPoint(4, fvOverlay.height() / 2));
    EXPECT_FALSE(fvOverlay.isVisibleTo(monitor()));

    // The Edit Tags tab loaded instead: its grid is searched, its Name,
    // Data Type and Description columns.
    window.aoiEdit().open(QStringLiteral("Mixer"));
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    platform::FlexGrid &g = edit()->grid();
    sim.Search.Tag.descr = true;
    window.search().FindNextTag(QStringLiteral("set point"), Direction::Down);
    ASSERT_NE(edit(), nullptr);
    QLineEdit &overlay = edit()->findOverlay();
    ASSERT_TRUE(overlay.isVisibleTo(edit()));
    EXPECT_EQ(g.Row(), rowOf(g, "Speed"));
    EXPECT_EQ(g.Col(), aoiedit::col::Description);
    EXPECT_EQ(overlay.selectedText(), "set point");
    expectWithinTheCell(overlay, g);
    shoot("mainwindow-aoiedit-find-overlay.png");
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, QPoint(4, overlay.height() / 2));
    EXPECT_FALSE(overlay.isVisibleTo(edit()));
    EXPECT_EQ(g.Row(), rowOf(g, "Speed"));
}

// A find on the Edit Tags tab leaves one selection on show, the found text:
// the name editor the student clicked open on another row keeps its text
// without the selection it had.
TEST_F(AOIEditInWindow, AfterAFindOnlyTheFoundTextIsSelected)
{
    window.aoiEdit().open(QStringLiteral("Mixer"));
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    platform::FlexGrid &g = edit()->grid();
    const int start = rowOf(g, "Start");
    ASSERT_GT(start, 0);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                      QPoint(platform::FlexGrid::toPixels(g.ColPos(1)) + 40, platform::FlexGrid::toPixels(g.RowPos(start)) + 9));
    QApplication::processEvents();
    auto *name = edit()->findChild<QLineEdit *>(QStringLiteral("txtGetName"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->isVisible()) << "a click on the Name cell opens its editor";
    ASSERT_TRUE(name->hasSelectedText()) << "the editor opens with its text selected";

    // Find in Tags searches upwards from the row of the open editor (the
    // grid lists the members by name: Speed stands above Start).
    ASSERT_LT(rowOf(g, "Speed"), start);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    FindReplaceDialog *d = window.search().loadedDialog(FindDialogKind::FindTag);
    ASSERT_TRUE(d && d->isVisible());
    d->cmbFind->setEditText(QString());
    QTest::keyClicks(d->cmbFind, QStringLiteral("speed"));
    QTest::mouseClick(d->optUp, Qt::LeftButton);
    QTest::mouseClick(d->cmdFindN, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);

    QLineEdit &overlay = edit()->findOverlay();
    ASSERT_TRUE(overlay.isVisibleTo(edit()));
    EXPECT_EQ(g.Row(), rowOf(g, "Speed"));
    EXPECT_EQ(overlay.selectedText(), "Speed");
    EXPECT_FALSE(name->hasSelectedText()) << "the Name editor on Start still shows a selection";
    EXPECT_EQ(name->text().trimmed(), "Start");
    d->close();
    QApplication::processEvents();
}

// Ctrl+F over either tab of the instruction's view opens Find in Tags with
// the Name of the row the student clicked, trimmed of its tree indent.
TEST_F(AOIEditInWindow, FindOpensWithTheClickedRowOfTheInstructionView)
{
    window.search().searchBox().setEditText(QString());
    for (const bool editTab : {false, true}) {
        SCOPED_TRACE(editTab ? "Edit Tags tab" : "Monitor Tags tab");
        if (editTab) {
            window.aoiEdit().open(QStringLiteral("Mixer"));
            QApplication::processEvents();
        }
        QWidget *pane = editTab ? static_cast<QWidget *>(edit()) : monitor();
        ASSERT_NE(pane, nullptr);
        platform::FlexGrid &g = editTab ? edit()->grid() : monitor()->grid();
        const int speed = rowOf(g, "Speed");
        ASSERT_GT(speed, 0);
        // Right of the tree picture, on the Name cell.
        const QPoint cell(platform::FlexGrid::toPixels(g.ColPos(1)) + 40,
                          platform::FlexGrid::toPixels(g.RowPos(speed)) + 9);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell);
        QApplication::processEvents();
        ASSERT_EQ(g.Row(), speed);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        FindReplaceDialog *d = window.search().loadedDialog(FindDialogKind::FindTag);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->cmbFind->currentText(), "Speed");
        d->close(); // loaded afresh, and so filled afresh, at its next use
        QApplication::processEvents();
    }
}

TEST_F(AOIEditInWindow, FindInTagsWalksOnIntoTheNextInstructionsEditTagsTab)
{
    // Only Valve, the instruction after Mixer, has a member named Flow.
    AOIParRow flow = monitorfixture::par(QStringLiteral("Flow"), QStringLiteral("REAL"), QStringLiteral("Input"),
                                         QStringLiteral("0"));
    flow[parfield::Owner] = QStringLiteral("Valve");
    sim.Types.AOIPars.insert(sim.Types.AOIPars.end() - 1, flow);
    ASSERT_NE(monitor(), nullptr);
    window.search().FindNextTag(QStringLiteral("flow"), Direction::Down);
    EXPECT_FALSE(window.aoiMonitor().isOpen());
    ASSERT_NE(edit(), nullptr);
    EXPECT_EQ(window.aoiEdit().session().NameComingIn, "Valve");
    const platform::FlexGrid &g = edit()->grid();
    EXPECT_EQ(g.Row(), rowOf(g, "Flow"));
    EXPECT_TRUE(edit()->findOverlay().isVisibleTo(edit()));
    EXPECT_EQ(edit()->findOverlay().selectedText(), "Flow");
}

TEST_F(AOIEditInWindow, ReplaceInTagsStoresThroughTheEditTagsTabAndReportsItsRefusals)
{
    window.aoiEdit().open(QStringLiteral("Mixer"));
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    platform::FlexGrid &g = edit()->grid();
    SearchableTagGrid *grid = window.search().gridOnView();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->kind(), TagGridKind::AOIEdit);
    const int speed = rowOf(g, "Speed");

    // The replace dialog writes the replaced text into the cell, then asks
    // the view to store it.
    grid->setCurrent(speed, aoiedit::col::Description);
    (void)grid->Showtxt();
    ASSERT_TRUE(grid->mayBeChanged());
    grid->setCell(speed, aoiedit::col::Description, QStringLiteral("Speed target"));
    EXPECT_EQ(grid->ReplaceWith(), ReplaceOutcome::Accepted);
    QString stored;
    for (const AOIParRow &p : sim.Types.AOIPars)
        if (p[parfield::Owner] == u"Mixer" && p[parfield::Name] == u"Speed")
            stored = p[parfield::Description];
    EXPECT_EQ(stored, "Speed target");

    // A name another entry has: the checks refuse it, the cell shows the name again.
    grid->setCurrent(speed, aoiedit::col::Name);
    (void)grid->Showtxt();
    grid->setCell(speed, aoiedit::col::Name, QStringLiteral("    Start"));
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QString());
    EXPECT_EQ(grid->ReplaceWith(), ReplaceOutcome::Refused);
    dialogs.verifyAllShown();
    EXPECT_EQ(g.TextMatrix(speed, aoiedit::col::Name).trimmed(), "Speed");

    // A grey cell is no place to replace.
    grid->setCurrent(rowOf(g, "EnableIn"), aoiedit::col::Name);
    (void)grid->Showtxt();
    EXPECT_FALSE(grid->mayBeChanged());

    // The view unloaded: nothing is searched there any more.
    window.aoiMonitor().open(QStringLiteral("Mixer"));
    QApplication::processEvents();
    ASSERT_EQ(edit(), nullptr);
    SearchableTagGrid *monitorGrid = window.search().gridOnView();
    ASSERT_NE(monitorGrid, nullptr);
    EXPECT_EQ(monitorGrid->kind(), TagGridKind::AOIMonitor);
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

// The window coming back to the front (after a message box of the Edit
// Tags tab, or from another program) leaves the focus in the tab: the
// ladder under it, out of sight, does not take the keys.
TEST_F(AOIEditInWindow, TheWindowComingBackKeepsTheFocusInTheTab)
{
    window.aoiEdit().open(QStringLiteral("Mixer"));
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    window.activateWindow();
    QApplication::processEvents();
    if (!window.isActiveWindow())
        GTEST_SKIP() << "the platform gives no active window";
    edit()->grid().setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &edit()->grid());
    QEvent back(QEvent::ActivationChange);
    QApplication::sendEvent(&window, &back);
    EXPECT_EQ(QApplication::focusWidget(), &edit()->grid());
}

// The ladder's tab strip belongs to the ladder editor alone: while an
// instruction's Monitor or Edit Tags pane lies docked over the work area,
// only the pane's own Monitor/Edit tabs stand under it, through the tab
// clicked and a resize, and the ladder's strip comes back with a routine.
TEST_F(AOIEditInWindow, TheLadderTabStripStandsOnlyUnderTheLadder)
{
    auto *ladderTabs = window.findChild<platform::TabStrip *>(QStringLiteral("SSTab1"));
    ASSERT_NE(ladderTabs, nullptr);
    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    QApplication::processEvents();
    ASSERT_TRUE(ladderTabs->isVisible()) << "the routine shows with its tab";
    OrgRequest request;
    request.cmd = OrgCommand::AOIMonitor;
    request.name = QStringLiteral("Mixer");
    request.row = 1;
    window.organizerHooks().show(request);
    QApplication::processEvents();
    ASSERT_NE(monitor(), nullptr);
    EXPECT_FALSE(ladderTabs->isVisible()) << "beside the Monitor Tags pane";

    auto *bar = monitor()->tabs().findChild<QTabBar *>();
    ASSERT_NE(bar, nullptr);
    int editTab = -1;
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i).contains(QStringLiteral("Edit")))
            editTab = i;
    ASSERT_GE(editTab, 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(editTab).center());
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    ASSERT_TRUE(edit()->isVisible());
    EXPECT_TRUE(edit()->tabs().isVisible());
    EXPECT_FALSE(ladderTabs->isVisible()) << "beside the Edit Tags pane";

    window.resize(1100, 760);
    QApplication::processEvents();
    EXPECT_TRUE(edit()->isVisible());
    EXPECT_FALSE(ladderTabs->isVisible()) << "after a resize";

    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    QApplication::processEvents();
    EXPECT_TRUE(ladderTabs->isVisible()) << "the routine opened again";
    EXPECT_EQ(ladderTabs->caption(1), u"MainRoutine - MainProgram");
}

} // namespace
} // namespace varnholt
