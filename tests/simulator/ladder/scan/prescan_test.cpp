// The start of the controller's running: before the first pass every coil
// of the routines the run can reach starts from off, timers and counters
// and one-shots take their rungs as the textbook's controller does, and
// every other value (a latched bit, a count, a moved value) is kept.

#include "scanfixture.h"

#include <utility>
#include <vector>

namespace varnholt::testing {
namespace {

class Prescan : public ScanFixture {
protected:
    void SetUp() override
    {
        for (const char *t : {"Start_PB", "Stop_PB", "Motor", "Lamp", "Held", "Store", "Pulse"})
            tag(t, "BOOL");
        tag("N", "DINT");
        tag("Idx", "DINT", "1");
        AddToListOfDTs(sim.Tags, QStringLiteral("Words"), QStringLiteral("DINT[2]"));
        for (const char *element : {"Words[0]", "Words[1]"})
            ASSERT_TRUE(AddArrayTag(sim.Tags, QLatin1String(element), QStringLiteral("1")));
        counter("C", 10);
        timer("T", 5000);
    }
};

using Values = std::vector<std::pair<const char *, const char *>>;

TEST_F(Prescan, TheFirstPassStartsFromWhatTheStartLeaves)
{
    const struct Case {
        const char *name;
        std::vector<ScanRoutine> routines;
        Values before; // the values the run starts on
        Values after;  // after the first pass
    } cases[] = {
        {"a sealed-in coil starts off, its stop button closed",
         {routine("Main", {"[XIC(Start_PB),XIC(Motor)]XIC(Stop_PB)OTE(Motor)"})},
         {{"Motor", "1"}, {"Stop_PB", "1"}},
         {{"Motor", "0"}}},
        {"a latched bit stays on", {routine("Main", {"XIC(Start_PB)OTL(Lamp)", "XIC(Start_PB)OTU(Lamp)"})},
         {{"Lamp", "1"}},
         {{"Lamp", "1"}}},
        {"a counter whose rung is held does not count", {routine("Main", {"XIC(Held)CTU(C,10,0)"})},
         {{"Held", "1"}, {"C.ACC", "3"}},
         {{"C.ACC", "3"}, {"C.CU", "1"}}},
        {"a down counter whose rung is held does not count", {routine("Main", {"XIC(Held)CTD(C,10,0)"})},
         {{"Held", "1"}, {"C.ACC", "3"}},
         {{"C.ACC", "3"}, {"C.CD", "1"}}},
        {"ONS on a held rung does not fire", {routine("Main", {"XIC(Held)ONS(Store)OTE(Pulse)"})},
         {{"Held", "1"}},
         {{"Pulse", "0"}, {"Store", "1"}}},
        {"OSR on a held rung does not fire", {routine("Main", {"XIC(Held)OSR(Store,Pulse)"})},
         {{"Held", "1"}},
         {{"Pulse", "0"}, {"Store", "1"}}},
        {"OSF on a rung held false does not fire", {routine("Main", {"XIC(Held)OSF(Store,Pulse)"})},
         {{"Store", "1"}, {"Pulse", "1"}},
         {{"Pulse", "0"}, {"Store", "0"}}},
        {"a done TON on a true rung times again from 0", {routine("Main", {"XIC(Held)TON(T,5000,0)"})},
         {{"Held", "1"}, {"T.EN", "1"}, {"T.DN", "1"}, {"T.ACC", "5000"}},
         {{"T.DN", "0"}, {"T.ACC", "0"}, {"T.TT", "1"}}},
        {"a TOF that was on is off, timed out", {routine("Main", {"XIC(Held)TOF(T,5000,0)"})},
         {{"T.EN", "1"}, {"T.DN", "1"}},
         {{"T.DN", "0"}, {"T.TT", "0"}, {"T.ACC", "5000"}}},
        {"an RTO keeps its time", {routine("Main", {"XIC(Held)RTO(T,5000,0)"})},
         {{"T.EN", "1"}, {"T.TT", "1"}, {"T.ACC", "300"}},
         {{"T.ACC", "300"}, {"T.EN", "0"}, {"T.TT", "0"}}},
        {"a subroutine's coil, its JSR's rung false",
         {routine("Main", {"AFI()JSR(Sub,0)"}), routine("Sub", {"XIC(Held)OTE(Motor)"})},
         {{"Motor", "1"}, {"Held", "1"}},
         {{"Motor", "0"}}},
        {"the element an index picks", {routine("Main", {"AFI()OTE(Words[Idx].0)"})},
         {},
         {{"Words[1]", "0"}, {"Words[0]", "1"}}},
        {"a routine no call reaches keeps its coil",
         {routine("Main", {"XIC(Held)OTE(Lamp)"}), routine("Unused", {"XIC(Held)OTE(Motor)"})},
         {{"Motor", "1"}},
         {{"Motor", "1"}}},
        {"a value no coil writes is kept", {routine("Main", {"AFI()MOV(5,N)"})},
         {{"N", "7"}},
         {{"N", "7"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &[name, value] : c.before)
            set(QLatin1String(name), QLatin1String(value));
        program(c.routines);
        ASSERT_EQ(start(), "");
        passes(1);
        for (const auto &[name, value] : c.after)
            EXPECT_EQ(read(QLatin1String(name)), QLatin1String(value)) << name;
        stop();
        for (const char *b : {"Start_PB", "Stop_PB", "Motor", "Lamp", "Held", "Store", "Pulse"})
            set(QLatin1String(b), QStringLiteral("0"));
        for (const char *m : {"C.ACC", "C.CU", "C.CD", "T.EN", "T.TT", "T.DN", "T.ACC"})
            set(QLatin1String(m), QStringLiteral("0"));
        set(QStringLiteral("Words[1]"), QStringLiteral("1"));
    }
}

// A Step Mode pass after the first carries the controller's running on:
// nothing is cleared, so a sealed-in coil holds from one pass to the next.
TEST_F(Prescan, OnlyTheFirstPassOfTheRunningStartsFromThePrescan)
{
    mainRungs({"[XIC(Start_PB),XIC(Motor)]XIC(Stop_PB)OTE(Motor)"});
    set("Stop_PB", "1");
    set("Motor", "1");
    sim.ScanningIsOn = true;
    ASSERT_EQ(engine.start(prog, 1, true), "");
    passes(1);
    EXPECT_EQ(read("Motor"), "0");
    set("Start_PB", "1");
    ASSERT_EQ(engine.start(prog, 1, false), "");
    passes(1);
    set("Start_PB", "0");
    ASSERT_EQ(engine.start(prog, 1, false), "");
    passes(1);
    EXPECT_EQ(read("Motor"), "1") << "the seal held from one pass to the next";
    stop();
}

} // namespace
} // namespace varnholt::testing
