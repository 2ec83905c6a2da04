// The labs the course ships for the modules whose practice needs no world
// (they run on the I/O rack panel), their solutions opened as the open
// command opens them and scanned while a student works the panel's devices:
// each step sets the input word of slot 1 as the panel's push buttons and
// switches leave it, runs a few passes and checks the outputs the lab's
// page says the student should see.

#include "scanfixture.h"

#include "simulator/ladder/model/ladderload.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/ladder/scan/ladderprogram.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"

#include <QDir>

#include <memory>

namespace varnholt::testing {
namespace {

// One thing the student does on the panel or in Monitor Tags, and what the
// lamps of an output slot then show.
struct PanelStep {
    std::int32_t inputs;  // the input word of slot 1 after the step
    std::int32_t watched; // the output bits the step looks at
    std::int32_t lit;     // which of them are on
    const char *what;
    int slot = 2;                 // the output module whose lamps are watched
    const char *tag = nullptr;    // a tag the student types a value into first
    const char *value = nullptr;
    const char *watchTag = nullptr; // a tag whose value the step checks too
    const char *watchValue = nullptr;
};

class CourseLab : public ScanFixture {
protected:
    void open(const QString &lab)
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        services = std::make_unique<ProjectReadServices>(sim);
        const QString path = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
            QStringLiteral("../../../../labs/teacher/") + lab + QStringLiteral(".V5X"));
        const ReadStatus read = ReadProjectSections(services->context(), path);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        LoadLADS(sim);
        const std::optional<ScanProgram> program = scanProgramOf(sim, QStringLiteral("MainProgram"));
        ASSERT_TRUE(program);
        prog = *program;
    }

    // The steps in order, from a panel at rest (restInputs) on a started run.
    void work(std::int32_t restInputs, std::initializer_list<PanelStep> steps)
    {
        sim.IO.InputWords[1] = restInputs;
        ASSERT_EQ(start(), "");
        passes(2);
        for (const PanelStep &s : steps) {
            if (s.tag)
                set(QString::fromLatin1(s.tag), QString::fromLatin1(s.value));
            sim.IO.InputWords[1] = s.inputs;
            for (int p = 0; p < 3; ++p) {
                clock.advance(50);
                passes(1);
            }
            EXPECT_EQ(sim.IO.OutputWords[std::size_t(s.slot)] & s.watched, s.lit) << s.what;
            if (s.watchTag) {
                EXPECT_EQ(read(QString::fromLatin1(s.watchTag)), QString::fromLatin1(s.watchValue)) << s.what;
            }
        }
    }

    testsupport::ScriptedDialogs dialogs; // any box fails the test
    std::unique_ptr<ProjectReadServices> services;
};

// Lab 5-1: Start (input 0), a normally closed Stop (1), Jog (2) and a
// normally closed overload contact (3); the motor on output 0, the run lamp
// on output 1.
TEST_F(CourseLab, Lab05_1StartsStopsAndJogsFailSafe)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("Lab05_1")));
    constexpr std::int32_t kStart = 1, kStop = 2, kJog = 4, kOverload = 8, kRest = kStop | kOverload;
    constexpr std::int32_t kMotor = 1, kLamp = 2, kBoth = kMotor | kLamp;
    work(kRest, {
                    {kRest, kBoth, 0, "at rest the motor is off"},
                    {kRest | kStart, kBoth, kBoth, "Start starts the motor and lights the run lamp"},
                    {kRest, kBoth, kBoth, "the motor runs on when Start is released"},
                    {kOverload, kBoth, 0, "Stop pressed: its contact opens and the motor stops"},
                    {kRest, kBoth, 0, "the motor stays off when Stop is released"},
                    {kRest | kJog, kBoth, kMotor, "Jog held runs the motor; the run lamp stays dark"},
                    {kRest, kBoth, 0, "Jog released: the jog does not seal in"},
                    {kRest | kStart, kBoth, kBoth, "started again"},
                    {kRest, kBoth, kBoth, "running"},
                    {kStop, kBoth, 0, "the overload trips: the motor stops"},
                    {kRest, kBoth, 0, "the overload resets: the motor does not start by itself"},
                    {kOverload, kBoth, 0, "the stop wire is broken: its input reads 0"},
                    {kOverload | kStart, kBoth, 0, "with the stop wire broken, Start cannot start the motor"},
                    {kOverload | kJog, kBoth, 0, "nor can Jog"},
                });
}

// Lab 6-1: the switches of slot 1 read as the number Switch_Word; the lamps
// of slot 4 show the last element of Recipe, whatever the student types into
// it; the alias Bit5_Lamp (lamp 5 of slot 2) follows bit 5 of Switch_Word.
TEST_F(CourseLab, Lab06_1ShowsNumbersOnTheLamps)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("Lab06_1")));
    constexpr std::int32_t kAll = 0xFFFF, kBit5 = 1 << 5;
    work(0, {
                {0, kAll, 4660, "Recipe[9], 16#1234, on the lamps of slot 4", 4},
                {0, kAll, 170, "2#1010_1010 typed into Recipe[9]", 4, "Recipe[9]", "2#1010_1010"},
                {0, kAll, 255, "16#FF typed into Recipe[9]", 4, "Recipe[9]", "16#FF"},
                {0b101, kAll, 255, "switches do not move the lamps of slot 4", 4},
                {0b101, kBit5, 0, "switches 0 and 2: Switch_Word is 5, bit 5 is off"},
                {0b100101, kBit5, kBit5, "switch 5 on: Bit5_Lamp lights"},
                {0b100000, kBit5, kBit5, "bit 5 alone"},
                {0, kBit5, 0, "all switches off"},
            });
    EXPECT_EQ(read(QStringLiteral("Switch_Word")), "0");
    sim.IO.InputWords[1] = 0b101;
    passes(2);
    EXPECT_EQ(read(QStringLiteral("Switch_Word")), "5") << "the switches 0 and 2 read as 1 + 4";
}

// Lab 7-1: Start (input 0) and a normally closed Stop (1) seal the motor
// (output 0) in; each press of Count (2) adds one to Presses however many
// scans it is held; a high level (3) latches the alarm lamp (output 1) and
// Acknowledge (4) unlatches it, the lower rung winning while both are on.
// Section 4-6's FirstRung, as its pages leave it: Start (input 0) and a
// normally closed Stop (input 1), the motor on output 0 sealed in by its own
// contact.
TEST_F(CourseLab, FirstRungSealsInAndStopsAsSection4_6Shows)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("FirstRung")));
    constexpr std::int32_t kStart = 1, kStop = 2, kRest = kStop, kMotor = 1;
    work(kRest, {
                    {kRest, kMotor, 0, "at rest the motor is off"},
                    {kRest | kStart, kMotor, kMotor, "Start pressed: the motor runs"},
                    {kRest, kMotor, kMotor, "Start let go: the motor's own contact holds it"},
                    {0, kMotor, 0, "Stop pressed: its bit drops and the XIC opens the rung"},
                    {kRest, kMotor, 0, "Stop let go: it stays off until Start"},
                    {kStart, kMotor, 0, "Stop beats a held Start"},
                    {0, kMotor, 0, "a broken wire to Stop reads as pressed: the motor cannot start"},
                });
}

TEST_F(CourseLab, Lab07_1SealsCountsOncePerPressAndLatches)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("Lab07_1")));
    constexpr std::int32_t kStart = 1, kStop = 2, kCount = 4, kHigh = 8, kAck = 16, kRest = kStop;
    constexpr std::int32_t kMotor = 1, kAlarm = 2, kBoth = kMotor | kAlarm;
    work(kRest, {
                    {kRest, kBoth, 0, "at rest nothing is on", 2, nullptr, nullptr, "Presses", "0"},
                    {kRest | kStart, kBoth, kMotor, "Start starts the motor"},
                    {kRest, kBoth, kMotor, "the seal-in holds it when Start is released"},
                    {0, kBoth, 0, "Stop pressed: its contact opens and the motor stops"},
                    {kRest | kStart, kBoth, kMotor, "started again"},
                    {kStart, kBoth, 0, "Stop beats a held Start"},
                    {kRest, kBoth, 0, "stays off when both are released"},
                    {kRest | kCount, kBoth, 0, "a press counts one", 2, nullptr, nullptr, "Presses", "1"},
                    {kRest | kCount, kBoth, 0, "held over more scans it still counts one", 2, nullptr, nullptr, "Presses", "1"},
                    {kRest, kBoth, 0, "released", 2, nullptr, nullptr, "Presses", "1"},
                    {kRest | kCount, kBoth, 0, "the second press counts two", 2, nullptr, nullptr, "Presses", "2"},
                    {kRest, kBoth, 0, "released again"},
                    {kRest | kHigh, kBoth, kAlarm, "a high level latches the alarm"},
                    {kRest, kBoth, kAlarm, "the alarm stays on after the level falls"},
                    {kRest | kAck, kBoth, 0, "Acknowledge unlatches it"},
                    {kRest | kHigh | kAck, kBoth, 0, "level high and Acknowledge held: the lower rung, the unlatch, wins"},
                    {kRest | kHigh, kBoth, kAlarm, "Acknowledge released while the level is high: latched again"},
                });
}

// Lab 15-1: the switches of slot 1 (inputs 0 to 3) say which of four nodes
// has a message; the token lamps of slot 2 (outputs 0 to 3) show the node
// that holds the token, the send lamps (outputs 4 to 7) the node sending.
// Each turn of the token is watched in scans of 10 ms from the moment it
// arrives until it moves on: the lamps must show that node, and only it,
// all the while, and the turn must last as long as the lab's page says.
TEST_F(CourseLab, Lab15_1PassesTheTokenAndSendsOnlyFromItsHolder)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("Lab15_1")));
    sim.IO.InputWords[1] = 0;
    ASSERT_EQ(start(), "");
    passes(2);
    struct Turn {
        std::int32_t inputs; // the nodes with a message, set as the token arrives
        int node;            // the node that holds the token, 0 to 3
        bool sends;
        int atLeastMs, atMostMs;
        const char *what;
        const char *rounds = nullptr; // Rounds once the token has moved on
    };
    const Turn turns[] = {
        {0, 0, false, 200, 300, "nothing to send: node 1 passes the token on after 0.25 s"},
        {0, 1, false, 250, 300, "node 2 passes it on"},
        {0, 2, false, 250, 300, "node 3 passes it on"},
        {0, 3, false, 250, 300, "node 4 passes it back to node 1", "1"},
        {0b1010, 0, false, 250, 300, "nodes 2 and 4 have messages: node 1 still passes at once"},
        {0b1010, 1, true, 1000, 1050, "node 2 sends for 1 s while it holds the token"},
        {0b1010, 2, false, 250, 300, "node 3 has none and passes it on"},
        {0b1010, 3, true, 1000, 1050, "node 4 sends for 1 s, then the token is round again", "2"},
        {0b0001, 0, true, 1000, 1050, "node 1 sends when its message comes"},
        {0b0001, 1, false, 250, 300, "node 1's message does not light node 2's send lamp"},
    };
    for (const Turn &turn : turns) {
        SCOPED_TRACE(turn.what);
        sim.IO.InputWords[1] = turn.inputs;
        const std::int32_t lamps = (1 << turn.node) | (turn.sends ? 1 << (turn.node + 4) : 0);
        const QString holder = QString::number(turn.node);
        ASSERT_EQ(read(QStringLiteral("Holder")), holder);
        int heldMs = 0;
        while (read(QStringLiteral("Holder")) == holder && heldMs <= 2000) {
            clock.advance(10);
            passes(1);
            heldMs += 10;
            ASSERT_EQ(sim.IO.OutputWords[2] & 0xFF, lamps) << "after " << heldMs << " ms";
        }
        EXPECT_GE(heldMs, turn.atLeastMs);
        EXPECT_LE(heldMs, turn.atMostMs);
        EXPECT_EQ(read(QStringLiteral("Holder")), QString::number((turn.node + 1) % 4));
        if (turn.rounds) {
            EXPECT_EQ(read(QStringLiteral("Rounds")), QString::fromLatin1(turn.rounds));
        }
    }
}

// Lab 16-1: a high-pressure switch (input 0), the pump's run contact (1), a
// low-flow switch (2) and Acknowledge (3); the high-pressure lamp on output
// 0, the low-flow lamp on 1, the horn on 2. A new alarm flashes its lamp and
// sounds the horn until acknowledged; acknowledged, its lamp is steady while
// the condition lasts; low flow alarms only while the pump runs.
TEST_F(CourseLab, Lab16_1FlashesUntilAcknowledgedAndSuppressesTheStoppedPump)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("Lab16_1")));
    constexpr std::int32_t kHigh = 1, kRun = 2, kLow = 4, kAck = 8;
    constexpr std::int32_t kPress = 1, kFlow = 2, kHorn = 4, kAll = kPress | kFlow | kHorn;
    struct AlarmStep {
        std::int32_t inputs;
        std::int32_t steady;   // the outputs on throughout, of those not flashing
        std::int32_t flashing; // the lamps seen both on and off
        const char *what;
    };
    const AlarmStep steps[] = {
        {0, 0, 0, "at rest nothing is on"},
        {kRun, 0, 0, "the pump runs with its pressure and flow in range"},
        {kRun | kHigh, kHorn, kPress, "high pressure: a new alarm flashes and sounds the horn"},
        {kRun | kHigh | kAck, kPress, 0, "acknowledged: the horn stops, the lamp is steady while the pressure is high"},
        {kRun | kHigh, kPress, 0, "Acknowledge released: still steady"},
        {kRun, 0, 0, "the pressure falls: the acknowledged alarm clears"},
        {kRun | kHigh, kHorn, kPress, "high again: a new alarm"},
        {kRun, kHorn, kPress, "cleared before anyone acknowledged: it flashes on"},
        {kRun | kAck, 0, 0, "acknowledged after it cleared: gone"},
        {kRun | kLow, kHorn, kFlow, "low flow while the pump runs: a new alarm"},
        {kRun | kLow | kAck, kFlow, 0, "acknowledged: steady"},
        {kLow, 0, 0, "the pump stops: its low flow is expected and suppressed"},
        {kLow | kHigh, kHorn, kPress, "a trip with the pump stopped: only the high-pressure alarm comes"},
        {kLow | kHigh | kAck, kPress, 0, "acknowledged: steady, and no low-flow alarm behind it"},
        {kRun | kLow | kHigh, kPress | kHorn, kFlow, "the pump restarted into low flow: the low-flow alarm comes now"},
    };
    sim.IO.InputWords[1] = 0;
    ASSERT_EQ(start(), "");
    passes(2);
    for (const AlarmStep &s : steps) {
        sim.IO.InputWords[1] = s.inputs;
        for (int p = 0; p < 3; ++p) {
            clock.advance(50);
            passes(1);
        }
        // Over more than one period of the flasher, half a second on and
        // half a second off.
        std::int32_t everOn = 0, everOff = 0;
        for (int p = 0; p < 24; ++p) {
            clock.advance(50);
            passes(1);
            const std::int32_t out = sim.IO.OutputWords[2] & kAll;
            everOn |= out;
            everOff |= ~out & kAll;
        }
        EXPECT_EQ(everOn & everOff, s.flashing) << s.what << ": the lamps that flash";
        EXPECT_EQ(everOn & ~everOff & kAll, s.steady) << s.what << ": the outputs steadily on";
    }
}

// Lab 17-1: a high level (input 0, a toggle switch) raises the alarm once it
// has stood for the 3 s delay; the alarm lamp (output 0) stays until the
// alarm is acknowledged (input 1) and the level is back, the horn (output 1)
// until it is acknowledged; Shelve (input 2) sets the alarm aside, lighting
// the shelved lamp (output 2), for 20 s, after which a level still high
// raises it anew. The steps hold the panel for as long as the student would.
TEST_F(CourseLab, Lab17_1RaisesAfterItsDelayAndComesBackFromTheShelf)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("Lab17_1")));
    constexpr std::int32_t kHigh = 1, kAck = 2, kShelve = 4;
    constexpr std::int32_t kAlarm = 1, kHorn = 2, kShelved = 4, kLamps = kAlarm | kHorn | kShelved;
    struct HeldStep {
        std::int32_t inputs;
        int heldMs;
        std::int32_t lit;
        const char *shelves; // Shelve_Count afterwards
        const char *what;
    };
    const HeldStep steps[] = {
        {0, 150, 0, "0", "at rest there is no alarm"},
        {kHigh, 1000, 0, "0", "a splash of one second raises no alarm"},
        {0, 500, 0, "0", "the level is back within the delay"},
        {kHigh, 2500, 0, "0", "the delay starts again from nothing: 2.5 s of high level raise nothing yet"},
        {kHigh, 1000, kAlarm | kHorn, "0", "the level has stood 3 s: the alarm is raised, unacknowledged"},
        {kHigh | kAck, 150, kAlarm, "0", "Acknowledge silences the horn; the alarm stays while the level is high"},
        {kHigh, 1000, kAlarm, "0", "acknowledged and still high: the alarm stands, raised only once"},
        {0, 150, 0, "0", "the level is back: the acknowledged alarm clears"},
        {kHigh, 3500, kAlarm | kHorn, "0", "raised again after its delay"},
        {0, 150, kAlarm | kHorn, "0", "the level is back but nobody acknowledged: the alarm stays"},
        {kAck, 150, 0, "0", "acknowledged with the level back: cleared"},
        {kHigh, 3500, kAlarm | kHorn, "0", "raised a third time"},
        {kHigh | kShelve, 150, kShelved, "1", "Shelve: the alarm and the horn go out, the shelved lamp lights, the shelve is recorded"},
        {kHigh | kShelve, 1000, kShelved, "1", "Shelve held: shelved and recorded once"},
        {kHigh, 17000, kShelved, "1", "shelved with the level still high: no alarm within the 20 s"},
        {kHigh, 2500, kAlarm | kHorn, "1", "the 20 s are over: the shelve ends by itself and the alarm comes back"},
    };
    sim.IO.InputWords[1] = 0;
    ASSERT_EQ(start(), "");
    passes(2);
    for (const HeldStep &s : steps) {
        sim.IO.InputWords[1] = s.inputs;
        for (int held = 0; held < s.heldMs; held += 50) {
            clock.advance(50);
            passes(1);
        }
        EXPECT_EQ(sim.IO.OutputWords[2] & kLamps, s.lit) << s.what;
        EXPECT_EQ(read(QStringLiteral("Shelve_Count")), QString::fromLatin1(s.shelves)) << s.what;
    }
}

// Lab 18-1: the tank's chart WAIT, FILL, MIX, DRAIN written as ladder on
// the panel: Start (input 0), the high-level switch (1) and the empty switch
// (2); the fill valve, mixer, drain valve and batch lamp on outputs 0 to 3
// and the four step flags on lamps 4 to 7. MIX lasts as long as its timer's
// preset, 4 s, so each step here says how long its inputs are held.
TEST_F(CourseLab, Lab18_1MovesTheChartsTokenStepByStep)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("Lab18_1")));
    constexpr std::int32_t kStart = 1, kHigh = 2, kEmpty = 4;
    constexpr std::int32_t kFill = 1, kMixer = 2, kDrain = 4, kBatch = 8;
    constexpr std::int32_t kWait = 16, kFillStep = 32, kMixStep = 64, kDrainStep = 128, kAll = 255;
    struct ChartStep {
        std::int32_t inputs;
        int heldMs;
        std::int32_t lit;
        const char *what;
    };
    const ChartStep steps[] = {
        {0, 150, kWait, "the first scans make WAIT, the initial step, active"},
        {kStart, 150, kWait, "Start while the tank is not empty: WAIT's transition stays false"},
        {kEmpty, 150, kWait, "the tank is empty but Start is not pressed: still WAIT"},
        {kEmpty | kStart, 150, kFillStep | kFill | kBatch, "Start with the tank empty: FILL opens its valve and sets the batch lamp"},
        {kEmpty, 150, kFillStep | kFill | kBatch, "Start released: FILL stays active"},
        {0, 150, kFillStep | kFill | kBatch, "the tank is filling: no longer empty"},
        {kHigh, 150, kMixStep | kMixer | kBatch, "high level: the fill valve closes with its step, MIX runs the mixer, the stored lamp stays on"},
        {kHigh, 3000, kMixStep | kMixer | kBatch, "about 3 s into MIX: still mixing"},
        {kHigh, 1000, kDrainStep | kDrain | kBatch, "MIX has lasted its 4 s: DRAIN opens the drain valve"},
        {0, 150, kDrainStep | kDrain | kBatch, "draining below the high level"},
        {kEmpty, 150, kWait, "empty again: the chart loops back to WAIT, which resets the batch lamp"},
        {kHigh, 150, kWait, "a high level while WAIT is active moves nothing: FILL's transition needs FILL active"},
        {kEmpty | kStart, 150, kFillStep | kFill | kBatch, "the next batch starts"},
    };
    sim.IO.InputWords[1] = 0;
    ASSERT_EQ(start(), "");
    passes(2);
    for (const ChartStep &s : steps) {
        sim.IO.InputWords[1] = s.inputs;
        for (int held = 0; held < s.heldMs; held += 50) {
            clock.advance(50);
            passes(1);
        }
        EXPECT_EQ(sim.IO.OutputWords[2] & kAll, s.lit) << s.what;
    }
    EXPECT_EQ(read(QStringLiteral("Mix_Timer.ACC")), "0") << "MIX's timer is reset while MIX is not active";
}

// Lab 19-1: Home (input 0) starts the homing run, the home switch (1, a
// toggle switch) ends it; Move_Back (output 0) and Move_Forward (1) drive the
// axis, which a timer moves 10 mm a tick; Homed (2) and In Position (3) are
// lamps. An axis not homed must not move, however its set point is changed.
TEST_F(CourseLab, Lab19_1HomesTheAxisAndHoldsItAtItsSetPoint)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("Lab19_1")));
    constexpr std::int32_t kHome = 1, kSwitch = 2;
    constexpr std::int32_t kBack = 1, kForward = 2, kHomed = 4, kInPosition = 8, kAll = 15;
    work(0, {
                {0, kAll, 0, "at power-up the axis is not homed and stands still"},
                {0, kAll, 0, "a set point typed before homing moves nothing", 2, "Set_Point", "200", "Position", "137"},
                {kHome, kAll, kBack, "Home pressed: the axis drives back"},
                {0, kAll, kBack, "Home released: the homing run goes on"},
                {kSwitch, kAll, kHomed | kInPosition, "at the home switch the count is set to 0 and the axis is homed", 2,
                 nullptr, nullptr, "Position", "0"},
                {0, kAll, kHomed | kInPosition, "the switch released: the homed axis holds at 0"},
            });
    // Drives the axis until its outputs read `lit`, within `limit` steps.
    const auto runUntil = [&](std::int32_t lit, int limit, const char *what) {
        for (int i = 0; i < limit && (sim.IO.OutputWords[2] & kAll) != lit; ++i) {
            clock.advance(50);
            passes(1);
        }
        EXPECT_EQ(sim.IO.OutputWords[2] & kAll, lit) << what;
    };
    set(QStringLiteral("Set_Point"), QStringLiteral("200"));
    passes(1);
    EXPECT_EQ(sim.IO.OutputWords[2] & kAll, kForward | kHomed) << "set point 200: the axis drives forward";
    runUntil(kHomed | kInPosition, 200, "the axis reaches 200 and stops there");
    EXPECT_EQ(read(QStringLiteral("Position")), "200");
    for (int i = 0; i < 10; ++i) {
        clock.advance(50);
        passes(1);
    }
    EXPECT_EQ(read(QStringLiteral("Position")), "200") << "in position, the axis holds still";
    set(QStringLiteral("Set_Point"), QStringLiteral("55"));
    passes(1);
    EXPECT_EQ(sim.IO.OutputWords[2] & kAll, kBack | kHomed) << "set point 55: the axis drives back";
    runUntil(kHomed | kInPosition, 200, "the axis stops within 5 mm of 55");
    EXPECT_EQ(read(QStringLiteral("Position")), "60") << "60 is the first point within 5 mm, coming back";
    sim.IO.InputWords[1] = kHome;
    passes(1);
    EXPECT_EQ(sim.IO.OutputWords[2] & kAll, kBack) << "homing again: the axis is no longer homed and drives back";
}

} // namespace
} // namespace varnholt::testing
