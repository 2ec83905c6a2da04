// The running ladder in the main window as the student meets it: the mode
// selector's Online starts the scan as soon as the student turns to the
// program (a click on the ladder or the organizer), the ladder shows power
// beside its rails, and the contacts and coils their green marks, which
// follow the values. The wheel over the ladder scrolls the ladder, and a
// routine opened after another was scrolled starts at its first rung. Saves
// a running ladder as a PNG beside the test program.

#include "fixtureproject.h"
#include "scanfixture.h"

#include "platform/controls/treeview.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/modeselector/modeselectorbinding.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/state/progfields.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/tags/db/schema.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>

namespace varnholt::testing {
namespace {

const QColor kGreen(0, 255, 0);
const QColor kWhite(255, 255, 255);

class RunningLadder : public ScanFixture {
public:
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        loadFixtureProject(sim);
        addMainRungs(extraRungs);
        sim.ProjectLoaded = true;
        window = std::make_unique<frmVarnholt>(sim);
        ControllerStatusPanel &panel = window->statusPanel();
        binding = std::make_unique<ModeSelectorBinding>(
            mode, ModeSelectorWidgets{panel.modeSelector(), panel.controllerPicture(), panel.runLight(),
                                      panel.singleScanButton()});
        panel.modeEntries = [this](bool projectOpen) { mode.fillEntries(projectOpen); };
        connectLiveLadder(driver, window->ladderView());
        window->resize(1000, 640);
        window->show();
        window->enableProjectCommands();
        window->LoadTreeView();
        window->FillTreeView();
        window->openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        mode.goOffline();
        clock.advance(50);
        window->statusPanel().modeEntries = nullptr;
        binding.reset();
        mode.changed = nullptr;
        window.reset();
    }

    // More rungs at the end of MainRoutine, so that it outgrows the view.
    void addMainRungs(int count)
    {
        if (count == 0)
            return;
        auto at = std::find_if(sim.ProgData.begin(), sim.ProgData.end(),
                               [](const ProgRow &r) { return r[progfield::RoutName] == u"Count"; });
        for (int i = 0; i < count; ++i) {
            ProgRow r;
            r[progfield::RungText] = QStringLiteral("XIC(Start)OTE(Run);");
            r[progfield::RungType] = QStringLiteral("N");
            r[progfield::RungNumber] = QString::number(5 + i);
            at = sim.ProgData.insert(at, r) + 1;
        }
        NumberRouts(sim);
        LoadLADS(sim);
    }

    QComboBox &combo() { return window->statusPanel().modeSelector(); }
    platform::SurfaceView &picLadder() { return window->ladderView().picLadder(); }
    QImage picture() { return window->ladderView().picture().grab(); }
    const ElemPosn &posn(int rung, int elem) const { return sim.LadderView.Posns.at(rung, elem); }
    // The element of MainRoutine's rung with this text; 0 when none.
    int elementOf(int rung, const char *text) const
    {
        for (int e = 1; e < 40; ++e)
            if (sim.Routines.LADS.cell(1, 1, rung, e) == QLatin1String(text))
                return e;
        return 0;
    }
    // The band left of an element's glyph, above its wire.
    QColor markOf(int rung, int elem) { return picture().pixelColor(posn(rung, elem).ElemX + 1, posn(rung, elem).ElemY - 2); }
    // A mode chosen as the student does: a click on the drop-down, then on
    // the mode's entry in its list.
    void chooseMode(int entry, const char *text)
    {
        QTest::mouseClick(&combo(), Qt::LeftButton);
        QAbstractItemView *list = combo().view();
        ASSERT_TRUE(list->isVisible());
        const QPoint item = list->visualRect(list->model()->index(entry, 0)).center();
        // The list takes no release that follows its opening at once.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseMove(list->viewport(), item);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, item);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, item);
        ASSERT_EQ(combo().currentText(), text);
        ASSERT_TRUE(combo().hasFocus());
    }
    void chooseOnline() { chooseMode(ControllerMode::Online, "Online"); }
    // A left click on the ladder's picture, away from its elements.
    void clickLadder()
    {
        QTest::mouseClick(picLadder().viewport(), Qt::LeftButton, {}, QPoint(picLadder().viewport()->width() - 5, 5));
    }

    int extraRungs = 0;
    ScanDriver driver{sim, table};
    ControllerMode mode{sim, driver};
    std::unique_ptr<frmVarnholt> window;
    std::unique_ptr<ModeSelectorBinding> binding;
};

// Online asks for the run while the drop-down has the focus; the student
// turning to the program's panes starts it, whichever pane the click lands
// on, and the run goes on.
TEST_F(RunningLadder, OnlineStartsWhenTheStudentClicksTheProgram)
{
    struct Case {
        const char *where;
        std::function<QWidget *(RunningLadder &)> pane;
    };
    const Case cases[] = {
        {"the ladder", [](RunningLadder &t) { return t.picLadder().viewport(); }},
        {"the organizer", [](RunningLadder &t) {
             auto *tree = t.window->organizer().organizerTree().findChild<QAbstractScrollArea *>();
             return tree ? tree->viewport() : nullptr;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        chooseOnline();
        clock.advance(100);
        EXPECT_FALSE(driver.running()) << "the drop-down still has the focus: nothing runs yet";
        QWidget *pane = c.pane(*this);
        ASSERT_NE(pane, nullptr);
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(pane->width() - 5, pane->height() - 5));
        EXPECT_FALSE(combo().hasFocus());
        EXPECT_TRUE(driver.running());
        EXPECT_TRUE(sim.ScanningIsOn);
        clock.advance(100);
        EXPECT_TRUE(driver.running()) << "the run goes on";
        mode.goOffline();
        clock.advance(100);
        ASSERT_FALSE(driver.running());
    }
}

// The running look: power beside both rails from the start of the run on
// (the focus leaving the drop-down after Online),
// the contacts and coils green while on and white again when they go off,
// and plain rails once Offline.
TEST_F(RunningLadder, MarksAndRailsFollowTheRun)
{
    const int ladWidth = sim.LadderView.LadWidth;
    auto railsPowered = [&] {
        const QImage p = picture();
        return p.pixelColor(48, 5) == kGreen && p.pixelColor(52, 5) == kGreen && p.pixelColor(ladWidth - 2, 5) == kGreen
               && p.pixelColor(ladWidth + 2, 5) == kGreen;
    };
    ASSERT_FALSE(railsPowered());
    chooseOnline();
    EXPECT_FALSE(railsPowered()) << "Online chosen: nothing runs until the focus leaves the drop-down";
    // Drawn again while the run waits (a window over it closed, a scroll).
    window->ladderView().DrawLadder();
    EXPECT_FALSE(railsPowered()) << "drawn again while nothing runs";

    clickLadder();
    ASSERT_TRUE(driver.running());
    EXPECT_TRUE(railsPowered()) << "the run has started";
    clock.advance(200);
    EXPECT_TRUE(railsPowered());
    // Rung 0: [XIC(Start),XIC(Local:1:I.Data.0),XIC(Run)]XIO(Stop)OTE(Run).
    const int xicStart = elementOf(0, "XIC,Start"), xioStop = elementOf(0, "XIO,Stop"), oteRun = elementOf(0, "OTE,Run");
    ASSERT_GT(xicStart, 0);
    ASSERT_GT(xioStop, 0);
    ASSERT_GT(oteRun, 0);
    EXPECT_EQ(markOf(0, xicStart), kWhite);
    EXPECT_EQ(markOf(0, xioStop), kGreen) << "an open contact on a closed bit is on";
    EXPECT_EQ(markOf(0, oteRun), kWhite);

    set("Start", "1");
    clock.advance(200);
    EXPECT_EQ(markOf(0, xicStart), kGreen);
    EXPECT_EQ(markOf(0, oteRun), kGreen);
    // Rung 1: XIC(Run)TON(Delay,2000,0): the contact follows Run.
    EXPECT_EQ(markOf(1, 1), kGreen);
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/ladder_running.png");
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();

    set("Start", "0");
    set("Stop", "1");
    clock.advance(200);
    EXPECT_EQ(markOf(0, xicStart), kWhite) << "green taken away";
    EXPECT_EQ(markOf(0, xioStop), kWhite);
    EXPECT_EQ(markOf(0, oteRun), kWhite);

    mode.goOffline();
    clock.advance(100);
    ASSERT_FALSE(driver.running());
    EXPECT_FALSE(railsPowered());
}

class LadderScrolling : public RunningLadder {
protected:
    LadderScrolling() { extraRungs = 40; }

    QScrollBar &ladderBar() { return *picLadder().verticalScrollBar(); }
    // One notch of the wheel over the ladder's picture; positive away from the student.
    void wheel(int delta)
    {
        QWidget *viewport = picLadder().viewport();
        const QPointF pos(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    }
};

// The wheel over the ladder moves the ladder ten pixels a notch and leaves
// the organizer where it was.
TEST_F(LadderScrolling, TheWheelOverTheLadderScrollsTheLadder)
{
    window->runStep(StartStep::HookWheel);
    ASSERT_GT(ladderBar().maximum(), 20);
    QScrollBar &organizerBar = window->organizer().treeScroll();
    ASSERT_GT(organizerBar.maximum(), 1) << "the organizer can scroll both ways";
    organizerBar.setValue(organizerBar.maximum() / 2);
    const int organizerAt = organizerBar.value();
    for (int expected : {10, 20}) {
        wheel(-120);
        EXPECT_EQ(ladderBar().value(), expected);
    }
    wheel(120);
    EXPECT_EQ(ladderBar().value(), 10);
    EXPECT_EQ(organizerBar.value(), organizerAt);
}

// A routine opened after another was scrolled shows its first rung, and so
// does the scrolled one when it is opened again.
TEST_F(LadderScrolling, AnOpenedRoutineStartsAtItsFirstRung)
{
    ladderBar().setValue(ladderBar().maximum());
    ASSERT_GT(ladderBar().value(), 0);
    window->openRoutine(QStringLiteral("MainProgram"), QStringLiteral("Count"));
    EXPECT_EQ(ladderBar().value(), 0);
    EXPECT_EQ(picLadder().visibleRect().top(), 0);

    window->openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    ladderBar().setValue(ladderBar().maximum() / 2);
    window->openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    EXPECT_EQ(ladderBar().value(), 0);
}

// Going Online runs the continuous task's main routine and shows it from
// its first rung, whatever routine or place the student had on view; going
// Offline redraws the routine where the student left it.
TEST_F(LadderScrolling, OnlineShowsTheRunningRoutineFromItsTopAndOfflineKeepsThePlace)
{
    window->runStep(StartStep::HookWheel);
    ASSERT_GT(ladderBar().maximum(), 40);
    for (int i = 0; i < 3; ++i)
        wheel(-120);
    ASSERT_EQ(ladderBar().value(), 30);
    chooseOnline();
    EXPECT_EQ(ladderBar().value(), 0);
    EXPECT_EQ(picLadder().visibleRect().top(), 0);

    for (int i = 0; i < 4; ++i)
        wheel(-120);
    ASSERT_EQ(ladderBar().value(), 40);
    chooseMode(ControllerMode::Offline, "Offline");
    EXPECT_EQ(ladderBar().value(), 40) << "Offline keeps the student's place";
    EXPECT_EQ(picLadder().visibleRect().top(), 40);
}

} // namespace
} // namespace varnholt::testing
