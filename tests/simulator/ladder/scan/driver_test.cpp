// The driver's pace on the virtual clock, its refusals and fault path, the
// mode selector over it, and the end of a run.

#include "scanfixture.h"

#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/scandriver.h"
#include "platform/forms/busycursor.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/ladderhooks.h"
#include "tests/support/scripteddialogs.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace varnholt::testing {
namespace {

class Driver : public ScanFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        for (const char *t : {"a", "y", "z", "w"})
            tag(t, "BOOL");
        tag("n", "DINT");
        counter("C", 1000);
        driver.onFinished = [this] { ++finished; };
    }
    // The number of passes so far: programs count them with C, a false
    // CTU rung then a true one.
    int passCount() { return read("C.ACC").toInt(); }

    ScanDriver driver{sim, table};
    int finished = 0;
};

TEST_F(Driver, OneRungEveryTenMilliseconds)
{
    mainRungs({"OTE(y)", "OTE(z)", "OTE(w)"});
    ASSERT_TRUE(driver.start(prog, 1));
    EXPECT_EQ(read("y"), "1"); // the first rung runs at once
    EXPECT_EQ(read("z"), "0");
    clock.advance(9);
    EXPECT_EQ(read("z"), "0");
    clock.advance(1);
    EXPECT_EQ(read("z"), "1");
    EXPECT_EQ(read("w"), "0");
    clock.advance(10);
    EXPECT_EQ(read("w"), "1");
    sim.ScanningIsOn = false;
    clock.advance(100);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(driver.running());
}

// The write-back of the run's values shows the hourglass while it runs.
TEST_F(Driver, TheWriteBackShowsTheHourglass)
{
    mainRungs({"OTE(y)"});
    bool shown = false;
    driver.stepMode = [&] {
        shown = platform::busyCursorShown();
        return false;
    };
    ASSERT_TRUE(driver.start(prog, 1));
    EXPECT_FALSE(platform::busyCursorShown());
    sim.ScanningIsOn = false;
    clock.advance(100);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(platform::busyCursorShown());
}

TEST_F(Driver, StartingWhileRunningIsIgnored)
{
    mainRungs({"AFI()CTU(C,0,0)", "CTU(C,0,0)", "OTE(y)"});
    ASSERT_TRUE(driver.start(prog, 1));
    EXPECT_FALSE(driver.start(prog, 1));
    clock.advance(200);
    EXPECT_EQ(passCount(), 7); // 21 rungs in 200 ms, three a pass: one run only
}

TEST_F(Driver, ModalWindowHoldsTheScan)
{
    bool modal = false;
    driver.modalOpen = [&] { return modal; };
    mainRungs({"OTE(y)", "OTE(z)"});
    ASSERT_TRUE(driver.start(prog, 1));
    modal = true;
    clock.advance(100);
    EXPECT_EQ(read("z"), "0");
    modal = false;
    clock.advance(10);
    EXPECT_EQ(read("z"), "1");
}

TEST_F(Driver, TheLastPassIsShownOnceBeforeTheRunLeaves)
{
    // Scanning switched off, and a Single Scan: the I/O panel is handed the
    // outputs of the pass that ran last, before the write-back.
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single);
        QStringList order;
        driver.afterLastPass = [&] { order << QStringLiteral("last pass z=") + read("z"); };
        driver.onFinished = [&] { order << QStringLiteral("finished"); };
        set("z", "0");
        set("y", "0");
        mainRungs({"OTE(y)", "XIC(y)OTE(z)"});
        sim.Scan.SinglePass = single;
        ASSERT_TRUE(driver.start(prog, 1));
        clock.advance(30);
        if (!single) {
            EXPECT_TRUE(order.isEmpty());
            sim.ScanningIsOn = false;
        }
        clock.advance(100);
        EXPECT_EQ(order, QStringList({"last pass z=1", "finished"}));
    }
}

ExecStatus throwing(ExecFrame &)
{
    throw std::runtime_error("broken table");
}

TEST_F(Driver, FaultInTheEngineGoesOfflineAndRunsTheLeavingSteps)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", "The scan stopped on an internal fault: broken table");
    // The program's rows and one whose executor throws.
    static const std::vector<InstructionInfo> rows = [] {
        std::vector<InstructionInfo> r(instructionRows().begin(), instructionRows().end());
        r.push_back({"BAD", throwing, InstrKind::Output});
        return r;
    }();
    table = InstructionTable(rows);
    QString faulted;
    driver.onFault = [&](const QString &text) { faulted = text; };
    mainRungs({"OTE(y)", "BAD()"});
    ASSERT_TRUE(driver.start(prog, 1));
    clock.advance(50);
    EXPECT_FALSE(sim.ScanningIsOn);
    EXPECT_FALSE(driver.running());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(faulted.isEmpty());
}

TEST_F(Driver, MajorFaultIsShownAndEndsTheRun)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBoxContaining("Varnholt", "Major fault: subroutine calls nested more than 64 deep.");
    program({routine("Main", {"JSR(Main,0)"})});
    ASSERT_TRUE(driver.start(prog, 1));
    clock.advance(2000);
    EXPECT_FALSE(driver.running());
    EXPECT_EQ(finished, 1);
}

TEST_F(Driver, ActionsWaitForTheWriteBackWhichMayBeSkipped)
{
    mainRungs({"OTE(y)"});
    ASSERT_TRUE(driver.start(prog, 1));
    int ran = 0;
    driver.whenStopped([&] { ++ran; }, true);
    EXPECT_EQ(ran, 0);
    sim.ScanningIsOn = false;
    clock.advance(50);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(sim.Lifecycle.SkipValueSave); // used once
    driver.whenStopped([&] { ++ran; }, false);
    EXPECT_EQ(ran, 2); // nothing runs: at once
}

class Mode : public Driver {
protected:
    void SetUp() override
    {
        Driver::SetUp();
        sim.TaskData.assign(3, TaskRow{});
        sim.TaskData[0][taskfield::Name] = "MainTask";
        sim.TaskData[0][taskfield::Type] = "CONTINUOUS";
        sim.TaskData[1][taskfield::ScheduledProgram] = "MainProgram";
        mode.programToScan = [this](const QString &name) -> std::optional<ScanProgram> {
            if (name != prog.name)
                return std::nullopt;
            return prog;
        };
        mode.fillEntries(true);
    }
    ControllerMode mode{sim, driver};
};

// While the box that tells a major fault is up, the mode already reads
// Offline, the controller holds the fault and the tag database the run's
// values (the Offline ladder shows them); the next run starts clear.
TEST_F(Mode, AMajorFaultIsOfflineWhileItsBoxIsUp)
{
    class Watching : public testsupport::ScriptedDialogs {
    public:
        explicit Watching(std::function<void()> seen) : m_seen(std::move(seen)) {}
        platform::MsgAnswer messageBox(const platform::MessageBoxRequest &request) override
        {
            m_seen();
            return ScriptedDialogs::messageBox(request);
        }

    private:
        std::function<void()> m_seen;
    };
    const auto stored = [this] {
        const TagTable &t = tagTable(0);
        const auto rows = sim.conn.query(
            QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = 'n'").arg(t.column(u"Value"), t.table, t.pathColumn));
        return rows.empty() ? QString() : rows.rows[0][u"v"];
    };
    {
        const TagTable &t = tagTable(0);
        ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES ('n', ?, '0', 'DINT')")
                                      .arg(t.table, t.pathColumn, t.column(u"ProgName"), t.column(u"Value"),
                                           t.column(u"DataType")),
                                  {kControllerScope}));
    }
    int selectedThen = -1;
    QString faultThen, storedThen;
    Watching dialogs([&] {
        selectedThen = mode.selected();
        faultThen = sim.Scan.MajorFault;
        storedThen = stored();
    });
    const QString fault = QStringLiteral("Major fault: subroutine calls nested more than 64 deep.");
    dialogs.expectBoxContaining("Varnholt", fault);
    program({routine("Main", {"ADD(n,1,n)", "JSR(Main,0)"})});
    mode.click(ControllerMode::Online);
    mode.lostFocus();
    clock.advance(2000);
    EXPECT_EQ(selectedThen, ControllerMode::Offline);
    EXPECT_TRUE(faultThen.startsWith(fault)) << faultThen.toStdString();
    EXPECT_EQ(sim.Scan.MajorFault, faultThen);
    EXPECT_EQ(storedThen, read("n")) << "the tag database still held the values from before the run";
    EXPECT_NE(storedThen, "0");
    EXPECT_FALSE(driver.running());

    mainRungs({"OTE(y)"});
    mode.click(ControllerMode::Online);
    mode.lostFocus();
    EXPECT_EQ(sim.Scan.MajorFault, "");
}

TEST_F(Mode, OnlineStartsOnLostFocusAndOfflineStops)
{
    mainRungs({"AFI()CTU(C,0,0)", "CTU(C,0,0)"});
    mode.click(ControllerMode::Online);
    EXPECT_EQ(mode.status().toolTip, "Online");
    EXPECT_FALSE(driver.running());
    mode.lostFocus();
    EXPECT_TRUE(driver.running());
    EXPECT_TRUE(mode.status().runLight);
    clock.advance(95);
    EXPECT_EQ(passCount(), 5);
    mode.click(ControllerMode::Offline);
    EXPECT_FALSE(mode.status().runLight);
    EXPECT_EQ(mode.status().toolTip, "Offline");
    clock.advance(100);
    EXPECT_EQ(passCount(), 5); // stopped at once
    EXPECT_FALSE(driver.running());
}

// The RUN lamp and the ladder's running look show a run that answers: none
// while the start is still to come (compiling a long program keeps the keys
// waiting), both as soon as the run has started, and none for a start the
// engine refused.
TEST_F(Mode, OnlineShowsItselfOnceTheRunHasStarted)
{
    struct DrawWatch : LadderGridStandIn {
        explicit DrawWatch(Simulator &s) : sim(s) {}
        void DrawLadder() override { drawnRunning.push_back(sim.ScanningIsOn); }
        Simulator &sim;
        std::vector<bool> drawnRunning; // ScanningIsOn at each redraw
    };
    struct Case {
        const char *name;
        QStringList rungs;
        const char *refusal; // a part of the start's refusal; nullptr: it runs
    };
    for (const Case &c : {Case{"a program that runs", {"OTE(y)"}, nullptr},
                          Case{"a program the engine refuses", {"OTE(y)"}, "has no routine to run"}}) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedDialogs dialogs;
        if (c.refusal)
            dialogs.expectBoxContaining("Varnholt", c.refusal);
        DrawWatch watch(sim);
        sim.Ladder = &watch;
        int notices = 0;
        mode.changed = [&] { ++notices; };
        mainRungs(c.rungs);
        mode.click(ControllerMode::Online);
        if (c.refusal)
            prog.routines.resize(1); // gone before the start: the engine refuses it
        EXPECT_FALSE(mode.status().runLight) << "no lamp before the run starts";
        EXPECT_TRUE(watch.drawnRunning.empty()) << "no running look before the run starts";
        const int before = notices;
        watch.drawnRunning.clear();
        mode.lostFocus();
        const bool runs = c.refusal == nullptr;
        EXPECT_EQ(driver.running(), runs);
        EXPECT_EQ(mode.status().runLight, runs);
        EXPECT_GT(notices, before) << "the panel hears of the lamp either way";
        // Started: one redraw, in the running look; refused: the Offline look.
        EXPECT_EQ(watch.drawnRunning, std::vector<bool>{runs});
        mode.click(ControllerMode::Offline);
        clock.advance(100);
        sim.Ladder = nullptr;
        mode.changed = nullptr;
    }
}

TEST_F(Mode, OnlineWithNothingToRunIsRefused)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", "There is no routine to run in program \"Other\": the controller stays Offline.");
    sim.TaskData[1][taskfield::ScheduledProgram] = "Other";
    mainRungs({"OTE(y)"});
    mode.click(ControllerMode::Online);
    EXPECT_EQ(mode.selected(), ControllerMode::Offline);
    EXPECT_FALSE(mode.status().runLight);
    EXPECT_FALSE(sim.Scan.ScanRequested);
}

TEST_F(Mode, OnlineWithoutAScheduledProgramSaysSoWithoutAnEmptyName)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", "No task runs a program, so there is nothing to run: the controller stays Offline.");
    sim.TaskData[1][taskfield::ScheduledProgram] = "";
    sim.Routines.Organizer.LatestProg.clear();
    mainRungs({"OTE(y)"});
    mode.click(ControllerMode::Online);
    EXPECT_EQ(mode.selected(), ControllerMode::Offline);
}

TEST_F(Mode, StepModeRunsOnePassPerPress)
{
    mainRungs({"AFI()CTU(C,0,0)", "CTU(C,0,0)", "OTE(y)"});
    mode.click(ControllerMode::StepMode);
    EXPECT_TRUE(mode.status().singleScanVisible);
    EXPECT_FALSE(mode.status().runLight);
    mode.singleScan();
    EXPECT_TRUE(mode.status().runLight);
    clock.advance(200);
    EXPECT_EQ(passCount(), 1);
    EXPECT_FALSE(driver.running());
    mode.singleScan();
    clock.advance(200);
    EXPECT_EQ(passCount(), 2);
}

// The program of a count before a JSR, one in the subroutine and one after
// the JSR: each press runs all three once, values carry from press to
// press, S:FS is on in the first pass after Step Mode was chosen only, and a
// press while a pass runs has its own pass follow.
TEST_F(Mode, EachSingleScanRunsTheWholeMainRoutineWithItsSubroutine)
{
    for (const char *t : {"Main_Count", "Sub_Count", "After_Count", "First_Passes"})
        tag(t, "DINT");
    program({routine("MainRoutine", {"XIC(S:FS)ADD(First_Passes,1,First_Passes)", "ADD(Main_Count,1,Main_Count)",
                                     "JSR(Sub,0)", "ADD(After_Count,1,After_Count)"}),
             routine("Sub", {"ADD(Sub_Count,1,Sub_Count)"})});
    const auto counts = [this] {
        return (read("Main_Count") + " " + read("Sub_Count") + " " + read("After_Count") + " " + read("First_Passes"))
            .toStdString();
    };
    mode.click(ControllerMode::StepMode);
    for (int press = 1; press <= 3; ++press) {
        mode.singleScan();
        clock.advance(500);
        EXPECT_FALSE(driver.running());
        const std::string n = std::to_string(press);
        EXPECT_EQ(counts(), n + " " + n + " " + n + " 1") << "press " << press;
    }
    mode.singleScan();
    mode.singleScan(); // while the pass of the press before runs
    clock.advance(1000);
    EXPECT_EQ(counts(), "5 5 5 1");
    mode.click(ControllerMode::Offline);
    mode.click(ControllerMode::StepMode);
    mode.singleScan();
    clock.advance(500);
    EXPECT_EQ(counts(), "6 6 6 2") << "S:FS is on again in the first pass after Step Mode was chosen";
}

// The first Single Scan after Step Mode is chosen starts the running: a
// sealed-in coil (a starts it, y holds it) starts from off; the presses
// after it carry the running on, and the seal holds from press to press.
TEST_F(Mode, TheFirstSingleScanStartsTheCoilsFromOff)
{
    mainRungs({"[XIC(a),XIC(y)]OTE(y)"});
    set("y", "1");
    mode.click(ControllerMode::StepMode);
    const auto press = [this](const char *a) {
        set("a", a);
        mode.singleScan();
        clock.advance(200);
        EXPECT_FALSE(driver.running());
        return read("y");
    };
    EXPECT_EQ(press("0"), "0") << "the coil saved on held itself in";
    EXPECT_EQ(press("1"), "1");
    EXPECT_EQ(press("0"), "1") << "a later press cleared the coil";
    mode.click(ControllerMode::Offline);
    mode.click(ControllerMode::StepMode);
    EXPECT_EQ(press("0"), "0") << "Step Mode chosen again starts the running again";
}

// The pass the focus starts is Step Mode's first (S:FS on); the press
// after it runs the next one.
TEST_F(Mode, OnlineThenStepModeBeforeLeavingRunsOnePass)
{
    tag("First_Passes", "DINT");
    mainRungs({"AFI()CTU(C,0,0)", "CTU(C,0,0)", "XIC(S:FS)ADD(First_Passes,1,First_Passes)"});
    mode.click(ControllerMode::Online);
    mode.click(ControllerMode::StepMode);
    mode.lostFocus();
    clock.advance(500);
    EXPECT_EQ(passCount(), 1);
    EXPECT_EQ(read("First_Passes"), "1");
    EXPECT_TRUE(mode.status().singleScanVisible);
    EXPECT_FALSE(driver.running());
    mode.singleScan();
    clock.advance(500);
    EXPECT_EQ(passCount(), 2);
    EXPECT_EQ(read("First_Passes"), "1") << "S:FS on again in the second pass of Step Mode";
}

// While Online waits for the focus to leave the drop-down, the status line
// says so; the text goes once the run starts or Offline is chosen, and
// stays while Step Mode keeps the request.
TEST_F(Mode, OnlineSaysWhatTheRunWaitsFor)
{
    QStringList notices;
    mode.onRunNotice = [&notices](const QString &text) { notices << text; };
    const auto waiting = [&notices] { return !notices.isEmpty() && notices.back() == kOnlineWaitsForFocus; };
    mainRungs({"OTE(y)"});
    struct Case {
        const char *name;
        int thenChosen; // before the focus leaves; Online: nothing more
        bool runs;
    };
    for (const Case c : {Case{"the focus leaves", ControllerMode::Online, true},
                         Case{"Step Mode, then the focus leaves", ControllerMode::StepMode, true},
                         Case{"Offline before it leaves", ControllerMode::Offline, false}}) {
        SCOPED_TRACE(c.name);
        notices.clear();
        mode.click(ControllerMode::Online);
        EXPECT_TRUE(waiting());
        if (c.thenChosen != ControllerMode::Online)
            mode.click(c.thenChosen);
        EXPECT_EQ(waiting(), c.thenChosen != ControllerMode::Offline);
        mode.lostFocus();
        EXPECT_EQ(driver.running(), c.runs);
        EXPECT_FALSE(waiting());
        mode.click(ControllerMode::Offline);
        clock.advance(500);
        ASSERT_FALSE(driver.running());
    }
    mode.onRunNotice = nullptr;
}

TEST_F(Mode, OnlineThenOfflineBeforeLeavingStartsNothing)
{
    mainRungs({"OTE(y)"});
    mode.click(ControllerMode::Online);
    mode.click(ControllerMode::Offline);
    mode.lostFocus();
    EXPECT_FALSE(driver.running());
    EXPECT_EQ(read("y"), "0");
}

TEST_F(Mode, EntriesFollowTheOpenProject)
{
    sim.ProjectLoaded = false;
    mode.syncEntries();
    EXPECT_EQ(mode.entries(), QStringList{"No Controller"});
    sim.ProjectLoaded = true;
    mode.syncEntries();
    EXPECT_EQ(mode.entries(), (QStringList{"Offline", "Online", "Step Mode"}));
    EXPECT_EQ(mode.selected(), ControllerMode::Offline);
}

TEST_F(Mode, ResetAskedDuringTheScanRunsAfterItStopped)
{
    mainRungs({"OTE(y)"});
    mode.click(ControllerMode::Online);
    mode.lostFocus();
    bool reset = false;
    mode.stopThen([&] { reset = true; }, true);
    EXPECT_FALSE(reset);
    EXPECT_EQ(mode.selected(), ControllerMode::Offline);
    clock.advance(50);
    EXPECT_TRUE(reset);
}

// Step Mode between two passes runs no scan, but the program is not
// stopped: the action waits for Offline all the same.
TEST_F(Mode, StopThenLeavesStepModeBeforeTheAction)
{
    mainRungs({"OTE(y)"});
    mode.click(ControllerMode::StepMode);
    ASSERT_TRUE(mode.status().singleScanVisible);
    int selectedWhenRun = -1;
    mode.stopThen([&] { selectedWhenRun = mode.selected(); }, false);
    EXPECT_EQ(selectedWhenRun, ControllerMode::Offline);
    EXPECT_FALSE(mode.status().singleScanVisible);
}

} // namespace
} // namespace varnholt::testing
