// The routines of an Add-On Instruction run on the instance of each call:
// every instruction of them reaches the instance's parameters and local
// tags, a parameter the call passes a tag to reaches that tag, two
// instances keep their own state, and a call inside a definition's routine
// reaches the nested instance of the instance that runs it.

#include "scanfixture.h"

#include "simulator/ladder/scan/aoibinding.h"

namespace varnholt::testing {
namespace {

struct Par {
    const char *name;
    const char *type;
    const char *usage;
    bool required = false;
    bool visible = false;
};

class AOIInstances : public ScanFixture {
protected:
    // The compare, move and math families with the scan's own.

    // A definition with its parameters (EnableIn and EnableOut first, as
    // every definition has them) and local tags (name, type).
    void define(const QString &aoi, std::vector<Par> pars, std::vector<std::pair<QString, QString>> locals = {},
                bool prescan = false)
    {
        AOIDefnRow d;
        d[defnfield::Name] = aoi;
        d[defnfield::ExecutePrescan] = prescan ? "true" : "false";
        d[defnfield::ExecutePostscan] = "false";
        sim.Types.AOIDefns.push_back(d);
        pars.insert(pars.begin(), {Par{"EnableIn", "BOOL", "Input"}, Par{"EnableOut", "BOOL", "Output"}});
        for (const Par &p : pars) {
            AOIParRow r;
            r[parfield::Owner] = aoi;
            r[parfield::Name] = QLatin1String(p.name);
            r[parfield::DataType] = QLatin1String(p.type);
            r[parfield::Required] = p.required ? "true" : "false";
            r[parfield::Usage] = QLatin1String(p.usage);
            r[parfield::Visible] = p.visible ? "true" : "false";
            sim.Types.AOIPars.push_back(r);
        }
        for (const auto &[name, type] : locals) {
            AOITagRow r;
            r[aoitagfield::Owner] = aoi;
            r[aoitagfield::Name] = name;
            r[aoitagfield::DataType] = type;
            sim.Types.AOITags.push_back(r);
        }
    }

    // Runs the main routine's passes with the clock moving ms before each.
    void runFor(int passesCount, int ms)
    {
        for (int p = 0; p < passesCount; ++p) {
            clock.advance(std::uint32_t(ms));
            passes(1);
        }
    }
};

// What one kind of instruction inside the definition Ramp reaches: its
// rungs run on the instance R1 (tags under R1's name), and the tags of the
// same names outside every instance stay as they are.
TEST_F(AOIInstances, EveryInstructionOfTheLogicReachesTheInstance)
{
    const struct Case {
        const char *name;
        QStringList logic;
        std::vector<std::pair<const char *, const char *>> expected; // tag, value after three passes
    } cases[] = {
        {"contact and coil", {"XIC(Start)OTE(Done)"}, {{"R1.Done", "1"}, {"Done", "0"}}},
        {"latch and bit of a DINT parameter", {"XIC(Count.1)OTL(Done)"}, {{"R1.Done", "1"}, {"Done", "0"}}},
        {"timer on a local TIMER", {"XIC(Start)TON(Tmr,100,0)", "XIC(Tmr.DN)OTE(Done)"},
         {{"R1.Tmr.ACC", "100"}, {"R1.Tmr.DN", "1"}, {"R1.Done", "1"}, {"Tmr.ACC", "0"}}},
        // Done goes on and off pass by pass: the counter sees one rising
        // edge in three passes (the start takes its rung as already true).
        {"counter on a local COUNTER", {"XIC(Done)CTU(Cnt,10,0)", "XIO(Done)OTE(Done)"},
         {{"R1.Cnt.ACC", "1"}, {"Cnt.ACC", "0"}}},
        {"compare", {"GRT(Count,5)LES(Copy,Count)OTE(Done)"}, {{"R1.Done", "1"}, {"Done", "0"}}},
        {"move into an element of a local array", {"MOV(Count,Hist[1])"}, {{"R1.Hist[1]", "7"}, {"Hist[1]", "0"}}},
        {"an element the instance's own index picks", {"MOV(Count,Hist[Pick])", "MOV(Hist[Pick],Copy)"},
         {{"R1.Hist[1]", "7"}, {"R1.Copy", "7"}, {"Hist[1]", "0"}, {"Copy", "0"}}},
        {"math", {"ADD(Count,1,Copy)"}, {{"R1.Copy", "8"}, {"Copy", "0"}}},
        {"compute", {"CPT(Copy,Count*2+Hist[0])"}, {{"R1.Copy", "14"}, {"Copy", "0"}}},
        {"InOut reaches the tag the call passes", {"MOV(Count,Level)", "XIC(Start)ADD(Total,1,Total)"},
         {{"Tank", "7"}, {"Sum", "3"}, {"R1.Level", "0"}, {"Level", "0"}}},
        {"Input the call passes a tag to reads that tag", {"XIC(Go)OTE(Done)"}, {{"R1.Done", "1"}}},
        {"a controller tag stays the controller's", {"XIC(Start)OTE(Lamp)"}, {{"Lamp", "1"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Simulator &s = sim;
        s.Types = TypeTables{};
        ResetTagTables(s.Tags);
        define("Ramp",
               {{"Start", "BOOL", "Input"}, {"Go", "BOOL", "Input", true, true}, {"Done", "BOOL", "Output"},
                {"Count", "DINT", "Input"}, {"Copy", "DINT", "Output"}, {"Level", "DINT", "InOut", true, true},
                {"Total", "DINT", "InOut", true, true}, {"Pick", "DINT", "Input"}},
               {{"Tmr", "TIMER"}, {"Cnt", "COUNTER"}, {"Hist", "DINT"}});
        for (const char *prefix : {"R1.", ""}) {
            for (const char *b : {"Start", "Done", "Go"})
                tag(QLatin1String(prefix) + QLatin1String(b), "BOOL");
            for (const char *d : {"Count", "Copy", "Level", "Total", "Pick", "Hist[0]", "Hist[1]"})
                tag(QLatin1String(prefix) + QLatin1String(d), "DINT");
            timer(QLatin1String(prefix) + "Tmr", 100);
            counter(QLatin1String(prefix) + "Cnt", 10);
        }
        for (const char *t : {"GoBit", "Lamp"})
            tag(t, "BOOL");
        tag("Tank", "DINT");
        tag("Sum", "DINT");
        set("R1.Start", "1");
        set("GoBit", "1");
        set("R1.Count", "7");
        set("R1.Pick", "1");
        set("R1.Hist[0]", "0");
        program({routine("Main", {"Ramp(R1,GoBit,Tank,Sum)"}), routine("AOI_Ramp_Logic", c.logic)});
        ASSERT_EQ(start(), "");
        runFor(3, 60);
        for (const auto &[tagName, value] : c.expected)
            EXPECT_EQ(read(QLatin1String(tagName)), QLatin1String(value)) << tagName;
        stop();
    }
}

// Two calls of one definition on two rungs: each timer runs on its own
// instance's input and keeps its own accumulator.
TEST_F(AOIInstances, TwoInstancesKeepTheirOwnState)
{
    define("DelayOn", {{"Start", "BOOL", "Input", true, true}, {"Done", "BOOL", "Output"}}, {{"Tmr", "TIMER"}});
    for (const char *i : {"D1", "D2"}) {
        tag(QLatin1String(i) + ".Start", "BOOL");
        tag(QLatin1String(i) + ".Done", "BOOL");
        timer(QLatin1String(i) + ".Tmr", 200);
    }
    for (const char *t : {"In1", "In2", "Lamp1", "Lamp2"})
        tag(t, "BOOL");
    program({routine("Main", {"DelayOn(D1,In1)", "DelayOn(D2,In2)", "XIC(D1.Done)OTE(Lamp1)",
                              "XIC(D2.Done)OTE(Lamp2)"}),
             routine("AOI_DelayOn_Logic", {"XIC(Start)TON(Tmr,200,0)", "XIC(Tmr.DN)OTE(Done)"})});
    set("In1", "1");
    ASSERT_EQ(start(), "");
    runFor(3, 100);
    EXPECT_EQ(read("D1.Tmr.DN"), "1");
    EXPECT_EQ(read("Lamp1"), "1");
    EXPECT_EQ(read("D2.Tmr.ACC"), "0");
    EXPECT_EQ(read("Lamp2"), "0");

    set("In2", "1");
    set("In1", "0");
    runFor(2, 100);
    EXPECT_EQ(read("Lamp1"), "0");
    EXPECT_EQ(read("D1.Tmr.ACC"), "0");
    EXPECT_EQ(read("D2.Tmr.ACC"), "100");
    EXPECT_EQ(read("Lamp2"), "0");
    runFor(1, 100);
    EXPECT_EQ(read("Lamp2"), "1");
    EXPECT_EQ(read("Lamp1"), "0");
}

// A routine the student named with "AOI_" inside (not at its start) is an
// ordinary routine: the call on its rung runs on its own instance, like a
// call in the main routine.
TEST_F(AOIInstances, ARoutineWithThePrefixInsideItsNameIsAnOrdinaryRoutine)
{
    define("DelayOn", {{"Start", "BOOL", "Input", true, true}, {"Done", "BOOL", "Output"}}, {{"Tmr", "TIMER"}});
    tag("D1.Start", "BOOL");
    tag("D1.Done", "BOOL");
    timer("D1.Tmr", 100);
    for (const char *t : {"In1", "Lamp1"})
        tag(t, "BOOL");
    program({routine("Main", {"JSR(Old_AOI_Test,0)"}),
             routine("Old_AOI_Test", {"DelayOn(D1,In1)", "XIC(D1.Done)OTE(Lamp1)"}),
             routine("AOI_DelayOn_Logic", {"XIC(Start)TON(Tmr,100,0)", "XIC(Tmr.DN)OTE(Done)"})});
    set("In1", "1");
    ASSERT_EQ(start(), "");
    runFor(3, 100);
    EXPECT_EQ(read("D1.Tmr.DN"), "1");
    EXPECT_EQ(read("Lamp1"), "1");
}

// An instruction whose logic calls another on a local tag of its own: the
// inner routine runs on that member of the instance that runs the outer
// one, with the outer parameter it is given, and returns into the outer
// routine at the rung after the call.
TEST_F(AOIInstances, NestedCallsRunOnTheMemberOfTheOuterInstance)
{
    define("Inner", {{"In", "BOOL", "Input", true, true}, {"Out", "BOOL", "Output"}}, {{"Tmr", "TIMER"}});
    define("Outer", {{"Start", "BOOL", "Input", true, true}, {"Done", "BOOL", "Output"}}, {{"Stage", "Inner"}});
    for (const char *i : {"O1", "O2"}) {
        const QString o = QLatin1String(i);
        for (const char *b : {".Start", ".Done", ".Stage.In", ".Stage.Out"})
            tag(o + QLatin1String(b), "BOOL");
        timer(o + ".Stage.Tmr", 100);
    }
    for (const char *t : {"A", "B", "LampA", "LampB", "Out"})
        tag(t, "BOOL");
    program({routine("Main", {"Outer(O1,A)", "Outer(O2,B)", "XIC(O1.Done)OTE(LampA)", "XIC(O2.Done)OTE(LampB)"}),
             routine("AOI_Outer_Logic", {"Inner(Stage,Start)", "XIC(Stage.Out)OTE(Done)"}),
             routine("AOI_Inner_Logic", {"XIC(In)TON(Tmr,100,0)", "XIC(Tmr.DN)OTE(Out)"})});
    set("A", "1");
    ASSERT_EQ(start(), "");
    runFor(3, 60);
    EXPECT_EQ(read("O1.Stage.Tmr.DN"), "1");
    EXPECT_EQ(read("O1.Stage.Out"), "1");
    EXPECT_EQ(read("LampA"), "1");
    EXPECT_EQ(read("O2.Stage.Tmr.ACC"), "0");
    EXPECT_EQ(read("LampB"), "0");
    EXPECT_EQ(read("Out"), "0");
}

// The boxes and marks of a call's routine show in the definition's routine,
// with the instance that ran them.
TEST_F(AOIInstances, BoxesShowInTheDefinitionsRoutineWithTheirInstance)
{
    define("Ramp", {{"Start", "BOOL", "Input"}, {"Count", "DINT", "Input"}});
    for (const char *t : {"R1.Start", "R2.Start"})
        tag(t, "BOOL");
    for (const char *t : {"R1.Count", "R2.Count"})
        tag(t, "DINT");
    program({routine("Main", {"Ramp(R1)", "Ramp(R2)"}), routine("AOI_Ramp_Logic", {"XIC(Start)ADD(Count,1,Count)"})});
    QStringList seen;
    // Routine 2 is the definition's Logic; the calls in routine 1 leave it.
    engine.hooks.afterBox = [&](const ExecutedBox &box) {
        if (box.rout != 1)
            seen << QStringLiteral("%1/%2 %3 %4")
                        .arg(box.rout)
                        .arg(box.rung)
                        .arg(box.instance, box.frame.Param.join(u','));
    };
    engine.hooks.afterMark = [&](const ElementMark &mark) {
        seen << QStringLiteral("%1/%2 %3 %4 %5")
                    .arg(mark.rout)
                    .arg(mark.rung)
                    .arg(mark.instance, mark.mnemonic, mark.on ? QStringLiteral("1") : QStringLiteral("0"));
    };
    set("R2.Start", "1");
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(seen, (QStringList{"2/0 R1 XIC 0", "2/0 R1 ADD,R1.Count,1,R1.Count", "2/0 R2 XIC 1",
                                 "2/0 R2 ADD,R2.Count,1,R2.Count"}));
    EXPECT_EQ(read("R2.Count"), "1");
    EXPECT_EQ(read("R1.Count"), "0");
}

// The prescan routine runs once for each call, on that call's instance.
TEST_F(AOIInstances, PrescanRunsOnEachInstance)
{
    define("Ramp", {{"Ready", "BOOL", "Output"}}, {}, true);
    for (const char *t : {"R1.Ready", "R2.Ready", "Ready"})
        tag(t, "BOOL");
    program({routine("Main", {"Ramp(R1)", "Ramp(R2)"}), routine("AOI_Ramp_Logic", {"XIC(Ready)"}),
             routine("AOI_Ramp_Prescan", {"OTL(Ready)"})});
    ASSERT_EQ(start(), "");
    EXPECT_EQ(segment(), ScanEngine::Step::SegmentEnd);
    EXPECT_EQ(read("R1.Ready"), "1");
    EXPECT_EQ(read("R2.Ready"), "0");
    EXPECT_EQ(segment(), ScanEngine::Step::SegmentEnd);
    EXPECT_EQ(read("R2.Ready"), "1");
    EXPECT_EQ(read("Ready"), "0");
}

// The start clears the coils of each call's Logic, on the call's instance,
// though no call's rung is true in the first pass.
TEST_F(AOIInstances, TheStartClearsTheCoilsOfEachInstancesLogic)
{
    define("Ramp", {{"Start", "BOOL", "Input"}, {"Done", "BOOL", "Output"}});
    for (const char *t : {"R1.Start", "R1.Done", "R2.Start", "R2.Done", "Done"})
        tag(t, "BOOL", "1");
    program({routine("Main", {"AFI()Ramp(R1)", "AFI()Ramp(R2)"}), routine("AOI_Ramp_Logic", {"XIC(Start)OTE(Done)"})});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("R1.Done"), "0");
    EXPECT_EQ(read("R2.Done"), "0");
    EXPECT_EQ(read("Done"), "1") << "the definition's own name is no instance's";
    stop();
}

// A definition whose logic calls itself, or calls one that calls it back,
// would nest without end: the run is refused with the definition's name.
TEST_F(AOIInstances, ADefinitionCallingItselfIsRefused)
{
    define("Loop", {}, {{"Me", "Loop"}, {"Pal", "Other"}});
    define("Other", {}, {{"Back", "Loop"}});
    program({routine("Main", {"Loop(L1)"}), routine("AOI_Loop_Logic", {"Loop(Me)"})});
    EXPECT_EQ(start(), "The program cannot run: the Add-On Instruction Loop calls itself.");
    program({routine("Main", {"Loop(L1)"}), routine("AOI_Loop_Logic", {"Other(Pal)"}),
             routine("AOI_Other_Logic", {"Loop(Back)"})});
    EXPECT_EQ(start(), "The program cannot run: the Add-On Instruction Loop calls itself.");
}

TEST(AOIOperandNames, NamesOfTheDefinitionTakeTheCallsNames)
{
    const auto nameOf = [](QStringView name) -> std::optional<QString> {
        if (name == u"Tmr" || name == u"Hist" || name == u"Idx" || name == u"Start")
            return QStringLiteral("R1.") + name.toString();
        if (name == u"Level")
            return QStringLiteral("Tank[2]");
        return std::nullopt;
    };
    const struct {
        const char *text;
        const char *bound;
    } cases[] = {
        {"Tmr", "R1.Tmr"},
        {"Tmr.DN", "R1.Tmr.DN"},
        {"Hist[Idx].3", "R1.Hist[R1.Idx].3"},
        {"Level", "Tank[2]"},
        {"Level.0", "Tank[2].0"},
        {"Start(C)", "R1.Start"},
        {"Other(C)", "Other(C)"},
        {"Other.Tmr", "Other.Tmr"},
        {"Local:1:I.Data.0", "Local:1:I.Data.0"},
        {"16#Hist", "16#Hist"},
        {"2.5E3", "2.5E3"},
        {"?", "?"},
        {"SQR(Level)*Hist[1]+ABS(-Idx)", "SQR(Tank[2])*R1.Hist[1]+ABS(-R1.Idx)"},
        {"Tmr(x)", "Tmr(x)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bindOperandNames(QLatin1String(c.text), nameOf), QLatin1String(c.bound)) << c.text;
}

} // namespace
} // namespace varnholt::testing
