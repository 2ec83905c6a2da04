// The labs the course ships for the modules whose practice needs no world
// (they run on the I/O rack panel), their solutions opened as the open
// command opens them and scanned while a student works the panel's devices:
// each step sets the input word of slot 1 as the panel's push buttons and
// switches leave it, runs a few passes and checks the outputs the lab's
// page says the student should see.

#include "scanfixture.h"

#include "simulator/executors/registerexecutors.h"
#include "simulator/ladder/ladderload.h"
#include "simulator/project/tagtablesstore.h"
#include "simulator/scan/ladderprogram.h"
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
        registerExecutorInstructions(table);
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        services = std::make_unique<ProjectReadServices>(sim);
        const QString path = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
            QStringLiteral("../../../labs/teacher/") + lab + QStringLiteral(".V5X"));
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

} // namespace
} // namespace varnholt::testing
