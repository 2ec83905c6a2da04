#include "simulator/app/mainwindow/frmvarnholt.h"
#include "platform/controls/popupmenu.h"
#include "simulator/app/program/features.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/editor/ladderpress.h"
#include "tests/support/scripteddialogs.h"
#include "platform/controls/statusbar.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/process/windows/iopanelwindow/iopanelwindow.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/ladder/scan/scanengine.h"
#include "simulator/state/simulator.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/projectfixture.h"
#include "tests/support/waits.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(MainWindowCaption, NamesTheOpenProject)
{
    EXPECT_EQ(frmVarnholt::captionFor({}, {}), QStringLiteral("  Varnholt"));
    EXPECT_EQ(frmVarnholt::captionFor("Lab3", "Lab3.V5X"), QStringLiteral("  Varnholt  -  Lab3 in Lab3.V5X"));
}

TEST(MainWindowCaption, FollowsTheProjectState)
{
    Simulator sim;
    frmVarnholt window(sim);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("  Varnholt"));
    sim.ProjectLoaded = true;
    sim.ProjectName = "Tank";
    sim.ProjFileName = "Tank.V5X";
    window.updateCaption();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("  Varnholt  -  Tank in Tank.V5X"));
}

TEST(MainWindowLadder, NoControlTakesTheFocusByTab)
{
    Simulator sim;
    frmVarnholt window(sim);
    const auto controls = window.findChildren<QWidget *>();
    ASSERT_FALSE(controls.isEmpty());
    for (const QWidget *control : controls)
        EXPECT_FALSE(control->focusPolicy() & Qt::TabFocus) << control->objectName().toStdString();
}

// The open routine in the main window's work area, kept as a picture for a
// reviewer: comments, branches, contacts, coils, boxes with live values,
// the force mark and an alias line.
TEST(MainWindowLadder, ShowsTheOpenRoutine)
{
    Simulator sim;
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    const TagTable &level0 = tagTable(0);
    for (const auto &[name, type, value] :
         std::vector<std::tuple<QString, QString, QString>>{{"Start", "BOOL", "1"}, {"Running", "BOOL", "1"},
                                                            {"Stop", "BOOL", "0"}, {"DelayTimer", "TIMER", ""},
                                                            {"Count", "DINT", "42"}, {"Display", "DINT", "5"},
                                                            {"Level", "DINT", "87"}, {"HighAlarm", "BOOL", "1"},
                                                            {"Horn", "BOOL", "0"}}) {
        ASSERT_TRUE(sim.conn
                        .exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, ?)")
                                  .arg(level0.table, level0.pathColumn, level0.column(u"DataType"),
                                       level0.column(u"Value"), level0.column(u"ProgName")),
                              {name, type, value, kControllerScope})
                        .ok);
    }
    ladder::VectorRoutine routine;
    auto rung = [](const QString &comment, const QStringList &elements) {
        std::vector<QString> cells{comment};
        for (const QString &e : elements)
            cells.push_back(e);
        return cells;
    };
    routine.rungs = {
        rung("Start and stop the conveyor",
             {"BST,1", "XIC,Start", "NXB,1", "XIC,Running", "BND,1", "XIO,Stop", "OTE,Running"}),
        rung("", {"XIC,Running", "TON,DelayTimer,5000,0"}),
        rung("", {"XIC,DelayTimer.DN", "MOV,5,Display", "ADD,Count,1,Count"}),
        rung("Alarm when the level is high", {"GRT,Level,80", "BST,1", "OTE,HighAlarm", "NXB,1", "OTL,Horn", "BND,1"}),
        rung("", {"END"}),
    };
    frmVarnholt window(sim);
    window.resize(1100, 700);
    window.show();
    window.showControllerGrid();
    window.ladderView().setRoutine(&routine);
    EXPECT_FALSE(window.ladderView().picLadder().isVisible()) << "no picture before the first drawing";
    const ladder::DrawOutcome out = window.ladderView().DrawLadder();
    ASSERT_TRUE(out.drawn);
    EXPECT_TRUE(window.ladderView().picLadder().isVisible());
    EXPECT_EQ(window.mainStatusBar().text("LHSPanel"), "Ready");
    EXPECT_EQ(window.mainStatusBar().count(), 5);
    const QString path = QDir::current().filePath(QStringLiteral("mainwindow-ladder.png"));
    ASSERT_TRUE(window.grab().save(path)) << path.toStdString();
}

// A routine read from a project file, drawn from the ladder model's grid
// when the model asks for a redraw.
TEST(MainWindowLadder, DrawsTheRoutineOfAProjectFile)
{
    testing::ProjectReadFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("minimal.V5X")));
    LoadLADS(f.sim);
    f.sim.Routines.ProgNo = 1;
    f.sim.Routines.RoutNo = 1;
    frmVarnholt window(f.sim);
    window.resize(900, 500);
    window.show();
    window.showControllerGrid();
    ASSERT_EQ(f.sim.Routines.Views, &window);
    f.sim.Ladder->DrawLadder();
    // The empty rung, the commented rung with its contact and coil, END.
    EXPECT_EQ(f.sim.LadderView.RungCount, 3);
    const ElemPosns &posns = f.sim.LadderView.Posns;
    EXPECT_EQ(posns.at(1, 1).ElemX, 53);
    EXPECT_EQ(posns.at(1, 2).ElemX, f.sim.LadderView.LadWidth - 116 - 25);
    EXPECT_GT(posns.at(1, 0).HitHeight, 0) << "the two-line comment";
    // The scan marks the contact energised: green beside its glyph at the
    // view's next frame.
    const ElemPosn &contact = posns.at(1, 1);
    window.ladderView().ShowElemState(1, {1, 1, 1, "XIC", QString(), true});
    window.ladderView().paintLive();
    EXPECT_EQ(window.ladderView().picture().grab().pixelColor(contact.ElemX + 2, contact.ElemY - 2), QColor(0, 255, 0));
    window.ladderView().ShowElemState(1, {2, 1, 1, "XIC", QString(), false});
    window.ladderView().paintLive();
    EXPECT_EQ(window.ladderView().picture().grab().pixelColor(contact.ElemX + 2, contact.ElemY - 2), QColor(0, 255, 0))
        << "another routine's element leaves the picture alone";
    window.ladderView().ShowElemState(2, {1, 1, 1, "XIC", QString(), false});
    window.ladderView().paintLive();
    EXPECT_EQ(window.ladderView().picture().grab().pixelColor(contact.ElemX + 2, contact.ElemY - 2), QColor(0, 255, 0))
        << "so does the same routine number of another program";
    f.sim.Ladder->SplitInstr({1, 1, 1, 2});
    EXPECT_EQ(f.sim.LadderView.Instr.CurCmd, "OTE");
    EXPECT_EQ(f.sim.LadderView.Instr.CurTag, "b");
    const QString path = QDir::current().filePath(QStringLiteral("mainwindow-project.png"));
    ASSERT_TRUE(window.grab().save(path)) << path.toStdString();
}

// The ladder's context menus reach the windows the main window has: Add
// Ladder Element opens the element browser; the module submenu's New Module
// is there while the module property windows still wait.
TEST(MainWindowLadder, ContextMenusReachItsWindows)
{
    testing::ProjectReadFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("minimal.V5X")));
    LoadLADS(f.sim);
    f.sim.Routines.ProgNo = 1;
    f.sim.Routines.RoutNo = 1;
    frmVarnholt window(f.sim);
    registerFeatures(window);
    window.resize(900, 500);
    window.show();
    window.showControllerGrid();
    f.sim.Ladder->DrawLadder();
    const ElemPosn &rungArea = f.sim.LadderView.Posns.at(1, 0);

    testsupport::ScriptedDialogs dialogs;
    bool browserShown = false;
    dialogs.expectModal(QStringLiteral("DTdlg"), [&](QDialog &browser) {
        browserShown = browser.isVisible();
        browser.reject();
    });
    platform::ScriptedPopupPresenter popups;
    popups.choose(editor::items::LHSAddElement);
    const QPointF number(10, rungArea.HitTop + 4);
    window.ladderView().MousePress(Qt::RightButton, number, {0, 0});
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown()[0].menu, "mnuLHSRung");
    EXPECT_TRUE(popups.shown()[0].enabled[editor::items::LHSAddElement]);
    EXPECT_TRUE(browserShown);
    EXPECT_EQ(dialogs.pending(), 0);

    editor::LadderMenuModel rung{editor::LadderMenu::LHSRung, editor::ladderMenu(editor::LadderMenu::LHSRung), {}};
    editor::LadderCommandHooks *hooks = window.ladderHooks();
    ASSERT_TRUE(hooks);
    editor::applyAvailability(rung, *hooks);
    const platform::PopupMenu &module = *rung.menu.item(editor::items::LHSModule)->submenu;
    EXPECT_TRUE(module.item(editor::items::ModNew)->enabled);
    EXPECT_TRUE(module.item(editor::items::ModProperties)->enabled);
    EXPECT_TRUE(module.item(editor::items::ModCrossRef)->enabled);

    // Module properties open the window of the node right-clicked last, for its slot.
    f.sim.COTree.IOIndex = 3;
    hooks->run(editor::LadderCommand::ModuleProps, editor::modulePropsWindow(17)->form);
    const QWidget *page = window.forms().find(QStringLiteral("frmIB16"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Module Properties: Local:3 (5120-IB16 3.1)"));
    ASSERT_TRUE(page->focusWidget());
    EXPECT_EQ(page->focusWidget()->objectName(), QStringLiteral("cmdAnalPrOK"));
}

// Other windows ask for a redraw through the guarded entry: nothing while
// the scan runs or a tag view is shown.
TEST(MainWindowLadder, GuardedRedrawWaitsForTheScanAndTheTagViews)
{
    testing::ProjectReadFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("minimal.V5X")));
    LoadLADS(f.sim);
    f.sim.Routines.ProgNo = 1;
    f.sim.Routines.RoutNo = 1;
    frmVarnholt window(f.sim);
    window.show();
    f.sim.ScanningIsOn = true;
    window.ladderView().DoDispLadder();
    EXPECT_EQ(f.sim.LadderView.RungCount, 0);
    f.sim.ScanningIsOn = false;
    window.ladderView().DoDispLadder(true);
    EXPECT_EQ(f.sim.LadderView.RungCount, 0);
    window.ladderView().DoDispLadder();
    EXPECT_EQ(f.sim.LadderView.RungCount, 3);
}

TEST(MainWindowLadder, AttachesTheLadderModelWhileItLives)
{
    Simulator sim;
    {
        frmVarnholt window(sim);
        EXPECT_NE(sim.Ladder, nullptr);
    }
    EXPECT_EQ(sim.Ladder, nullptr);
}

TEST(MainWindowIOPanel, OwnsThePanelWindowMadeOnFirstUse)
{
    Simulator sim;
    frmVarnholt window(sim);
    window.bringIOPanelToFront(); // nothing made yet: nothing to bring
    EXPECT_FALSE(window.ioPanelHost().windowMade());
    window.ioPanelHost().showIOPanel(true);
    IOPanelWindow &panel = window.ioPanelHost().window();
    EXPECT_EQ(panel.parentWidget(), &window);
    // Owned by the main window's own window, so it stays above it.
    EXPECT_EQ(panel.windowType(), Qt::Dialog);
    ASSERT_NE(panel.windowHandle(), nullptr);
    EXPECT_EQ(panel.windowHandle()->transientParent(), window.windowHandle());
    EXPECT_TRUE(window.ioPanel().visible());
    EXPECT_EQ(&window.ioPanel().state(), &sim.IOPanel);
}

// Counts the times a window was brought to the front.
class RaiseCounter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++raised;
        return QObject::eventFilter(watched, event);
    }
    int raised = 0;
};

TEST(MainWindowIOPanel, AReleaseOnTheWindowBringsTheShownPanelToTheFront)
{
    Simulator sim;
    frmVarnholt window(sim);
    window.resize(900, 600);
    window.show();
    // Without a panel shown a release brings nothing.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(450, 590));
    EXPECT_FALSE(window.ioPanelHost().windowMade());

    window.ioPanelHost().showIOPanel(true);
    QApplication::processEvents();
    RaiseCounter counter;
    window.ioPanelHost().window().installEventFilter(&counter);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(450, 590));
    EXPECT_EQ(counter.raised, 1);
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(450, 590));
    EXPECT_EQ(counter.raised, 2) << "any button";

    window.ioPanelHost().showIOPanel(false);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(450, 590));
    EXPECT_EQ(counter.raised, 2) << "a hidden panel stays hidden";
    EXPECT_FALSE(window.ioPanelHost().window().isVisible());
}

// The panel is a window of its own: the File menu's keys pressed there do
// what they do in the main window; it asks for no minimise button, and
// minimised all the same (the desktop takes the simulator with it) both
// come back.
TEST(MainWindowIOPanel, TheFileKeysWorkOnThePanelAndAMinimisedPanelComesBack)
{
    Simulator sim;
    frmVarnholt window(sim);
    window.show();
    QAction *save = window.fileItem(4);
    ASSERT_NE(save, nullptr);
    int saves = 0;
    QObject::connect(save, &QAction::triggered, [&] { ++saves; });

    window.ioPanelHost().showIOPanel(true);
    IOPanelWindow &panel = window.ioPanelHost().window();
    EXPECT_FALSE(panel.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(panel.windowFlags() & Qt::WindowCloseButtonHint);
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    panel.txtDigit(0)->setFocus();

    save->setEnabled(false); // no project: Save is greyed, and its key does nothing
    QTest::keyClick(panel.txtDigit(0), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 0);
    save->setEnabled(true);
    QTest::keyClick(panel.txtDigit(0), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1) << "Ctrl+S on the panel saves";

    // The desktop minimises the simulator with its panel: both come back.
    window.showMinimized();
    panel.showMinimized();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !panel.isMinimized() && !window.isMinimized(); }));
    EXPECT_TRUE(panel.isVisible());
}

} // namespace
} // namespace varnholt
