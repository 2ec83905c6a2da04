// The instruction palette in the main window: its tabs rebuild the
// toolbar, a click inserts into the open routine, a held button shows the
// prepared picture over the ladder until a release takes it away. Saves the
// palette on three tabs and the prepared picture as PNGs.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "platform/clock/virtualclock.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/tabstrip.h"
#include "platform/controls/toolbar.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/app/mainwindow/importwindows.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/editing/editor/palette.h"
#include "simulator/files/import/placement.h"
#include "simulator/editing/editor/ladderdrop.h"
#include "simulator/editing/editor/palettepress.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/palettewindow/palettebar.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "tests/support/projectfixture.h"

#include <QCursor>
#include <QDir>
#include <QScrollBar>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

struct PaletteWindow : ::testing::Test {
    platform::VirtualClock clock{5000};
    testing::ProjectReadFixture f;
    std::unique_ptr<frmVarnholt> window;
    void SetUp() override
    {
        ASSERT_TRUE(f.open(QStringLiteral("minimal.V5X")));
        LoadLADS(f.sim);
        f.sim.Routines.ProgNo = 1;
        f.sim.Routines.RoutNo = 1;
        f.sim.ProjectLoaded = true;
        window = std::make_unique<frmVarnholt>(f.sim);
        window->resize(1000, 560);
        window->show();
        window->showControllerGrid();
        f.sim.Ladder->DrawLadder();
        window->palette().isOffline = [] { return true; };
    }
    PaletteBar &bar() { return window->palette(); }
    QStringList keys()
    {
        QStringList k;
        for (int i = 1; i <= bar().instructionButtons().count(); ++i)
            k << bar().instructionButtons().button(i)->key;
        return k;
    }
    void select(const QString &caption) { EXPECT_TRUE(bar().instructionTabs().select(caption)); }
    void save(const QString &name) { ASSERT_TRUE(bar().grab().save(QDir::current().filePath(name))); }
    QPointF centreTwips(const QString &key)
    {
        return bar().instructionButtons().buttonRectTwips(bar().instructionButtons().indexOf(key)).center();
    }
    QString cell(int rung, int elem) const
    {
        const LadderState &lad = f.sim.Routines;
        return lad.LADS.cell(lad.ProgNo, lad.RoutNo, rung, elem);
    }
};

TEST_F(PaletteWindow, TabsRebuildTheToolbar)
{
    EXPECT_EQ(bar().instructionTabs().count(), 29);
    EXPECT_EQ(bar().instructionTabs().tab(10)->toolTip, "Element Group: File/Misc.");
    EXPECT_EQ(keys(), (QStringList{"Rung", "Branch", "Branch Level", "", "XIC", "XIO", "OTE", "OTU", "OTL"}));
    save("palette-favorites.png");

    select("Timer/Counter");
    EXPECT_EQ(keys().mid(4), (QStringList{"TON", "TOF", "RTO", "CTU", "CTD", "RES"}));
    EXPECT_FALSE(bar().instructionButtons().button(3)->enabled);
    save("palette-timer-counter.png");

    f.sim.Types.AOIDefns.resize(3);
    f.sim.Types.AOIDefns[1][defnfield::Name] = "Mixer";
    f.sim.Types.AOIDefns[2][defnfield::Name] = "ValveCtl";
    select("Add-On");
    EXPECT_EQ(keys(), (QStringList{"Rung", "Branch", "Branch Level", "Mixer", "ValveCtl"}));
    save("palette-add-on.png");
    // Renamed while the tab is shown: the next drawing of the ladder rebuilds it.
    f.sim.Types.AOIDefns[2][defnfield::Name] = "Valve2";
    f.sim.Ladder->DrawLadder();
    EXPECT_EQ(keys().mid(3), (QStringList{"Mixer", "Valve2"}));

    // The read-only rungs of an instance: nothing can be added from the palette.
    auto &context = f.sim.Routines.DataContext;
    context.entries.resize(3);
    context.entries[1].text = "Mixer <definition>";
    context.entries[2].text = "Mixer1 (MainProgram)";
    context.selected = 2;
    f.sim.Ladder->DrawLadder();
    EXPECT_FALSE(bar().instructionButtons().isEnabled());
    context.selected = 1;
    f.sim.Ladder->DrawLadder();
    EXPECT_TRUE(bar().instructionButtons().isEnabled());

    // A project reset shows Favorites again.
    window->resetPalette();
    EXPECT_EQ(bar().instructionTabs().selectedIndex(), 1);
    EXPECT_EQ(keys().mid(4), (QStringList{"XIC", "XIO", "OTE", "OTU", "OTL"}));
}

// The Add-On tab shown while an import brings an instruction: the import's
// refill of the organizer shows the instruction's button at once (the tab
// kept the old buttons until another tab was chosen).
TEST_F(PaletteWindow, AnImportShowsItsInstructionOnTheAddOnTabShown)
{
    f.sim.Types.AOIDefns.resize(2);
    f.sim.Types.AOIDefns[1][defnfield::Name] = "Mixer";
    select("Add-On");
    ASSERT_EQ(keys(), (QStringList{"Rung", "Branch", "Branch Level", "Mixer"}));
    f.sim.Types.AOIDefns.resize(3);
    f.sim.Types.AOIDefns[2][defnfield::Name] = "Pump1";
    window->organizerHooks().importWindows().FillTreeView();
    EXPECT_EQ(keys(), (QStringList{"Rung", "Branch", "Branch Level", "Mixer", "Pump1"}));
}

// An instruction an import brings gets the import's two lines on its
// button: Mixer2 shows "Mixer" and "r2", as the project's own Mixerr2 does
// (its first five characters and the rest), not "Mixer" and "2".
TEST_F(PaletteWindow, AnImportedInstructionsButtonShowsTheImportsTwoLines)
{
    f.sim.Types.AOIDefns.resize(3);
    f.sim.Types.AOIDefns[1][defnfield::Name] = "Mixer2";
    f.sim.Types.AOIDefns[2][defnfield::Name] = "Mixerr2";
    ImportViews &imports = window->organizerHooks().importWindows();
    ASSERT_FALSE(imports.hasAOIPicture(QStringLiteral("Mixer2")));
    imports.addAOIPicture(QStringLiteral("Mixer2"), aoiButtonLines(QStringLiteral("Mixer2")));
    EXPECT_TRUE(imports.hasAOIPicture(QStringLiteral("Mixer2")));
    select("Add-On");
    platform::Toolbar &buttons = bar().instructionButtons();
    const auto picture = [&](const char *key) {
        return buttons.grab(buttons.buttonRect(buttons.indexOf(QString::fromLatin1(key)))).toImage();
    };
    save("palette-add-on-imported.png");
    EXPECT_EQ(picture("Mixer2"), picture("Mixerr2"));
}

// With the Monitor Tags view in place of the ladder, a click on a button
// inserts nothing into the routine out of sight and says why.
TEST_F(PaletteWindow, AClickOverATagViewInsertsNothingAndSaysWhy)
{
    window->ShowMonitorTags();
    ASSERT_TRUE(window->FVVisible);
    f.sim.Routines.RungSel = 1;
    f.sim.Routines.InstrSel = 1;
    const QString second = cell(1, 2);
    platform::Toolbar &buttons = bar().instructionButtons();
    QTest::mouseClick(&buttons, Qt::LeftButton, {}, buttons.buttonRect(buttons.indexOf(QStringLiteral("XIC"))).center());
    EXPECT_EQ(cell(1, 2), second);
    EXPECT_EQ(window->mainStatusBar().text(QStringLiteral("LHSPanel")), editor::kOpenRoutineToAdd);
    clock.advance(1000);
    EXPECT_FALSE(bar().picDragnDrop().isVisible()) << "no picture prepared after the click";
}

// A press on a button, with either mouse button, takes the world's I/O map
// off the window: the element goes into rungs the map would cover.
TEST_F(PaletteWindow, APressHidesTheIOMap)
{
    MainMenus &menus = window->mainMenus();
    QLabel &map = menus.picIOMap();
    f.sim.Scan.CurrentWorld = 9;
    platform::Toolbar &buttons = bar().instructionButtons();
    const QPoint xic = buttons.buttonRect(buttons.indexOf(QStringLiteral("XIC"))).center();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button);
        menus.ioMapItem()->trigger();
        ASSERT_TRUE(map.isVisible());
        QTest::mousePress(&buttons, button, {}, xic);
        EXPECT_FALSE(map.isVisible());
        EXPECT_FALSE(menus.ioMap().visible());
        QTest::mouseRelease(&buttons, button, {}, xic);
        clock.advance(1000);
    }
}

// The END rung takes no element: a click on a button with it selected
// leaves the routine as it was and says why, as the element browser does.
TEST_F(PaletteWindow, AClickWithTheEndRungSelectedInsertsNothingAndSaysWhy)
{
    LadderState &lad = f.sim.Routines;
    const int end = lad.LADS.rungCount(lad.ProgNo, lad.RoutNo) - 1;
    ASSERT_TRUE(cell(end, 1).startsWith("END,"));
    f.sim.Routines.RungSel = end;
    f.sim.Routines.InstrSel = 0;
    const auto before = lad.LADS.rungRef(lad.ProgNo, lad.RoutNo, end).cells;
    platform::Toolbar &buttons = bar().instructionButtons();
    QTest::mouseClick(&buttons, Qt::LeftButton, {}, buttons.buttonRect(buttons.indexOf(QStringLiteral("XIC"))).center());
    EXPECT_EQ(lad.LADS.rungRef(lad.ProgNo, lad.RoutNo, end).cells, before);
    EXPECT_EQ(lad.LADS.rungCount(lad.ProgNo, lad.RoutNo), end + 1);
    EXPECT_EQ(window->mainStatusBar().text(QStringLiteral("LHSPanel")),
              "The END rung takes no elements: select another rung or an element.");
}

// Holding "Rung" brings the pointer down to 100 pixels below the toolbar's
// top, keeping its x, as the rung picture appears.
TEST_F(PaletteWindow, HoldingRungMovesThePointerBelowTheToolbar)
{
    f.sim.Routines.RungSel = 1;
    f.sim.Routines.InstrSel = 1;
    platform::Toolbar &buttons = bar().instructionButtons();
    const QPoint press = buttons.buttonRect(buttons.indexOf(QStringLiteral("Rung"))).center();
    const QPoint pressGlobal = buttons.mapToGlobal(press);
    QCursor::setPos(pressGlobal);
    if (QCursor::pos() != pressGlobal)
        GTEST_SKIP() << "this platform does not move the pointer";
    QTest::mousePress(&buttons, Qt::LeftButton, {}, press);
    clock.advance(600);
    ASSERT_TRUE(bar().picDragnDrop().isVisible());
    EXPECT_EQ(QCursor::pos(), QPoint(pressGlobal.x(), buttons.mapToGlobal(QPoint(0, 0)).y() + 100));
    QTest::mouseRelease(&buttons, Qt::LeftButton, {}, buttons.mapFromGlobal(QCursor::pos()));
}

TEST_F(PaletteWindow, ClickInsertsAndAHeldButtonShowsItsPicture)
{
    f.sim.Routines.RungSel = 1;
    f.sim.Routines.InstrSel = 1;
    const QString second = cell(1, 2);
    QPointF xic = centreTwips("XIC");
    bar().controller().MouseDown(1, xic.x(), xic.y());
    clock.advance(100);
    bar().controller().ButtonClick("XIC");
    EXPECT_EQ(cell(1, 2), "XIC,?");
    EXPECT_EQ(cell(1, 3), second);

    select("Timer/Counter");
    const QPointF ton = centreTwips("TON");
    bar().controller().MouseDown(1, ton.x(), ton.y());
    clock.advance(600);
    const QLabel &picture = bar().picDragnDrop();
    ASSERT_TRUE(picture.isVisible());
    EXPECT_EQ(picture.geometry().topLeft(), QPoint(int(std::lround(std::nearbyint(ton.x()) / 15)), 5));
    ASSERT_TRUE(window->grab().save(QDir::current().filePath("palette-drag-over-ladder.png")));
    clock.advance(5000);
    bar().controller().MouseUp();
    EXPECT_FALSE(picture.isVisible()) << "a release that starts no drag takes the picture away";

    // Dragged onto the drop spot between the contact of rung 1 and the
    // element after it, and let go: inserted after the contact.
    const ElemPosn &next = f.sim.LadderView.Posns.at(1, 2);
    platform::SurfaceView &view = window->ladderView().picLadder();
    const QPoint over = view.viewport()->mapToGlobal(QPoint(next.HitLeft - 10, next.ElemY) - view.scrollPosition());
    bar().controller().MouseDown(1, ton.x(), ton.y());
    clock.advance(600);
    QCursor::setPos(over);
    if (QCursor::pos() != over)
        GTEST_SKIP() << "this platform does not move the pointer";
    bar().controller().MouseMove(1);
    bar().controller().MouseUp();
    EXPECT_FALSE(picture.isVisible());
    EXPECT_EQ(cell(1, 2), "TON,?,?,?");
}

// "Branch Level" dragged from the palette and let go beside an instruction:
// a level joins a branch only, so the rung stays as it was, and the student
// is told why. The request is an edit all the same: the project is marked
// changed and Undo goes back to before it, not to before the branch.
TEST_F(PaletteWindow, ABranchLevelDroppedBesideAnInstructionAddsNothingAndSaysWhy)
{
    LadderState &lad = f.sim.Routines;
    lad.RungSel = 1;
    lad.InstrSel = 1;
    platform::Toolbar &buttons = bar().instructionButtons();
    QTest::mouseClick(&buttons, Qt::LeftButton, {}, buttons.buttonRect(buttons.indexOf(QStringLiteral("Branch"))).center());
    ASSERT_EQ(cell(1, 4), "BND,1");
    ASSERT_TRUE(buttons.button(buttons.indexOf(editor::kBranchLevelKey))->enabled) << "a branch end is selected";
    const auto branched = lad.LADS.rungRef(lad.ProgNo, lad.RoutNo, 1).cells;
    f.sim.FileChgd = false;

    // Let go on the drop spot between the contact and the new branch start.
    const ElemPosn &bst = f.sim.LadderView.Posns.at(1, 2);
    platform::SurfaceView &view = window->ladderView().picLadder();
    const QPoint over = view.viewport()->mapToGlobal(QPoint(bst.HitLeft - 10, bst.ElemY) - view.scrollPosition());
    const QPoint press = buttons.buttonRect(buttons.indexOf(editor::kBranchLevelKey)).center();
    QTest::mousePress(&buttons, Qt::LeftButton, {}, press);
    clock.advance(600);
    QCursor::setPos(over);
    if (QCursor::pos() != over)
        GTEST_SKIP() << "this platform does not move the pointer";
    QTest::mouseMove(&buttons, buttons.mapFromGlobal(over));
    QTest::mouseRelease(&buttons, Qt::LeftButton, {}, buttons.mapFromGlobal(over));

    EXPECT_EQ(lad.LADS.rungRef(lad.ProgNo, lad.RoutNo, 1).cells, branched);
    EXPECT_EQ(window->mainStatusBar().text(QStringLiteral("LHSPanel")), editor::kLevelNeedsBranch);
    EXPECT_TRUE(f.sim.FileChgd);
    ASSERT_TRUE(UndoLastEdit(f.sim));
    EXPECT_EQ(cell(1, 4), "BND,1") << "Undo takes back the level request, the branch stays";
}

} // namespace
} // namespace varnholt
