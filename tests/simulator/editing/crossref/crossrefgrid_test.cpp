// The pane's rows as records: each row's own scope, the data type
// hierarchy, the calls of an Add-On Instruction, the sort, and where a row
// leads (a routine that exists, a rung that exists) on tables filled by hand.

#include "simulator/editing/crossref/crossrefgrid.h"
#include "simulator/editing/crossref/logicrefs.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/symbols.h"

#include <gtest/gtest.h>

namespace varnholt::crossref {
namespace {

using namespace progfield;

class CrossRefGridTest : public ::testing::Test {
protected:
    CrossRefGridTest()
    {
        sim.ProgData.clear();
        sim.ProjectName = QStringLiteral("Plant");
    }
    void program(const QString &name)
    {
        ProgRow r{};
        r[ProgName] = name;
        sim.ProgData.push_back(r);
    }
    void routine(const QString &name)
    {
        ProgRow r{};
        r[RoutName] = name;
        sim.ProgData.push_back(r);
        rungNo = 0;
    }
    void rung(const QString &text)
    {
        ProgRow r{};
        r[RungText] = text;
        r[RungNumber] = QString::number(rungNo++);
        sim.ProgData.push_back(r);
    }
    void tag(const QString &name, const QString &type, const QString &scope = kControllerScope)
    {
        const std::size_t i = sim.TagStaging.grow();
        sim.TagStaging.TagData[i].Name = name;
        sim.TagStaging.TagData[i].DataType = type;
        sim.TagStaging.TagData2[i].Scope = scope;
    }
    void udt(const QString &name, const QStringList &memberTypes)
    {
        UDTRow h{};
        h[udtfield::Name] = name;
        sim.Types.UDTData.push_back(h);
        for (const QString &t : memberTypes) {
            UDTRow m{};
            m[udtfield::DataType] = t;
            sim.Types.UDTData.push_back(m);
        }
    }
    void aoi(const QString &name, const QString &description = {})
    {
        AOIDefnRow d{};
        d[defnfield::Name] = name;
        d[defnfield::Description] = description;
        sim.Types.AOIDefns.push_back(d);
    }
    void localTag(const QString &aoiName, const QString &name, const QString &type)
    {
        AOITagRow r{};
        r[aoitagfield::Owner] = aoiName;
        r[aoitagfield::Name] = name;
        r[aoitagfield::DataType] = type;
        sim.Types.AOITags.push_back(r);
    }
    static QStringList column(const RefGrid &g, int c)
    {
        QStringList out;
        for (const GridRow &r : g.rows)
            out << r.cells.value(c).trimmed();
        return out;
    }

    Simulator sim;
    int rungNo = 0;
};

TEST_F(CrossRefGridTest, ByTagShowsEachTagsOwnScope)
{
    tag("Motor", "BOOL", "Fill");
    tag("Run", "BOOL");
    QString motor = QStringLiteral("Motor");
    SetSymbol(sim.Tags.Symbols, motor, QStringLiteral("Run"));
    const RefGrid g = byTagGrid(sim, QStringLiteral("Run"));
    EXPECT_EQ(column(g, 0), (QStringList{"Plant", "Fill"}));
    EXPECT_EQ(column(g, 1), (QStringList{"Run", "Motor"}));
    EXPECT_EQ(column(g, 2), (QStringList{"Motor", ""}));
    EXPECT_EQ(column(g, 3), (QStringList{"Motor", "Motor"}));
    EXPECT_EQ(g.rows[1].scope, "Fill");
    EXPECT_TRUE(byTagGrid(sim, QStringLiteral(" ")).rows.empty());
}

TEST_F(CrossRefGridTest, HierarchyReachesTwoLevelsDownAndListsATagOnce)
{
    udt("Valve", {"BOOL", "DINT"});
    udt("Skid", {"Valve", "Valve"}); // a member type used twice
    aoi("Pump_Ctl");
    localTag("Pump_Ctl", "Inlet", "Valve");
    tag("V1", "Valve", "Fill");
    tag("Skid1", "Skid");
    tag("P1", "Pump_Ctl");
    tag("Flag", "BOOL");
    const RefGrid g = FillTagHierarchy(sim, QStringLiteral("Valve"));
    EXPECT_EQ(column(g, 1), (QStringList{"P1", "Skid1", "V1", "Inlet"}));
    EXPECT_EQ(column(g, 0), (QStringList{"Plant", "Plant", "Fill", "Pump_Ctl"}));
    EXPECT_EQ(g.rows[3].cells[2], "Valve (Data Type)");
    EXPECT_EQ(g.rows[2].scope, "Fill");
    // A local tag opens in its instruction's views, not in the tag views.
    EXPECT_TRUE(g.rows[3].tag.isEmpty());
    EXPECT_EQ(g.rows[3].owner, "Pump_Ctl");
    // A type that is no user type is looked for one level down only.
    EXPECT_EQ(column(FillTagHierarchy(sim, QStringLiteral("BOOL")), 1), (QStringList{"V1", "Flag"}));
    EXPECT_TRUE(FillTagHierarchy(sim, QStringLiteral("REAL")).rows.empty());
}

TEST_F(CrossRefGridTest, HierarchyRowsInTheirOrderWithTheirOwnScope)
{
    // Motor sits in Line; Line sits in Plant_Area and is a local tag of
    // Cell; Recipe is a local tag of Mixer; Pump is an instruction.
    udt("Motor", {"REAL"});
    udt("Line", {"Motor", "DINT"});
    udt("Plant_Area", {"Line"});
    udt("Recipe", {"DINT"});
    aoi("Cell");
    aoi("Mixer");
    aoi("Pump");
    localTag("Cell", "Ln", "Line");
    localTag("", "Drive", "Motor"); // the row of Ln's member, no local tag of its own
    localTag("Mixer", "T", "Recipe");
    tag("M1", "Motor");
    tag("L1", "Line", "Fill");
    tag("A1", "Plant_Area");
    tag("C1", "Cell", "Drain");
    tag("X1", "Mixer");
    tag("R1", "Recipe");
    tag("Pu1", "Pump", "Fill");
    tag("Pu2", "Pump");
    QString alias = QStringLiteral("M1");
    SetSymbol(sim.Tags.Symbols, alias, QStringLiteral("Drive"));
    tag("Drive", "Motor");

    struct Case {
        const char *type;
        QStringList tags, scopes, types;
    };
    const Case cases[] = {
        // Two levels down: the local tag of the container's type, the
        // instances of its instruction, the instances of the types holding
        // the container; then the container's own tags, the type's tags.
        {"Motor",
         {"Ln", "C1", "A1", "L1", "M1", "Drive"},
         {"Cell", "Drain", "Plant", "Fill", "Plant", "Plant"},
         {"Line", "Cell", "Plant_Area", "Line", "Motor", "Motor"}},
        // One level: the user type in a user type, its own tags, and last
        // its local tags, each with its instruction as scope.
        {"Line",
         {"C1", "A1", "L1", "Ln"},
         {"Drain", "Plant", "Fill", "Cell"},
         {"Cell", "Plant_Area", "Line", "Line"}},
        {"Recipe", {"X1", "R1", "T"}, {"Plant", "Plant", "Mixer"}, {"Mixer", "Recipe", "Recipe"}},
        // An instruction shown as a data type: its instances only.
        {"Pump", {"Pu1", "Pu2"}, {"Fill", "Plant"}, {"Pump", "Pump"}},
        {"Plant_Area", {"A1"}, {"Plant"}, {"Plant_Area"}},
        {"motor", {}, {}, {}}, // exact spelling
        {"", {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const RefGrid g = FillTagHierarchy(sim, QString::fromLatin1(c.type));
        EXPECT_EQ(g.headings, (QStringList{"Scope", "Tag", "Alias for", "BaseTag", ""}));
        EXPECT_EQ(column(g, 1), c.tags);
        EXPECT_EQ(column(g, 0), c.scopes);
        QStringList types;
        for (const QString &t : c.types)
            types << t + " (Data Type)";
        EXPECT_EQ(column(g, 2), types);
    }
    // The base tag column follows an alias to its base.
    const RefGrid motor = FillTagHierarchy(sim, QStringLiteral("Motor"));
    EXPECT_EQ(motor.rows[5].cells[3], "M1");
    EXPECT_EQ(motor.rows[4].cells[3], "M1");
    EXPECT_EQ(motor.rows[4].tag, "M1");
}

TEST_F(CrossRefGridTest, TheDataTypeOfATagInItsOwnScope)
{
    udt("Motor", {});
    UDTRow speed{};
    speed[udtfield::MemberName] = QStringLiteral("Speed");
    speed[udtfield::DataType] = QStringLiteral("REAL");
    sim.Types.UDTData.push_back(speed);
    udt("Line", {});
    UDTRow drive{};
    drive[udtfield::MemberName] = QStringLiteral("Drive");
    drive[udtfield::DataType] = QStringLiteral("Motor");
    sim.Types.UDTData.push_back(drive);
    aoi("Valve");
    AOIParRow in{};
    in[parfield::Owner] = QStringLiteral("Valve");
    in[parfield::Name] = QStringLiteral("In");
    in[parfield::DataType] = QStringLiteral("BOOL");
    sim.Types.AOIPars.push_back(in);
    localTag("Valve", "T", "Line");
    tag("L1", "Line");
    tag("Arr", "DINT");
    tag("Level", "REAL", "Fill");
    tag("Level", "DINT", "Rinse");
    tag("In", "Motor"); // the controller's tag of a parameter's name
    QString l1 = QStringLiteral("L1");
    SetSymbol(sim.Tags.Symbols, l1, QStringLiteral("Run"));

    struct Case {
        const char *name, *scope;
        std::optional<QString> type;
    };
    const Case cases[] = {
        {"L1", "", "Line"},
        {" L1.Drive ", "", "Motor"},
        {"L1.Drive.Speed", "", "REAL"},
        {"Run.Drive", "", "Motor"}, // an alias stands for its base tag
        {"Arr[3]", "", "DINT"},
        {"Level", "Fill", "REAL"},
        {"Level", "Rinse", "DINT"},
        {"Level", "", std::nullopt}, // a program's tag is not the controller's
        {"L1.Drive", "Fill", "Motor"}, // a program sees the controller's tags
        {"In", "Valve", "BOOL"},       // in an instruction: its parameter
        {"T.Drive", "Valve", "Motor"},
        {"L1", "Valve", std::nullopt},
        {"L1.Missing", "", std::nullopt},
        {"L1.Drive.Speed.0", "", std::nullopt},
        {"Nope", "", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.scope);
        const QString scope = *c.scope ? QString::fromLatin1(c.scope) : kControllerScope;
        EXPECT_EQ(dataTypeOfTag(sim, QString::fromLatin1(c.name), scope), c.type);
    }

    // The Tag Hierarchy tab lists the hierarchy of the tag's own type.
    tag("D1", "Motor", "Fill");
    EXPECT_EQ(column(tagHierarchyGrid(sim, QStringLiteral("Run.Drive"), kControllerScope), 1),
              (QStringList{"T", "L1", "In", "D1"}));
    const RefGrid none = tagHierarchyGrid(sim, QStringLiteral("Level"), kControllerScope);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.headings.size(), 5);
}

TEST_F(CrossRefGridTest, CallsOfAnInstructionSortedByTagAndLeadingToTheirRung)
{
    aoi("Pump_Ctl", "Pump control");
    program("Main");
    routine("MainRoutine");
    rung("XIC(Run)Pump_Ctl(P2,A,B);");
    rung("Pump_Ctl(P1,A,B)Pump_Ctl(?,A,B);");
    program("Other");
    routine("AOI_Tank_Logic");
    rung("NOP()Pump_Ctl(P0,A,B);");
    const RefGrid g = aoiCallsGrid(sim, QStringLiteral("Pump_Ctl"));
    EXPECT_EQ(column(g, 3), (QStringList{"P0", "P1", "P2"}));
    EXPECT_EQ(column(g, 0), (QStringList{"Tank", "Main", "Main"}));
    EXPECT_EQ(column(g, 1), (QStringList{"Logic", "MainRoutine", "MainRoutine"}));
    EXPECT_EQ(column(g, 4), (QStringList{"Pump control", "Pump control", "Pump control"}));
    EXPECT_EQ(locationOf(sim, g.rows[0]), (Location{"Other", "AOI_Tank_Logic", 0, 2}));
    EXPECT_EQ(locationOf(sim, g.rows[2]), (Location{"Main", "MainRoutine", 0, 2}));
    // The Description column of a search: the instruction's for an
    // instance, the parameter's in the instruction's own routine.
    tag("P1", "Pump_Ctl");
    AOIParRow par{};
    par[parfield::Owner] = "Tank";
    par[parfield::Name] = "P0";
    par[parfield::Description] = "Pump of the tank";
    sim.Types.AOIPars.push_back(par);
    RefGrid found = byLogicGrid(FillTagRefs(sim, "P1", "Plant"));
    describeLogicRows(sim, "P1", found);
    EXPECT_EQ(column(found, 7), QStringList{"Pump control"});
    RefGrid inTank = byLogicGrid(FillTagRefs(sim, "P0", "Tank"));
    describeLogicRows(sim, "P0", inTank);
    EXPECT_EQ(column(inTank, 7), QStringList{"Pump of the tank"});

    // An instruction that is gone lists nothing, not another's calls.
    EXPECT_TRUE(aoiCallsGrid(sim, QStringLiteral("Gone")).rows.empty());
}

TEST_F(CrossRefGridTest, ARowLeadsOnlyToAnExistingRoutineAndRung)
{
    program("Main");
    routine("MainRoutine");
    rung("XIC(A);");
    rung("XIC(B);");
    program("Second");
    routine("MainRoutine");
    rung("XIC(C);");
    GridRow row;
    row.program = "Second";
    row.routine = "MainRoutine";
    row.tag = " C ";
    const struct {
        const char *program;
        const char *routine;
        int rung;
        bool leads;
    } cases[] = {{"Main", "MainRoutine", 1, true}, {"Second", "MainRoutine", 0, true}, {"Second", "MainRoutine", 1, false},
                 {"Second", "Gone", 0, false},     {"", "MainRoutine", 0, false},      {"Main", "MainRoutine", -1, true}};
    for (const auto &c : cases) {
        row.program = c.program;
        row.routine = c.routine;
        row.rung = c.rung;
        EXPECT_EQ(locationOf(sim, row).has_value(), c.leads) << c.program << '/' << c.routine << '/' << c.rung;
        EXPECT_EQ(rowCommandAvailable(sim, &row, RowCommand::GotoLocation), c.leads);
    }
    EXPECT_TRUE(rowCommandAvailable(sim, &row, RowCommand::EditTag));
    EXPECT_FALSE(rowCommandAvailable(sim, &row, RowCommand::TrendTag));
    for (RowCommand c : {RowCommand::GotoLocation, RowCommand::EditTag, RowCommand::MonitorTag})
        EXPECT_FALSE(rowCommandAvailable(sim, nullptr, c)) << "heading row";
}

TEST_F(CrossRefGridTest, SortKeepsRecordsWithTheirCellsAndTogglesOnTheSameHeading)
{
    RefGrid g{{"Element", "Location"}, {1, 1}, {}};
    for (int rung : {10, 9, 2}) {
        GridRow r;
        r.cells = {" XIC", QStringLiteral("  Rung %1").arg(rung)};
        r.rung = rung;
        g.rows.push_back(r);
    }
    SortState s;
    s.clickHeading(1);
    sortGrid(g, s.column, s.ascending);
    EXPECT_EQ(g.rows[0].rung, 2);
    EXPECT_EQ(g.rows[2].rung, 10);
    s.clickHeading(1);
    EXPECT_FALSE(s.ascending);
    sortGrid(g, s.column, s.ascending);
    EXPECT_EQ(g.rows[0].rung, 10);
    EXPECT_EQ(g.rows[0].cells[1].trimmed(), "Rung 10");
    s.clickHeading(0);
    EXPECT_TRUE(s.ascending);
    sortGrid(g, 7, true); // no such column: nothing moves
    EXPECT_EQ(g.rows[0].rung, 10);
}

// The Routine list as the pane opens on a routine: that name once for each
// routine so named, whatever its program; on one of the scope instruction's
// own routines, all of that instruction's routines in table order.
TEST_F(CrossRefGridTest, TheRoutineListAtOpeningNamesEveryRoutineOfTheName)
{
    program("Fill");
    routine("Main");
    routine("Rinse");
    routine("AOI_LogicGate_Logic");
    routine("AOI_LogicGate_Prescan");
    program("Drain");
    routine("Main");
    routine("AOI_Logic_Logic"); // an instruction named Logic
    routine("AOI_LogicGate_EnableInFalse");
    aoi("LogicGate");
    aoi("Logic");
    const struct {
        const char *scope;
        const char *name;
        QStringList expected;
    } cases[] = {
        {"Fill", "Main", {"Main", "Main"}},
        {"Drain", "Main", {"Main", "Main"}},
        {"    Fill ", "Rinse", {"Rinse"}},
        {"LogicGate", "Logic", {"Logic", "Prescan", "EnableInFalse"}},
        {"LogicGate", "Prescan", {"Logic", "Prescan", "EnableInFalse"}},
        {"Logic", "Logic", {"Logic"}},
        {"Fill", "Logic", {}}, // no program routine of that name
        {"Drain", "Gone", {}},
        {"Fill", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.scope) + " / " + c.name);
        EXPECT_EQ(routineListAtOpening(sim, QLatin1String(c.scope), QLatin1String(c.name)), c.expected);
    }
}

// The grids that name a container and a routine show their pictures in
// those columns; the others have none.
TEST_F(CrossRefGridTest, PictureColumnsOfTheGrids)
{
    program("Fill");
    routine("MainRoutine");
    rung("XIC(Go)Pump_Ctl(P1,Go)JSR(Stir,0);");
    routine("Stir");
    rung("OTE(Run);");
    aoi("Pump_Ctl");
    const RefGrid calls = aoiCallsGrid(sim, QStringLiteral("Pump_Ctl"));
    EXPECT_EQ(calls.headings[calls.containerPictureCol], "Container");
    EXPECT_EQ(calls.headings[calls.routinePictureCol], "Routine");
    const RefGrid logic = byLogicGrid(FillTagRefs(sim, QStringLiteral("Go"), QStringLiteral("Plant")));
    EXPECT_EQ(logic.headings[logic.containerPictureCol], "Container");
    EXPECT_EQ(logic.headings[logic.routinePictureCol], "Routine");
    const RefGrid jsr = routineCallsGrid(sim, QStringLiteral("Stir"), {});
    EXPECT_EQ(jsr.headings[jsr.containerPictureCol], "Container");
    EXPECT_EQ(jsr.headings[jsr.routinePictureCol], "Routine");
    for (const RefGrid &none : {noCrossReferenceGrid(RefType::Module), byTagGrid(sim, QStringLiteral("Go")),
                                FillTagHierarchy(sim, QStringLiteral("BOOL"))}) {
        EXPECT_EQ(none.containerPictureCol, -1) << none.headings.join(u',').toStdString();
        EXPECT_EQ(none.routinePictureCol, -1);
    }
}

TEST_F(CrossRefGridTest, NameListsAndScopesPerType)
{
    program("Fill");
    routine("MainRoutine");
    routine("AOI_LogicGate_Logic");
    routine("AOI_LogicGate_Prescan");
    program("Drain");
    routine("Empty");
    aoi("LogicGate");
    tag("Level", "REAL");
    tag("Pump", "BOOL", "Fill");
    tag("Valve", "BOOL", "Drain");
    localTag("LogicGate", "Count", "DINT");
    udt("Recipe", {"DINT"});
    EXPECT_EQ(nameList(sim, RefType::Tag, QStringLiteral("Plant")), QStringList{"Level"});
    EXPECT_EQ(nameList(sim, RefType::DataType, {}), (QStringList{"LogicGate", "Recipe"}));
    // A program's entry stands for program scope: every program's tags.
    EXPECT_EQ(nameList(sim, RefType::Tag, QStringLiteral("Drain")), (QStringList{"Pump", "Valve"}));
    EXPECT_EQ(nameList(sim, RefType::Tag, QStringLiteral("Fill")), (QStringList{"Pump", "Valve"}));
    EXPECT_EQ(nameList(sim, RefType::Tag, QStringLiteral("LogicGate")), QStringList{"Count"});
    EXPECT_EQ(nameList(sim, RefType::Routine, QStringLiteral("Fill")), QStringList{"MainRoutine"});
    EXPECT_EQ(nameList(sim, RefType::Routine, QStringLiteral("LogicGate")), (QStringList{"Logic", "Prescan"}));
    EXPECT_EQ(nameList(sim, RefType::Program, {}), (QStringList{"Fill", "Drain"}));
    EXPECT_EQ(nameList(sim, RefType::Module, {}).size(), 9);
    // A label is listed by the name under study alone; after a type change
    // (no name) the list holds one empty entry.
    EXPECT_EQ(nameList(sim, RefType::Label, {}, QStringLiteral("Loop")), QStringList{"Loop"});
    EXPECT_EQ(nameList(sim, RefType::Label, {}), QStringList{QString()});
    // The scope tree offers the organizer's current program alone, and no
    // program entry while there is none.
    sim.Routines.Organizer.LatestProg = QStringLiteral("Drain");
    const ScopeEntries e = scopeEntries(sim, RefType::Routine);
    EXPECT_FALSE(e.controller);
    EXPECT_EQ(e.programs, QStringList{"Drain"});
    EXPECT_EQ(e.instructions, QStringList{"LogicGate"});
    sim.Routines.Organizer.LatestProg.clear();
    EXPECT_TRUE(scopeEntries(sim, RefType::Tag).programs.isEmpty());
    EXPECT_EQ(searchScope(sim, QStringLiteral("    Plant")), kControllerScope);

    // The name box's tag picker: the controller's tags or every program's,
    // none for an instruction's scope.
    using tagpicker::ScopeRule;
    const struct {
        RefType type;
        const char *scope;
        std::optional<ScopeRule> rule;
        const char *program;
    } pickers[] = {
        {RefType::Tag, "    Plant", ScopeRule::ControllerOnly, ""},
        {RefType::Tag, "", ScopeRule::ControllerOnly, ""},
        {RefType::Tag, "Drain ", ScopeRule::AnyProgram, ""},
        {RefType::Tag, "LogicGate", std::nullopt, ""},
        {RefType::Routine, "Fill", std::nullopt, ""},
    };
    for (const auto &c : pickers) {
        const auto q = namePickerQuery(sim, int(c.type), QString::fromLatin1(c.scope));
        ASSERT_EQ(q.has_value(), c.rule.has_value()) << c.scope;
        if (q) {
            EXPECT_EQ(q->rule, *c.rule) << c.scope;
            EXPECT_EQ(q->program, QString::fromLatin1(c.program)) << c.scope;
            EXPECT_TRUE(q->exclusion.isEmpty());
        }
    }
}

TEST_F(CrossRefGridTest, ShowTreeListsEachTextOnceAndItsChoicesPickRows)
{
    program("Main");
    routine("Main"); // a routine named as the scope: listed under Container only
    rung("XIC(Run)OTE(Run);");
    rung("MOV(Run,Run);");
    const RefGrid g = byLogicGrid(FillTagRefs(sim, "Run", "Main"));
    const ShowTree tree = FillShowTree(g);
    // The entries are the cells as the grid holds them, leading blanks kept.
    EXPECT_EQ(tree.references, QStringList{" Run"});
    EXPECT_EQ(tree.containers, QStringList{"      Main"});
    EXPECT_TRUE(tree.routines.isEmpty());
    EXPECT_EQ(tree.elements, (QStringList{" XIC", " OTE", " MOV"}));
    const struct {
        ShowChoice choice;
        int rows;
    } cases[] = {{{ShowChoice::All, {}}, 3},         {{ShowChoice::Destructive, {}}, 2},
                 {{ShowChoice::NonDestructive, {}}, 1}, {{ShowChoice::Element, " MOV"}, 1},
                 {{ShowChoice::Element, "MOV"}, 1},     {{ShowChoice::Container, "      Main"}, 3},
                 {{ShowChoice::Container, "Main"}, 3},  {{ShowChoice::Reference, "Other"}, 0}};
    for (const auto &c : cases) {
        int shown = 0;
        for (const GridRow &r : g.rows)
            shown += showsRow(r, c.choice) ? 1 : 0;
        EXPECT_EQ(shown, c.rows) << int(c.choice.kind) << c.choice.value.toStdString();
    }
    EXPECT_TRUE(FillShowTree(byLogicGrid({})).elements.isEmpty()) << "a heading row alone: the roots only";
}

TEST(CrossRefTypes, EveryTypeHasItsTabsAndTheUnlistedOnesSaySo)
{
    EXPECT_EQ(refTypeInfo(0)->tabs, (QStringList{"By Logic", "By Tag", "Tag Hierarchy"}));
    EXPECT_EQ(refTypeInfo(7)->tabs, (QStringList{"By Logic", "By Tag"}));
    EXPECT_EQ(refTypeInfo(1)->tabs, QStringList{"By Tag"});
    EXPECT_FALSE(refTypeInfo(9));
    EXPECT_FALSE(refTypeInfo(-1));
    int unlisted = 0;
    for (int t = 0; t < kRefTypeCount; ++t) {
        if (refTypeInfo(t)->hasReferences)
            continue;
        ++unlisted;
        // The headings alone; the sentence goes below the grid, never in a row.
        const RefGrid g = noCrossReferenceGrid(RefType(t));
        EXPECT_TRUE(g.rows.empty());
        EXPECT_EQ(g.headings, (QStringList{"Element", "Container", "Routine", "Location", ""}));
        EXPECT_EQ(g.notice, QStringLiteral("No cross reference is listed for the type %1.").arg(refTypeInfo(t)->caption));
    }
    EXPECT_EQ(unlisted, 5) << "a routine lists its calls";
}

} // namespace
} // namespace varnholt::crossref
