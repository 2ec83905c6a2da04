// The mode selector in the main window's status panel: the controller mode
// drives the panel's own drop-down, controller picture, RUN light and
// "Single Scan", which Step Mode shows whichever lamp group is up; the
// window's fills of the drop-down go through the mode;
// the palette reads the live mode; both groups fit the panel beside the
// Controller Properties button. Saves the window's top left with each group.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "platform/clock/virtualclock.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/tabstrip.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/treeview.h"
#include "simulator/app/organizer/frmcotree.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/modeselector/modeselectorbinding.h"
#include "simulator/editing/windows/palettewindow/palettebar.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/ioforces.h"
#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>
#include <QPlainTextEdit>
#include <QMenu>

#include <functional>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

struct ModeSelectorPanel : ::testing::Test {
    platform::VirtualClock clock{5000};
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    testing::ProjectReadFixture f;
    InstructionTable table = makeInstructionTable();
    ScanDriver driver{f.sim, table};
    ControllerMode mode{f.sim, driver};
    std::unique_ptr<frmVarnholt> window;
    std::unique_ptr<ModeSelectorBinding> binding;

    virtual QString project() const { return QStringLiteral("minimal.V5X"); }
    void SetUp() override
    {
        f.sim.Words.setPrefix(words.prefix());
        ASSERT_TRUE(f.open(project()));
        LoadLADS(f.sim);
        f.sim.Routines.ProgNo = 1;
        f.sim.Routines.RoutNo = 1;
        window = std::make_unique<frmVarnholt>(f.sim);
        // As the program binds them.
        binding = std::make_unique<ModeSelectorBinding>(
            mode, ModeSelectorWidgets{panel().modeSelector(), panel().controllerPicture(), panel().runLight(),
                                      panel().singleScanButton()});
        panel().modeEntries = [this](bool projectOpen) { mode.fillEntries(projectOpen); };
        window->resize(1000, 560);
        window->show();
        // Focus moves only in the active window.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->enableProjectCommands();
        f.sim.ProjectLoaded = true;
        window->showControllerGrid();
        f.sim.Ladder->DrawLadder();
    }
    void TearDown() override
    {
        binding.reset();
        mode.changed = nullptr;
    }

    ControllerStatusPanel &panel() { return window->statusPanel(); }
    QComboBox &combo() { return panel().modeSelector(); }
    QStringList entries()
    {
        QStringList e;
        for (int i = 0; i < combo().count(); ++i)
            e << combo().itemText(i);
        return e;
    }
    // The student's choice in the drop-down, then the focus on the ladder
    // (Online's run starts as the drop-down loses it).
    void choose(int index)
    {
        combo().setFocus(Qt::MouseFocusReason);
        combo().setCurrentIndex(index);
        Q_EMIT combo().activated(index);
        window->ladderView().picLadder().setFocus(Qt::MouseFocusReason);
    }
    // The choice as the student makes it with the mouse: a click opens the
    // list, a click on the entry chooses it and closes the list.
    bool clickEntry(int index)
    {
        QTest::mouseClick(&combo(), Qt::LeftButton, {}, combo().rect().center());
        QAbstractItemView *list = combo().view();
        if (!QTest::qWaitForWindowExposed(list->window(), testsupport::kHungMs))
            return false;
        // The list takes no release until a double click's time has gone.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(index, 0)).center());
        return testsupport::waitUntil([list] { return !list->window()->isVisible(); });
    }
    // With the keys: Space opens the list of the drop-down that has the
    // focus (the arrows on the window are the ladder's), Down or Up steps to
    // the entry and Enter chooses it.
    bool keyEntry(int index)
    {
        combo().setFocus();
        QTest::keyClick(&combo(), Qt::Key_Space);
        QAbstractItemView *list = combo().view();
        if (!QTest::qWaitForWindowExposed(list->window(), testsupport::kHungMs))
            return false;
        for (int at = combo().currentIndex(); at != index; at += at < index ? 1 : -1)
            QTest::keyClick(list, at < index ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        return testsupport::waitUntil([list] { return !list->window()->isVisible(); }) && combo().currentIndex() == index;
    }
    bool shown(QWidget &w) { return w.isVisibleTo(&panel()); }
    void showForceGroup(bool on)
    {
        f.sim.ForceView.forceGroupShown = on;
        f.sim.ForceView.notify();
    }
    QWidget &cmdPLC() { return *window->findChild<QWidget *>(QStringLiteral("cmdPLC")); }
    QString cell(int rung, int elem) const
    {
        const LadderState &lad = f.sim.Routines;
        return lad.LADS.cell(lad.ProgNo, lad.RoutNo, rung, elem);
    }
    void saveTopLeft(const QString &name)
    {
        QApplication::processEvents();
        const QString path = QCoreApplication::applicationDirPath() + u'/' + name;
        ASSERT_TRUE(window->grab(QRect(0, 0, 340, 200)).save(path)) << path.toStdString();
    }
};

TEST_F(ModeSelectorPanel, ThePanelsWidgetsShowTheMode)
{
    EXPECT_EQ(entries(), (QStringList{"Offline", "Online", "Step Mode"}));
    EXPECT_EQ(mode.entries().size(), 3) << "the window's fill went through the mode";
    EXPECT_EQ(combo().currentIndex(), 0);

    choose(ControllerMode::StepMode);
    EXPECT_EQ(mode.selected(), ControllerMode::StepMode);
    EXPECT_EQ(panel().controllerPicture().toolTip(), "Step Mode");
    EXPECT_TRUE(shown(panel().singleScanButton()));
    EXPECT_TRUE(shown(panel().runLight()));

    // The force group takes the controller group's place, which an open
    // project always shows; "Single Scan" stays as long as Step Mode lasts,
    // or Step Mode could never run a pass.
    showForceGroup(true);
    EXPECT_TRUE(panel().forceLampsShown());
    EXPECT_TRUE(shown(panel().singleScanButton())) << "Step Mode over the force lamps";
    EXPECT_FALSE(shown(panel().runLight()));
    const QPoint onButton = panel().singleScanButton().geometry().center();
    EXPECT_EQ(panel().childAt(onButton), &panel().singleScanButton()) << "the button takes the click";
    showForceGroup(false);
    EXPECT_TRUE(shown(panel().singleScanButton())) << "still Step Mode";

    // Chosen from code, as a reset or a fault stops the run.
    mode.goOffline();
    EXPECT_EQ(combo().currentText(), "Offline");
    EXPECT_EQ(panel().controllerPicture().toolTip(), "Offline");
    EXPECT_FALSE(shown(panel().singleScanButton()));

    // File Close: the drop-down and the mode both hold "No Controller".
    f.sim.ProjectLoaded = false;
    window->showNoProject();
    EXPECT_EQ(entries(), QStringList{"No Controller"});
    EXPECT_EQ(mode.entries(), QStringList{"No Controller"});

    // A project loaded since: the entries follow when the drop-down takes the focus.
    f.sim.ProjectLoaded = true;
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&combo(), &focusIn);
    EXPECT_EQ(entries(), (QStringList{"Offline", "Online", "Step Mode"}));
}

// Step Mode chosen with the mouse, then a project closed or another opened:
// the window fills the drop-down again, and "Single Scan" goes with Step
// Mode, so no pass drives the outputs of a controller shown Offline.
TEST_F(ModeSelectorPanel, ClosingOrOpeningAProjectInStepModeTakesSingleScanAway)
{
    for (const bool close : {true, false}) {
        ASSERT_TRUE(clickEntry(ControllerMode::StepMode));
        ASSERT_TRUE(shown(panel().singleScanButton()));
        QTest::mouseClick(&panel().singleScanButton(), Qt::LeftButton);
        clock.advance(100); // the pass ends at its next rung
        ASSERT_FALSE(driver.running());
        if (close) {
            f.sim.ProjectLoaded = false;
            window->showNoProject();
            EXPECT_EQ(combo().currentText(), "No Controller");
            f.sim.ProjectLoaded = true;
        }
        window->enableProjectCommands();
        EXPECT_EQ(combo().currentText(), "Offline") << close;
        EXPECT_EQ(panel().controllerPicture().toolTip(), "Offline") << close;
        EXPECT_FALSE(shown(panel().singleScanButton())) << close;
        EXPECT_FALSE(f.sim.Scan.SinglePass) << close;
    }
}

// Choosing Online asks for the run, with the mouse and with the keys: the
// status line says it waits, and the run starts when the focus leaves the
// drop-down for the ladder (clicked). Step Mode chosen before that leaves
// one pass to run, with "Single Scan" on view; Offline chosen before that
// leaves nothing to run.
TEST_F(ModeSelectorPanel, OnlineRunsOnceTheFocusLeavesTheDropDown)
{
    QString notice;
    mode.onRunNotice = [&notice](const QString &text) { notice = text; };
    platform::SurfaceView &picture = window->ladderView().picLadder();
    struct Case {
        const char *how;
        bool mouse;
        int thenChosen; // before the focus leaves; Online: nothing more
        bool runsOn;    // a run that goes on (Online), else none or one pass
    };
    const Case cases[] = {
        {"mouse", true, ControllerMode::Online, true},
        {"keys", false, ControllerMode::Online, true},
        {"mouse, then Step Mode", true, ControllerMode::StepMode, false},
        {"keys, then Step Mode", false, ControllerMode::StepMode, false},
        {"mouse, then Offline", true, ControllerMode::Offline, false},
        {"keys, then Offline", false, ControllerMode::Offline, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        mode.goOffline();
        clock.advance(100); // the run ends at its next rung
        ASSERT_FALSE(driver.running());
        const auto chooseEntry = [&](int entry) { return c.mouse ? clickEntry(entry) : keyEntry(entry); };
        ASSERT_TRUE(chooseEntry(ControllerMode::Online));
        EXPECT_EQ(combo().currentText(), "Online");
        EXPECT_EQ(panel().controllerPicture().toolTip(), "Online");
        EXPECT_TRUE(combo().hasFocus() || combo().view()->hasFocus()) << "nothing else was clicked";
        EXPECT_TRUE(f.sim.Scan.ScanRequested);
        EXPECT_EQ(notice, kOnlineWaitsForFocus) << "the student is told what the run waits for";
        clock.advance(200);
        EXPECT_FALSE(driver.running()) << "the run started while the drop-down kept the focus";
        EXPECT_FALSE(f.sim.ScanningIsOn);

        if (c.thenChosen != ControllerMode::Online) {
            ASSERT_TRUE(chooseEntry(c.thenChosen));
            EXPECT_FALSE(driver.running());
        }
        const bool oneRequested = c.thenChosen != ControllerMode::Offline;
        EXPECT_EQ(notice == kOnlineWaitsForFocus, oneRequested);

        // The student turns to the ladder.
        QTest::mouseClick(picture.viewport(), Qt::LeftButton, {}, QPoint(picture.viewport()->width() - 5, 5));
        EXPECT_FALSE(combo().hasFocus());
        EXPECT_FALSE(f.sim.Scan.ScanRequested);
        EXPECT_NE(notice, kOnlineWaitsForFocus);
        EXPECT_EQ(driver.running(), oneRequested) << "started on leaving the drop-down";
        clock.advance(500);
        EXPECT_EQ(driver.running(), c.runsOn);
        EXPECT_EQ(f.sim.ScanningIsOn, c.runsOn);
        EXPECT_EQ(shown(panel().singleScanButton()), c.thenChosen == ControllerMode::StepMode);
        EXPECT_EQ(combo().currentIndex(), c.thenChosen);
    }
    mode.onRunNotice = nullptr;
}

// A project whose last program has no routine keeps its mode whichever
// entry the student clicks: a box says why, and the drop-down shows the
// mode still in effect. Code still stops a run there.
TEST_F(ModeSelectorPanel, ALastProgramWithoutARoutineKeepsTheMode)
{
    LadderState &lad = f.sim.Routines;
    ASSERT_GE(lad.ProgCount, 1);
    const int kept = lad.RoutCounts[std::size_t(lad.ProgCount)];
    lad.RoutCounts[std::size_t(lad.ProgCount)] = 0;
    const QString why = QStringLiteral("The program \"%1\" has no routine, so the controller's mode cannot be changed: "
                                       "add a routine to that program first.")
                            .arg(lad.ProgNames[std::size_t(lad.ProgCount)]);
    for (const int entry : {ControllerMode::Online, ControllerMode::StepMode, ControllerMode::Offline}) {
        SCOPED_TRACE(entry);
        dialogs.expectBox("Varnholt", why);
        ASSERT_TRUE(clickEntry(entry));
        EXPECT_EQ(combo().currentIndex(), ControllerMode::Offline);
        EXPECT_EQ(mode.selected(), ControllerMode::Offline);
        EXPECT_FALSE(f.sim.Scan.ScanRequested);
        EXPECT_FALSE(shown(panel().singleScanButton()));
        EXPECT_EQ(panel().controllerPicture().toolTip(), "Offline");
    }
    lad.RoutCounts[std::size_t(lad.ProgCount)] = kept;
    // Step Mode chosen before the routine went: code still goes Offline.
    ASSERT_TRUE(clickEntry(ControllerMode::StepMode));
    lad.RoutCounts[std::size_t(lad.ProgCount)] = 0;
    mode.goOffline();
    EXPECT_EQ(combo().currentText(), "Offline");
    EXPECT_FALSE(shown(panel().singleScanButton()));
    lad.RoutCounts[std::size_t(lad.ProgCount)] = kept;
}

// Every choice of a mode ends with a shown I/O panel brought to the front.
TEST_F(ModeSelectorPanel, EveryModeChoiceBringsThePanelToTheFront)
{
    int raised = 0;
    mode.panelToFront = [&raised] { ++raised; };
    for (const int entry : {ControllerMode::StepMode, ControllerMode::Online, ControllerMode::Offline}) {
        SCOPED_TRACE(entry);
        const int before = raised;
        ASSERT_TRUE(clickEntry(entry));
        EXPECT_EQ(raised, before + 1);
    }
    mode.panelToFront = nullptr;
}

// Another window taking the keys while Online waits (the I/O panel does as
// Online is chosen) starts nothing; the run starts when the student comes
// back to the main window with a click on the ladder.
TEST_F(ModeSelectorPanel, AnotherWindowTakingTheKeysLeavesOnlineWaiting)
{
    ASSERT_TRUE(clickEntry(ControllerMode::Online));
    ASSERT_TRUE(f.sim.Scan.ScanRequested);
    combo().setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(combo().hasFocus());
    QWidget other;
    auto *box = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    box->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(box->hasFocus());
    clock.advance(200);
    EXPECT_FALSE(driver.running()) << "the keys went to another window";
    EXPECT_TRUE(f.sim.Scan.ScanRequested);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    platform::SurfaceView &picture = window->ladderView().picLadder();
    QTest::mouseClick(picture.viewport(), Qt::LeftButton, {}, QPoint(picture.viewport()->width() - 5, 5));
    EXPECT_TRUE(picture.hasFocus());
    EXPECT_TRUE(driver.running()) << "the ladder has the keys, the drop-down not";
    mode.goOffline();
    clock.advance(100);
}

// The palette reads the live mode: a click inserts only Offline, and a
// click refused (the program runs, or Step Mode is chosen) tells the
// student at once in the status line why nothing happened.
TEST_F(ModeSelectorPanel, ThePaletteInsertsOnlyWhileTheModeIsOffline)
{
    f.sim.Routines.RungSel = 1;
    f.sim.Routines.InstrSel = 1;
    const QString second = cell(1, 2);
    platform::Toolbar &buttons = window->palette().instructionButtons();
    const QPoint xic = buttons.buttonRect(buttons.indexOf(QStringLiteral("XIC"))).center();
    const auto statusLine = [this] { return window->mainStatusBar().text(QStringLiteral("LHSPanel")); };
    struct Case {
        int entry;
        const char *shown;
        bool scanning;
        bool inserts;
    };
    const Case cases[] = {
        {ControllerMode::Online, "Online", true, false},
        {ControllerMode::StepMode, "Step Mode", false, false},
        {ControllerMode::Offline, "Offline", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        choose(c.entry);
        clock.advance(100); // a run that was left ends at its next rung
        ASSERT_EQ(combo().currentText(), QLatin1String(c.shown));
        ASSERT_EQ(f.sim.ScanningIsOn, c.scanning);
        (void)window->mainStatusBar().setText(QStringLiteral("LHSPanel"), QStringLiteral("Ready"));
        f.sim.Routines.RungSel = 1;
        f.sim.Routines.InstrSel = 1;
        QTest::mouseClick(&buttons, Qt::LeftButton, {}, xic);
        EXPECT_EQ(cell(1, 2) == u"XIC,?", c.inserts);
        if (!c.inserts) {
            EXPECT_EQ(cell(1, 2), second);
            EXPECT_EQ(statusLine(), editor::kGoOfflineToEdit);
        } else {
            EXPECT_NE(statusLine(), editor::kGoOfflineToEdit);
        }
    }
}

// Undo and Redo while the program runs stop it first, by whichever way the
// student asks (the keys on the ladder, the Edit menu): the mode goes
// Offline with Single Scan gone, the ladder changes only once the scan has
// ended, and the status line says why the controller went Offline.
TEST_F(ModeSelectorPanel, UndoAndRedoWhileTheProgramRunsSetItOfflineFirst)
{
    ModeProgramRun run{mode};
    window->editCommands().setProgramRun(&run);
    platform::Toolbar &buttons = window->palette().instructionButtons();
    const QPoint xic = buttons.buttonRect(buttons.indexOf(QStringLiteral("XIC"))).center();
    const auto statusLine = [this] { return window->mainStatusBar().text(QStringLiteral("LHSPanel")); };
    const auto editItem = [this](const char *prefix) -> QAction * {
        for (QAction *a : window->editMenu().actions())
            if (a->text().startsWith(QLatin1String(prefix)))
                return a;
        return nullptr;
    };
    f.sim.Routines.RungSel = 1;
    f.sim.Routines.InstrSel = 1;
    const QString before = cell(1, 2);
    QTest::mouseClick(&buttons, Qt::LeftButton, {}, xic);
    ASSERT_EQ(cell(1, 2), u"XIC,?");

    struct Case {
        const char *how;
        int entry;
        std::function<void()> ask;
        bool undone; // the contact inserted is gone once the swap ran
    };
    platform::SurfaceView &picture = window->ladderView().picLadder();
    const auto key = [&picture](Qt::Key k) {
        picture.setFocus();
        QTest::keyClick(&picture, k, Qt::ControlModifier);
    };
    const Case cases[] = {
        {"Ctrl+Z Online", ControllerMode::Online, [&] { key(Qt::Key_Z); }, true},
        {"Ctrl+Y Online", ControllerMode::Online, [&] { key(Qt::Key_Y); }, false},
        {"Edit > Undo in Step Mode", ControllerMode::StepMode, [&] { editItem("&Undo")->trigger(); }, true},
        {"Edit > Redo Online", ControllerMode::Online, [&] { editItem("&Redo")->trigger(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        choose(c.entry);
        ASSERT_EQ(mode.selected(), c.entry);
        const bool passRuns = driver.running();
        ASSERT_EQ(passRuns, c.entry == ControllerMode::Online);
        const QString shownBefore = cell(1, 2);
        (void)window->mainStatusBar().setText(QStringLiteral("LHSPanel"), QStringLiteral("Ready"));
        c.ask();
        EXPECT_EQ(combo().currentText(), "Offline");
        EXPECT_FALSE(shown(panel().singleScanButton()));
        if (passRuns) {
            EXPECT_EQ(cell(1, 2), shownBefore) << "never under the running scan";
            clock.advance(100); // the pass ends at its next rung
        }
        EXPECT_FALSE(driver.running());
        EXPECT_EQ(cell(1, 2), c.undone ? before : QStringLiteral("XIC,?"));
        EXPECT_EQ(statusLine(), kUndoStoppedTheRun);
    }

    // Offline, the swap is at once and nothing is told.
    (void)window->mainStatusBar().setText(QStringLiteral("LHSPanel"), QStringLiteral("Ready"));
    key(Qt::Key_Z);
    EXPECT_EQ(cell(1, 2), before);
    EXPECT_EQ(statusLine(), u"Ready");
    window->editCommands().setProgramRun(nullptr);
}

// Every choice of mode closes the rung comment editor without storing what
// was typed, and the ladder forgets its selection: nothing is selected until
// the student selects again.
TEST_F(ModeSelectorPanel, AChoiceOfModeClosesTheCommentEditorAndForgetsTheSelection)
{
    platform::SurfaceView &picture = window->ladderView().picLadder();
    QWidget *commentPanel = window->findChild<QWidget *>(QStringLiteral("picRungComm"));
    ASSERT_TRUE(commentPanel);
    const QString comment = cell(1, 0);
    struct Case {
        int entry;
        const char *shown;
    };
    for (const Case c : {Case{ControllerMode::StepMode, "Step Mode"}, Case{ControllerMode::Offline, "Offline"},
                         Case{ControllerMode::Online, "Online"}}) {
        SCOPED_TRACE(c.shown);
        // The rung chosen by its number, its comment editor opened by its key.
        const ElemPosn &rung = f.sim.LadderView.Posns.at(1, 0);
        const QPoint number = QPoint(10, int(rung.HitTop) + 4) - picture.scrollPosition();
        QTest::mouseClick(picture.viewport(), Qt::LeftButton, {}, number);
        ASSERT_EQ(f.sim.Routines.RungSel, 1);
        QTest::keyClick(&picture, Qt::Key_D, Qt::ControlModifier);
        ASSERT_TRUE(commentPanel->isVisible());
        QPlainTextEdit *text = commentPanel->findChild<QPlainTextEdit *>();
        ASSERT_TRUE(text);
        text->setPlainText(QStringLiteral("typed, not stored"));
        f.sim.LadderLine.ParamSel = 2;

        choose(c.entry);
        EXPECT_FALSE(commentPanel->isVisible());
        EXPECT_EQ(cell(1, 0), comment) << "the typed comment is not stored";
        EXPECT_EQ(f.sim.Routines.RungSel, -1);
        EXPECT_EQ(f.sim.Routines.InstrSel, -1);
        EXPECT_EQ(f.sim.LadderLine.ParamSel, -1);
    }
    mode.goOffline();
    clock.advance(100);
}

// Going Online runs the continuous task's main routine, whichever routine
// was open: the ladder shows it from its top left, its tab names it and the
// organizer selects it.
struct ModeSelectorTwoRoutines : ModeSelectorPanel {
    QString project() const override { return QStringLiteral("tworoutines.V5X"); }
};

TEST_F(ModeSelectorTwoRoutines, GoingOnlineNamesAndSelectsTheRoutineThatRuns)
{
    window->FillTreeView();
    window->openRoutine(QStringLiteral("MainProgram"), QStringLiteral("Sub"));
    const platform::TabStrip *tabs = window->findChild<platform::TabStrip *>(QStringLiteral("SSTab1"));
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->caption(1), "Sub - MainProgram");
    // The organizer's routine nodes follow "Program Tags" under the program.
    platform::TreeView &tree = window->organizer().organizerTree();
    const platform::NodeId program = tree.child(tree.node(QStringLiteral("MainTask")));
    const platform::NodeId sub = tree.next(tree.next(tree.child(program)));
    ASSERT_EQ(tree.text(sub), "Sub");
    tree.select(sub);

    choose(ControllerMode::Online);
    EXPECT_EQ(f.sim.Routines.Organizer.LatestRout, "MainRoutine");
    EXPECT_EQ(tabs->caption(1), "MainRoutine - MainProgram");
    EXPECT_EQ(tree.text(tree.selectedNode()), "MainRoutine");
    EXPECT_EQ(window->ladderView().picLadder().scrollPosition(), QPoint(0, 0));
    mode.goOffline();
    clock.advance(100);
}

TEST_F(ModeSelectorPanel, BothGroupsFitThePanelLeftOfControllerProperties)
{
    const QRect panelRect(QPoint(0, 0), panel().size());
    EXPECT_EQ(panel().geometry(), QRect(0, 0, 281, 106));
    ASSERT_EQ(cmdPLC().parentWidget(), panel().parentWidget());
    const QRect plc = cmdPLC().geometry().translated(-panel().pos());
    auto check = [&](const char *state) {
        SCOPED_TRACE(state);
        for (QWidget *w : panel().findChildren<QWidget *>()) {
            if (!w->isVisibleTo(&panel()) || w->objectName().isEmpty() || w->objectName().endsWith(u"Group"))
                continue;
            SCOPED_TRACE(w->objectName().toStdString());
            const QRect r(w->mapTo(&panel(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(panelRect.contains(r)) << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
            EXPECT_FALSE(r.intersects(plc));
            const QFontMetrics metrics = w->fontMetrics();
            if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
                EXPECT_LE(metrics.horizontalAdvance(label->text()), r.width()) << label->text().toStdString();
                EXPECT_LE(metrics.height(), r.height());
            }
            if (auto *button = qobject_cast<QPushButton *>(w)) {
                EXPECT_LE(button->sizeHint().width(), r.width());
            }
            if (auto *text = qobject_cast<QLineEdit *>(w)) {
                EXPECT_LT(metrics.horizontalAdvance(text->text()), r.width() - 4);
            }
        }
        // "Single Scan" covers nothing the panel shows: no lamp, caption or box.
        const QPushButton &scan = panel().singleScanButton();
        const QRect scanRect(scan.mapTo(&panel(), QPoint(0, 0)), scan.size());
        for (QWidget *w : panel().findChildren<QWidget *>()) {
            if (w == &scan || !w->isVisibleTo(&panel()) || w->objectName().endsWith(u"Group")
                || w->parentWidget() == &scan || scan.isAncestorOf(w))
                continue;
            const QRect r(w->mapTo(&panel(), QPoint(0, 0)), w->size());
            EXPECT_FALSE(r.intersects(scanRect)) << "Single Scan covers " << w->objectName().toStdString();
        }
        // Controller Properties stays on top and takes the click.
        const QPoint centre = cmdPLC().geometry().center();
        EXPECT_EQ(cmdPLC().parentWidget()->childAt(centre), &cmdPLC());
    };

    choose(ControllerMode::StepMode);
    ASSERT_TRUE(shown(panel().singleScanButton()));
    check("controller group, Step Mode");
    saveTopLeft(QStringLiteral("statuspanel-controller.png"));

    QString tag = QStringLiteral("Local:1:I.Data.3");
    QString value = QStringLiteral("1");
    EnterForce(f.sim, tag, value);
    ASSERT_TRUE(panel().forceLampsShown());
    ASSERT_EQ(panel().findChild<QLabel *>(QStringLiteral("lblIOForL3"))->text(), "Installed");
    ASSERT_EQ(panel().findChild<QLabel *>(QStringLiteral("lblIOForL2"))->text(), "Disabled");
    check("force group, installed and disabled");
    saveTopLeft(QStringLiteral("statuspanel-forces.png"));
}

} // namespace
} // namespace varnholt
