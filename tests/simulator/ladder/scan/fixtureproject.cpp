/*
 * Fills a Simulator in memory with a small two-routine project, with no project file read. The
 * task and program tables come first, then the routines are numbered and the ladder is loaded from
 * them, and the tags are entered last. Rung rows carry no routine name, so only their place after
 * a routine's row ties them to it.
 */
#include "fixtureproject.h"

#include "simulator/ladder/model/ladderload.h"
#include "simulator/state/progfields.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/tags/values/tagtables.h"

namespace varnholt::testing {

namespace {

void row(Simulator &sim, std::size_t field, const QString &text, std::size_t field2 = 0, const QString &text2 = {})
{
    ProgRow r;
    r[field] = text;
    // Without this test a one-field call would write an empty text into field 0, the default of
    // field2.
    if (!text2.isEmpty())
        r[field2] = text2;
    sim.ProgData.push_back(r);
}

} // namespace

void loadFixtureProject(Simulator &sim)
{
    // Replaces whatever rows stood before; the third row stays blank.
    sim.TaskData.assign(3, TaskRow{});
    sim.TaskData[0][taskfield::Name] = "MainTask";
    sim.TaskData[0][taskfield::Type] = "CONTINUOUS";
    sim.TaskData[1][taskfield::ScheduledProgram] = "MainProgram";

    sim.ProgData.clear();
    row(sim, progfield::ProgName, "MainProgram", progfield::MainRoutine, "MainRoutine");
    row(sim, progfield::RoutName, "MainRoutine", progfield::RoutType, "RLL");
    const char *rungs[] = {
        "[XIC(Start),XIC(Local:1:I.Data.0),XIC(Run)]XIO(Stop)OTE(Run);",
        "XIC(Run)TON(Delay,2000,0);",
        "XIC(Delay.DN)OTE(Local:2:O.Data.0);",
        "XIC(Run)GRT(Delay.ACC,1000)OTE(Local:2:O.Data.1);",
        "JSR(Count,0);",
    };
    int n = 0;
    for (const char *text : rungs) {
        ProgRow r;
        r[progfield::RungText] = QString::fromLatin1(text);
        r[progfield::RungType] = "N";
        r[progfield::RungNumber] = QString::number(n++);
        sim.ProgData.push_back(r);
    }
    row(sim, progfield::RoutName, "Count", progfield::RoutType, "RLL");
    // Counts the passes while running: a false CTU rung, then a true one.
    n = 0;
    // Numbers restart at 0 in each routine. The false rung gives the true one a fresh rising edge,
    // so three passes with Run on add 3 to Passes.ACC.
    for (const char *text : {"AFI()CTU(Passes,1000000,0);", "XIC(Run)CTU(Passes,1000000,0);"}) {
        ProgRow r;
        r[progfield::RungText] = QString::fromLatin1(text);
        r[progfield::RungType] = "N";
        r[progfield::RungNumber] = QString::number(n++);
        sim.ProgData.push_back(r);
    }
    sim.ProgData.push_back({});

    sim.Routines.Organizer.LatestProg = "MainProgram";
    sim.Routines.Organizer.LatestRout = "MainRoutine";
    NumberRouts(sim);
    LoadLADS(sim);

    ResetTagTables(sim.Tags);
    for (const char *b : {"Start", "Stop", "Run"}) {
        AddToListOfDTs(sim.Tags, b, "BOOL");
        AddArrayTag(sim.Tags, b, "0");
    }
    AddToListOfDTs(sim.Tags, "Delay", "TIMER");
    AddToT4C5R6(sim.Tags, "Delay", "TIMER", QString());
    // Same preset as in the TON rung: Data.1 lights once ACC is above 1000, Data.0 at 2000.
    AddToT4C5R6(sim.Tags, "Delay.PRE", "DINT", "2000");
    AddToListOfDTs(sim.Tags, "Passes", "COUNTER");
    AddToT4C5R6(sim.Tags, "Passes", "COUNTER", QString());
    AddToT4C5R6(sim.Tags, "Passes.PRE", "DINT", "1000000");
}

} // namespace varnholt::testing
