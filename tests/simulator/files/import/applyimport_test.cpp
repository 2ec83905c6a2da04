// OK of both Import Configuration windows: the merge against expected
// tables, the references' operations, the refusals, and that a merge which
// cannot finish leaves the project as it was.

#include "simulator/files/import/applyimport.h"
#include "simulator/files/import/removal.h"

#include "importfixture.h"
#include "simulator/aoi/newaoi.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/typetables/namekey.h"
#include "simulator/tags/typetables/udtimport.h"
#include "tests/support/sourcefile.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>

using namespace varnholt;
using namespace importtest;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The palette and the organizer as the merge sees them: what it asked, in
// order, with the flags the refill found.
class RecordingViews : public ImportViews {
public:
    // Keeps a reference, not a copy, so the flags that FillTreeView records are the ones the
    // simulator holds at the moment of the call. The simulator must outlive this object.
    explicit RecordingViews(const Simulator &sim) : m_sim(sim) {}
    // The lookup is letter for letter: a picture kept as "MIX" does not answer for "Mix". The
    // overwrite test leans on this, since its project spells the instruction in capitals and still
    // expects a picture for the new spelling.
    bool hasAOIPicture(const QString &name) const override { return pictures.contains(name); }
    void addAOIPicture(const QString &name, const AOIButtonLines &lines) override
    {
        // Recording the name in pictures as well makes hasAOIPicture answer true from here on, as
        // it would once a real palette had taken the picture.
        calls << u"picture %1: %2 / %3"_qs.arg(name, lines.first, lines.second);
        pictures << name;
    }
    void LoadTreeView() override { calls << u"LoadTreeView"_qs; }
    void FillTreeView() override
    {
        // The flags are written into the text at once. A merge that sets them only after the
        // refill, or clears them before it, gives a different string and fails the comparison with
        // kRefill2.
        calls << u"FillTreeView Skip4FileNew=%1 FileChgd=%2"_qs.arg(m_sim.COTree.Skip4FileNew).arg(m_sim.FileChgd);
    }
    QStringList pictures;
    QStringList calls;

private:
    const Simulator &m_sim;
};

// The sample instruction puts at least one row into each instruction table: two parameters, an
// array tag with two elements, and two routines. Logic has two rungs and Prescan one, so the
// routine table holds Logic in rows 1 to 3 and Prescan in rows 4 and 5. The name and the first
// rung vary, which lets a test tell an imported instruction from the project's own.
AOI mix(const QString &name = u"Mix"_qs, const QString &rung = u"XIC(Run)OTE(Out);"_qs)
{
    AOI a;
    a.name = name;
    a.pars = {{u"Run"_qs, u"BOOL"_qs}, {u"Out"_qs, u"BOOL"_qs}};
    a.tags = {{u"Buf"_qs, u"DINT"_qs, u"2"_qs, QString(), u"{...}"_qs, {{u"0"_qs, u"[0]"_qs}, {u"0"_qs, u"[1]"_qs}}}};
    a.routs = {Rout{u"Logic"_qs, {rung, u"NOP();"_qs}}, Rout{u"Prescan"_qs, {u"NOP();"_qs}}};
    return a;
}

// The instruction's tables as a project holding the given ones in that
// order would hold them (definitions in name order).
QStringList projectDump(const std::vector<AOI> &aois, const std::vector<std::pair<QString, std::vector<Member>>> &types = {})
{
    // The expected tables are built from scratch with the same helpers that fill the project side,
    // so a comparison covers whole rows and not just names. Types are added in the order given and
    // are not sorted here; a caller has to list them in the order the merge should leave them.
    TypeTables t;
    for (const AOI &a : aois)
        addAOI(t, Side::Project, a);
    for (const auto &[name, members] : types)
        addUDT(t, Side::Project, name, members);
    // Only the definitions are sorted. Parameters, tags and routines stay in the order the
    // instructions were passed, so that order matters to callers: imported rows are expected
    // behind those the project already had. The guard keeps an empty table from being sorted over
    // the range 1 to 0.
    if (t.AOIDefns.hasItems())
        SortAOIDefns(t.AOIDefns, 1, t.AOIDefns.dataEnd() - 1);
    QStringList lines = dumpAll(t);
    // The dump is cut at the first line that contains "UDTImpData (", which leaves the project's
    // tables and drops the import's. The helper tables here have no import rows, while a project
    // under test may still have them.
    return lines.mid(0, lines.indexOf(lines.filter(u"UDTImpData ("_qs).value(0)));
}

// Makes the same cut as projectDump, so the two lists can be compared directly whatever the import
// tables hold after the merge.
QStringList projectPart(const TypeTables &t)
{
    const QStringList lines = dumpAll(t);
    return lines.mid(0, lines.indexOf(lines.filter(u"UDTImpData ("_qs).value(0)));
}

ImportRow row(ComponentKind kind, const QString &name, ImportOperation op, const QString &finalName)
{
    return ImportRow{kind, name, op, finalName};
}

constexpr ComponentKind kAOI = ComponentKind::AddOnInstruction;
constexpr ComponentKind kUDT = ComponentKind::DataType;

// The caller states exists itself; nothing looks it up in the project. It matters most with
// Unselected: with exists false the component is imported, with exists true there is nothing to
// import.
ImportPlan aoiPlan(const QString &name, ImportOperation op, const QString &finalName, bool exists)
{
    ImportPlan plan;
    plan.component = row(kAOI, name, op, finalName);
    plan.exists = exists;
    return plan;
}

// One project per test, or per case in a loop, so that no case sees the tables, recorded calls or
// changed flag of the one before. It starts with a single program of two routines, which is also
// the current program and so receives the routines of imported instructions.
struct ImportProject {
    ImportProject()
    {
        sim.ProgData = programs({{u"MainProgram"_qs, {u"MainRoutine"_qs, u"Zeta"_qs}}});
        // The routine numbers are derived from ProgData, so this has to follow the assignment
        // above. Tests that replace ProgData later call it again for the same reason.
        NumberRouts(sim);
        sim.Routines.Organizer.CurrentProg = 1;
        views.pictures << u"MainRoutine"_qs;
    }
    // An omitted confirm is passed on as an empty function, so the merge has to cope with having
    // no one to ask. The afterStep hook is read at each call, which lets a test set it after
    // building the project.
    ImportOutcome apply(const ImportPlan &plan, std::function<bool()> confirm = {})
    {
        ImportHooks hooks;
        hooks.ConfirmNewWarning = std::move(confirm);
        hooks.views = &views;
        hooks.afterStep = afterStep;
        return applyImport(sim, plan, hooks);
    }
    // The project's instruction of that name with its routines in ProgData.
    void projectAOI(const AOI &a)
    {
        // The instruction has to go into two places, the type tables here and the program's
        // records below. With only the first, an overwrite would find no old routines to take out
        // of the program.
        addAOI(sim.Types, Side::Project, a);
        std::vector<RoutineToPlace> run;
        // A second set of tables holds this instruction alone, so the row numbers gathered below
        // count from its own first row. In the project's tables the rows of instructions added
        // earlier would come first and shift them.
        TypeTables only;
        addAOI(only, Side::Project, a);
        // Rows with a name start a routine and rows without one carry its rungs. For the sample
        // instruction this picks rows 1 and 4, giving AOI_Mix_Logic and AOI_Mix_Prescan for the
        // name Mix.
        for (std::size_t i = 1; i < only.AOIRouts.dataEnd(); ++i)
            if (!only.AOIRouts[i][routfield::Name].isEmpty())
                run.push_back({i, u"AOI_"_qs + only.AOIRouts[i][routfield::Name]});
        ASSERT_TRUE(PlaceAOIRoutines(sim.ProgData, u"MainProgram"_qs, u"AOI_"_qs + a.name, only.AOIRouts, run));
        views.pictures << a.name;
    }
    // Declared before views, because members are built in the order of declaration and views takes
    // a reference to it.
    Simulator sim;
    RecordingViews views{sim};
    // Empty unless a test sets it. The break-off test uses it to throw from inside a merge.
    std::function<void(MergeStep)> afterStep;
};

// The two refill calls that end a merge, in this order. The second also states that Skip4FileNew
// and FileChgd were both set when the tree was filled.
const QString kRefill1 = u"LoadTreeView"_qs;
const QString kRefill2 = u"FillTreeView Skip4FileNew=1 FileChgd=1"_qs;

} // namespace

TEST(ApplyImport, NewInstructionIntoAProjectWithoutAny)
{
    ImportProject p;
    addAOI(p.sim.Types, Side::Import, mix());
    // Taken before the merge, as the check further down compares the highest routine number with
    // the one the project started from.
    const int maxRout = p.sim.Routines.MaxRoutNo;
    // Two things are tried at once: Unselected on a component the project lacks imports it, and
    // the spaces around the final name are dropped, since the tables, routines and picture all
    // show plain "Mix".
    const ImportOutcome out = p.apply(aoiPlan(u"Mix"_qs, ImportOperation::Unselected, u" Mix "_qs, false));
    EXPECT_EQ(out.result, ImportResult::Applied);
    EXPECT_TRUE(out.closesWindow());
    EXPECT_EQ(projectPart(p.sim.Types), projectDump({mix()}));
    EXPECT_EQ(shapeFaults(p.sim.Types), QString());
    EXPECT_EQ(progRoutines(p.sim.ProgData),
              (QStringList{u"MainProgram/AOI_Mix_Logic"_qs, u"MainProgram/AOI_Mix_Prescan"_qs,
                           u"MainProgram/MainRoutine"_qs, u"MainProgram/Zeta"_qs}));
    // Two routines are added, so the number grows by two, and it may not fall below the four
    // routines the program now holds.
    EXPECT_EQ(p.sim.Routines.MaxRoutNo, std::max(maxRout + 2, 4));
    EXPECT_EQ(RoutNo4Name(p.sim, 1, u"AOI_Mix_Prescan"_qs), 2); // the routine tables follow ProgData
    // The whole list is compared, so a second picture, a repeated refill or a picture made after
    // the refill would fail here.
    EXPECT_EQ(p.views.calls, (QStringList{u"picture Mix: Mix / "_qs, kRefill1, kRefill2}));
}

TEST(ApplyImport, OverwriteReplacesEveryRowOfTheOldOneTheProgramsRoutinesIncluded)
{
    ImportProject p;
    // Alpha stays untouched by the plan. It shows that removing the old instruction takes out that
    // one's rows and routines and leaves its neighbour's.
    p.projectAOI(mix(u"Alpha"_qs));
    p.projectAOI(mix(u"MIX"_qs, u"AFI();"_qs)); // the project spells it in capitals
    AOI fresh = mix(u"Mix"_qs, u"XIO(Run)OTE(Out);"_qs);
    // The extra parameter makes the new one longer than the old, so writing over the old rows in
    // place would not give the expected tables.
    fresh.pars.push_back({u"Extra"_qs, u"REAL"_qs});
    addAOI(p.sim.Types, Side::Import, fresh);

    const ImportOutcome out = p.apply(aoiPlan(u"Mix"_qs, ImportOperation::Overwrite, u"Mix"_qs, true));
    ASSERT_EQ(out.result, ImportResult::Applied);
    // The project's "MIX" is gone and "Mix" stands alone: the old one is found without regard to
    // case, and the spelling of the final name is kept.
    EXPECT_EQ(projectPart(p.sim.Types), projectDump({mix(u"Alpha"_qs), fresh}));
    EXPECT_EQ(progRoutines(p.sim.ProgData),
              (QStringList{u"MainProgram/AOI_Alpha_Logic"_qs, u"MainProgram/AOI_Alpha_Prescan"_qs,
                           u"MainProgram/AOI_Mix_Logic"_qs, u"MainProgram/AOI_Mix_Prescan"_qs,
                           u"MainProgram/MainRoutine"_qs, u"MainProgram/Zeta"_qs}));
    // The new Logic's rungs, not the old ones, stand in the program.
    const auto logic = std::find_if(p.sim.ProgData.begin(), p.sim.ProgData.end(), [](const ProgRow &r) {
        return r[progfield::RoutName] == u"AOI_Mix_Logic"_qs;
    });
    ASSERT_NE(logic, p.sim.ProgData.end());
    // A routine's record is followed by those of its rungs, so the next one is the first rung.
    // Routine names alone could not show the replacement, because the old routines carried the
    // same instruction's name.
    EXPECT_EQ((*(logic + 1))[progfield::RungText], u"XIO(Run)OTE(Out);"_qs);
    EXPECT_EQ(p.views.calls, (QStringList{u"picture Mix: Mix / "_qs, kRefill1, kRefill2}));
}

TEST(ApplyImport, FinalNamesNameTheInstructionAndItsRoutines)
{
    struct Case {
        const char *name;
        QString finalName;
        ImportOperation op;
        std::vector<AOI> expected;
        QStringList routines;
    };
    // The expected instructions are listed in table order, with the imported one last even where
    // its name sorts earlier. In the first case the project's own Mix has to survive next to
    // Mixer; in the second Other is replaced and Mix, whose name the import carries, is left
    // alone.
    const std::vector<Case> cases = {
        {"a new name beside the project's", u"Mixer"_qs, ImportOperation::Create, {mix(u"Mix"_qs, u"AFI();"_qs), mix(u"Other"_qs, u"OTU(Out);"_qs), mix(u"Mixer"_qs)},
         {u"AOI_Mix_Logic"_qs, u"AOI_Mix_Prescan"_qs, u"AOI_Mixer_Logic"_qs, u"AOI_Mixer_Prescan"_qs, u"AOI_Other_Logic"_qs, u"AOI_Other_Prescan"_qs}},
        {"another project instruction's name", u"Other"_qs, ImportOperation::Overwrite, {mix(u"Mix"_qs, u"AFI();"_qs), mix(u"Other"_qs)},
         {u"AOI_Mix_Logic"_qs, u"AOI_Mix_Prescan"_qs, u"AOI_Other_Logic"_qs, u"AOI_Other_Prescan"_qs}},
    };
    for (const Case &c : cases) {
        ImportProject p;
        p.projectAOI(mix(u"Mix"_qs, u"AFI();"_qs));
        AOI other = mix(u"Other"_qs, u"OTU(Out);"_qs);
        p.projectAOI(other);
        addAOI(p.sim.Types, Side::Import, mix());
        int asked = 0;
        // The answer is yes each time, and the counter shows how often the question came up. It
        // has to be exactly once per OK.
        const ImportOutcome out = p.apply(aoiPlan(u"Mix"_qs, c.op, c.finalName, true), [&asked] { return ++asked > 0; });
        ASSERT_EQ(out.result, ImportResult::Applied) << c.name;
        EXPECT_EQ(asked, 1) << c.name;
        // The imported rows under the final name: mix(final) builds them.
        std::vector<AOI> expected = c.expected;
        EXPECT_EQ(projectPart(p.sim.Types), projectDump(expected)) << c.name;
        // The program's name is cut off and routines of the project's own are passed over, which
        // leaves the instruction routines in program order.
        QStringList routines;
        for (const QString &r : progRoutines(p.sim.ProgData))
            if (r.contains(u"AOI_"_qs))
                routines << r.mid(r.indexOf(u'/') + 1);
        EXPECT_EQ(routines, c.routines) << c.name;
        EXPECT_EQ(shapeFaults(p.sim.Types), QString()) << c.name;
    }
}

TEST(ApplyImport, ReferencesByImportNameAndTheTypesThatUseThem)
{
    // The data type window: Pump's members use the four references.
    ImportProject p;
    // Keep and OLD are the project's types that the plan points at: one is used in place of an
    // imported type, the other is overwritten under a different spelling.
    addUDT(p.sim.Types, Side::Project, u"Keep"_qs, {{u"K"_qs}});
    addUDT(p.sim.Types, Side::Project, u"OLD"_qs, {{u"O"_qs}});
    addUDT(p.sim.Types, Side::Import, u"Pump"_qs,
           {{u"C"_qs, u"RefC"_qs}, {u"O"_qs, u"RefO"_qs}, {u"U"_qs, u"RefU"_qs, u"4"_qs}, {u"D"_qs, u"RefD"_qs}});
    // RefC has a member of type RefU, so a renamed reference itself depends on another reference.
    // Its member has to follow the plan just as Pump's members do.
    addUDT(p.sim.Types, Side::Import, u"RefC"_qs, {{u"X"_qs, u"RefU"_qs}});
    addUDT(p.sim.Types, Side::Import, u"RefO"_qs, {{u"Y"_qs, u"REAL"_qs}});
    addUDT(p.sim.Types, Side::Import, u"RefU"_qs, {{u"Z"_qs}});
    addUDT(p.sim.Types, Side::Import, u"RefD"_qs, {{u"W"_qs}});
    ImportPlan plan;
    plan.component = row(kUDT, u"Pump"_qs, ImportOperation::Create, u"Pump"_qs);
    // Each row is found by its import name, and each use of that name is then rewritten to the
    // final name. RefU becomes Keep in two places: Pump's member U, which keeps its dimension 4,
    // and X in the type that is now RefC2.
    plan.references = {row(kUDT, u"RefC"_qs, ImportOperation::Create, u"RefC2"_qs),
                       row(kUDT, u"RefO"_qs, ImportOperation::Overwrite, u"Old"_qs),
                       row(kUDT, u"RefU"_qs, ImportOperation::UseExisting, u"Keep"_qs),
                       row(kUDT, u"RefD"_qs, ImportOperation::Discard, u"RefD"_qs)};
    const ImportOutcome out = p.apply(plan);
    ASSERT_EQ(out.result, ImportResult::Applied);
    // The discarded RefD brings no type, yet Pump's member D still names it. The types are
    // expected in name order, which the merge has to produce, as projectDump does not sort them.
    EXPECT_EQ(projectPart(p.sim.Types),
              projectDump({}, {{u"Keep"_qs, {{u"K"_qs}}},
                               {u"Old"_qs, {{u"Y"_qs, u"REAL"_qs}}},
                               {u"Pump"_qs, {{u"C"_qs, u"RefC2"_qs}, {u"O"_qs, u"Old"_qs}, {u"U"_qs, u"Keep"_qs, u"4"_qs}, {u"D"_qs, u"RefD"_qs}}},
                               {u"RefC2"_qs, {{u"X"_qs, u"Keep"_qs}}}}));
    // No instruction came: no program was needed, no picture made.
    EXPECT_EQ(p.views.calls, (QStringList{kRefill1, kRefill2}));
}

// A data type's final name is held to the characters alone, as the open
// takes a file's data type of any name length; an instruction's to 40
// characters, as the open holds a file's instructions.
TEST(ApplyImport, FinalNameLengthAsTheOpenTakesTheComponent)
{
    // More than 40 and well under 300, so a limit of 40 applied to data types by mistake would
    // refuse it.
    const QString longName = u"Conveyor_Section_Drive_Parameters_For_Line_Two"_qs; // 46
    const QString aoi41 = QString(41, u'M');
    struct Case {
        const char *name;
        ImportRow component;
        std::vector<ImportRow> references;
        QString message; // the refusal; empty: applied
        QString typeAfter; // a data type the project then holds
    };
    const Case cases[] = {
        {"the data type renamed to 46 characters", row(kUDT, u"Pump"_qs, ImportOperation::Create, longName), {},
         QString(), longName},
        {"a data type of 46 characters keeping its name", row(kUDT, longName, ImportOperation::Create, longName), {},
         QString(), longName},
        {"a data type of 300 characters", row(kUDT, u"Pump"_qs, ImportOperation::Create, QString(300, u'P')), {},
         QString(), QString(300, u'P')},
        {"a data type reference renamed to 46 characters",
         row(kUDT, u"Pump"_qs, ImportOperation::Create, u"Pump"_qs),
         {row(kUDT, u"Ref"_qs, ImportOperation::Create, longName)}, QString(), longName},
        {"an instruction reference of 41 characters", row(kUDT, u"Pump"_qs, ImportOperation::Create, u"Pump"_qs),
         {row(kAOI, u"Mix"_qs, ImportOperation::Create, aoi41)},
         u"Failed to import \"Mix\".\r\nName is invalid. 40 characters max."_qs, QString()},
        {"a data type of 46 characters with a trailing underscore",
         row(kUDT, u"Pump"_qs, ImportOperation::Create, longName + u'_'), {},
         u"Unable to modify data type. Name is invalid. Can't end with an underscore."_qs, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportProject p;
        // The component is entered under the import name of the case, as the plan looks it up by
        // that name. Its member uses Ref, so Ref is a real reference even in the cases that give
        // it no row.
        addUDT(p.sim.Types, Side::Import, c.component.importName, {{u"R"_qs, u"Ref"_qs}});
        addUDT(p.sim.Types, Side::Import, u"Ref"_qs, {{u"X"_qs}});
        addAOI(p.sim.Types, Side::Import, mix());
        ImportPlan plan;
        plan.component = c.component;
        plan.references = c.references;
        // Both sides of the tables are kept, the import's included: a refusal may not use up what
        // was loaded either.
        const QStringList tables = dumpAll(p.sim.Types);
        testsupport::ScriptedDialogs dialogs;
        // A box is scripted only for the refusals. Its wording depends on the row at fault: the
        // component gets the window's own sentence, while a reference is named in "Failed to
        // import".
        if (!c.message.isEmpty())
            dialogs.expectBox(u"Varnholt"_qs, c.message, MsgButtons::OK, MsgIcon::Exclamation, MsgAnswer::OK);
        const ImportOutcome out = p.apply(plan);
        EXPECT_EQ(out.message, c.message);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(out.result, ImportResult::Refused);
            EXPECT_EQ(dumpAll(p.sim.Types), tables);
            continue;
        }
        ASSERT_EQ(out.result, ImportResult::Applied);
        // Asks for the name the type should have taken, which in the reference case is that of Ref
        // and not of the component.
        EXPECT_TRUE(UDTNameTaken(p.sim.Types, c.typeAfter));
    }
}

// Every instruction row whose final name is the name has a say; the
// import name plays no part, and the final name is matched letter for
// letter.
TEST(ApplyImport, AOIRefSkippedLooksAtEveryRowOfThatFinalName)
{
    using Op = ImportOperation;
    // One Discard or Use Existing among the matching rows is enough for true, wherever it stands.
    // The first two cases hold the same pair in both orders, so an answer taken from the first or
    // the last match alone would fail one of them.
    struct Case {
        const char *name;
        std::vector<ImportRow> rows;
        bool skipped;
    };
    const std::vector<Case> cases{
        {"one Create, one Discard of that final name",
         {row(kAOI, u"Pump"_qs, Op::Create, u"Pump"_qs), row(kAOI, u"Drive"_qs, Op::Discard, u"Pump"_qs)}, true},
        {"one Discard, one Create", {row(kAOI, u"Drive"_qs, Op::Discard, u"Pump"_qs), row(kAOI, u"Pump"_qs, Op::Create, u"Pump"_qs)}, true},
        {"Use Existing of that final name", {row(kAOI, u"Drive"_qs, Op::UseExisting, u"Pump"_qs)}, true},
        {"Create and Overwrite only",
         {row(kAOI, u"Pump"_qs, Op::Create, u"Pump"_qs), row(kAOI, u"Drive"_qs, Op::Overwrite, u"Pump"_qs)}, false},
        {"the import name discarded under another final name", {row(kAOI, u"Pump"_qs, Op::Discard, u"Pump2"_qs)}, false},
        {"the final name in other letters", {row(kAOI, u"Pump"_qs, Op::Discard, u"PUMP"_qs)}, false},
        {"a data type row of that final name", {row(kUDT, u"Pump"_qs, Op::Discard, u"Pump"_qs)}, false},
        {"no rows", {}, false},
    };
    for (const Case &c : cases) {
        ImportPlan plan;
        // The component is a data type of another name, so the answer can come from the reference
        // rows only.
        plan.component = row(kUDT, u"Tank"_qs, Op::Create, u"Tank"_qs);
        plan.references = c.rows;
        EXPECT_EQ(AOIRefSkipped(plan, u"Pump"_qs), c.skipped) << c.name;
    }
}

TEST(ApplyImport, InstructionReferencesOfTheDataTypeWindow)
{
    ImportProject p;
    p.projectAOI(mix(u"Used"_qs, u"AFI();"_qs));
    addUDT(p.sim.Types, Side::Project, u"Valve"_qs, {{u"V"_qs}});
    // Tank uses both instructions, one that the project has and keeps and one that arrives with
    // the import.
    addUDT(p.sim.Types, Side::Import, u"Tank"_qs, {{u"M"_qs, u"New"_qs}, {u"U"_qs, u"Used"_qs}});
    addAOI(p.sim.Types, Side::Import, mix(u"New"_qs));
    addAOI(p.sim.Types, Side::Import, mix(u"Used"_qs));
    // The import holds this instruction, but its name differs from the project's type Valve in
    // case only. It is expected to stay out without a refusal: neither the tables nor the pictures
    // below mention it.
    addAOI(p.sim.Types, Side::Import, mix(u"VALVE"_qs)); // named like a project type
    ImportPlan plan;
    plan.component = row(kUDT, u"Tank"_qs, ImportOperation::Unselected, u"Tank"_qs);
    // Only Used has a row. New has none and is imported under its own name, so a missing row means
    // import, not skip.
    plan.references = {row(kAOI, u"Used"_qs, ImportOperation::UseExisting, u"Used"_qs)};
    const ImportOutcome out = p.apply(plan);
    ASSERT_EQ(out.result, ImportResult::Applied);
    EXPECT_TRUE(AOIRefSkipped(plan, u"Used"_qs));
    EXPECT_FALSE(AOIRefSkipped(plan, u"New"_qs));
    // Used keeps the AFI rung of the project, which shows that Use Existing took nothing from the
    // imported instruction of the same name.
    EXPECT_EQ(projectPart(p.sim.Types),
              projectDump({mix(u"Used"_qs, u"AFI();"_qs), mix(u"New"_qs)},
                          {{u"Tank"_qs, {{u"M"_qs, u"New"_qs}, {u"U"_qs, u"Used"_qs}}}, {u"Valve"_qs, {{u"V"_qs}}}}));
    QStringList routines = progRoutines(p.sim.ProgData);
    EXPECT_EQ(routines, (QStringList{u"MainProgram/AOI_New_Logic"_qs, u"MainProgram/AOI_New_Prescan"_qs,
                                     u"MainProgram/AOI_Used_Logic"_qs, u"MainProgram/AOI_Used_Prescan"_qs,
                                     u"MainProgram/MainRoutine"_qs, u"MainProgram/Zeta"_qs}));
    EXPECT_EQ(p.views.calls, (QStringList{u"picture New: New / "_qs, kRefill1, kRefill2}));
}

TEST(ApplyImport, TheInstructionWindowAppliesItsReferencesToo)
{
    ImportProject p;
    p.projectAOI(mix(u"Helper"_qs, u"AFI();"_qs));
    addUDT(p.sim.Types, Side::Project, u"Cfg"_qs, {{u"Old"_qs}});
    AOI main = mix(u"Main2"_qs);
    // The parameter and the tag refer to a data type and an instruction, the two kinds of
    // reference an instruction can bring. The first is renamed by the plan, the second stays as it
    // is.
    main.pars.push_back({u"Setup"_qs, u"Cfg"_qs});
    main.tags.push_back({u"Help"_qs, u"Helper"_qs});
    addAOI(p.sim.Types, Side::Import, main);
    addAOI(p.sim.Types, Side::Import, mix(u"Helper"_qs));
    addUDT(p.sim.Types, Side::Import, u"Cfg"_qs, {{u"New"_qs}});
    ImportPlan plan = aoiPlan(u"Main2"_qs, ImportOperation::Create, u"Main2"_qs, false);
    plan.references = {row(kAOI, u"Helper"_qs, ImportOperation::UseExisting, u"Helper"_qs),
                       row(kUDT, u"Cfg"_qs, ImportOperation::Create, u"Cfg2"_qs)};
    ASSERT_EQ(p.apply(plan).result, ImportResult::Applied);
    AOI expectedMain = main;
    // Only the parameter's type changes. The project's Cfg keeps its old member beside Cfg2, so
    // Main2 would get the wrong layout if it still said Cfg.
    expectedMain.pars.back().type = u"Cfg2"_qs;
    EXPECT_EQ(projectPart(p.sim.Types),
              projectDump({mix(u"Helper"_qs, u"AFI();"_qs), expectedMain},
                          {{u"Cfg"_qs, {{u"Old"_qs}}}, {u"Cfg2"_qs, {{u"New"_qs}}}}));
}

TEST(ApplyImport, TwoInstructionsEachWithItsOwnRows)
{
    ImportProject p;
    // Beta comes before Alpha on purpose. Sorting the definitions turns them round while the other
    // tables keep the import order, so rows have to be tied to their instruction by name and not
    // by position.
    addAOI(p.sim.Types, Side::Import, mix(u"Beta"_qs));
    addAOI(p.sim.Types, Side::Import, mix(u"Alpha"_qs, u"OTL(Out);"_qs));
    addUDT(p.sim.Types, Side::Import, u"Holder"_qs, {{u"A"_qs, u"Alpha"_qs}});
    ImportPlan plan;
    plan.component = row(kUDT, u"Holder"_qs, ImportOperation::Create, u"Holder"_qs);
    ASSERT_EQ(p.apply(plan).result, ImportResult::Applied);
    EXPECT_EQ(projectPart(p.sim.Types),
              projectDump({mix(u"Beta"_qs), mix(u"Alpha"_qs, u"OTL(Out);"_qs)}, {{u"Holder"_qs, {{u"A"_qs, u"Alpha"_qs}}}}));
    EXPECT_EQ(progRoutines(p.sim.ProgData),
              (QStringList{u"MainProgram/AOI_Alpha_Logic"_qs, u"MainProgram/AOI_Alpha_Prescan"_qs,
                           u"MainProgram/AOI_Beta_Logic"_qs, u"MainProgram/AOI_Beta_Prescan"_qs,
                           u"MainProgram/MainRoutine"_qs, u"MainProgram/Zeta"_qs}));
    // Pictures come in name order, unlike the parameter, tag and routine rows, which are expected
    // in the order of the import.
    EXPECT_EQ(p.views.calls,
              (QStringList{u"picture Alpha: Alpha / "_qs, u"picture Beta: Beta / "_qs, kRefill1, kRefill2}));
}

TEST(ApplyImport, NothingToImportDeclinedAndRefusedChangeNothing)
{
    const QString invalid = u"Failed to create the instruction.\r\nName is invalid."_qs;
    // The confirm answer is yes unless a case says otherwise; only the last one says no. The setUp
    // function is empty for cases that need no change to the common project.
    struct Case {
        const char *name;
        ImportPlan plan;
        std::function<void(Simulator &)> setUp;
        QString message; // the box shown, empty for none
        ImportResult result;
        bool confirm = true;
    };
    // The clashing names below differ in case from those they run into: "motor" against the
    // project's MOTOR, "MIX2" and "mix2" against Mix2. A comparison letter for letter would let
    // all three through.
    ImportPlan typeNamed = aoiPlan(u"Mix"_qs, ImportOperation::Create, u"motor"_qs, false);
    ImportPlan udtNamedLikeAOI;
    udtNamedLikeAOI.component = row(kUDT, u"Motor"_qs, ImportOperation::Create, u"MIX2"_qs);
    ImportPlan refNamedLikeAOI = aoiPlan(u"Mix"_qs, ImportOperation::Create, u"Mix"_qs, false);
    refNamedLikeAOI.references = {row(kUDT, u"Motor"_qs, ImportOperation::Create, u"mix2"_qs)};
    ImportPlan badReference = aoiPlan(u"Mix"_qs, ImportOperation::Create, u"Mix"_qs, false);
    badReference.references = {row(kUDT, u"Motor"_qs, ImportOperation::Create, u"Motor_"_qs)};
    ImportPlan emptyReference = badReference;
    emptyReference.references[0].finalName = u"  "_qs;
    ImportPlan twoOfOneName = aoiPlan(u"Mix"_qs, ImportOperation::Create, u"Mix"_qs, false);
    // Here the clash lies within the plan: the component and the reference would end as Mix and
    // MIX. Neither row is wrong alone, so the rows have to be checked against each other.
    twoOfOneName.references = {row(kAOI, u"Mix2"_qs, ImportOperation::Create, u"MIX"_qs)};
    const std::vector<Case> cases = {
        {"Use Existing of an existing one", aoiPlan(u"Mix"_qs, ImportOperation::UseExisting, u"Mix"_qs, true), {}, QString(), ImportResult::NothingToImport},
        {"nothing chosen for an existing one", aoiPlan(u"Mix"_qs, ImportOperation::Unselected, u"Mix"_qs, true), {}, QString(), ImportResult::NothingToImport},
        {"Discard of a new one", aoiPlan(u"Mix"_qs, ImportOperation::Discard, u"Mix"_qs, false), {}, QString(), ImportResult::NothingToImport},
        {"an empty final name", aoiPlan(u"Mix"_qs, ImportOperation::Create, u"  "_qs, false), {}, invalid, ImportResult::Refused},
        {"a final name of 41 characters", aoiPlan(u"Mix"_qs, ImportOperation::Create, QString(41, u'M'), false), {},
         u"Failed to create the instruction.\r\nName is invalid. 40 characters max."_qs, ImportResult::Refused},
        {"an instruction named like a data type", typeNamed, {},
         u"Failed to create instruction motor.\r\nThe name must be a unique instruction or data type name."_qs, ImportResult::Refused},
        {"a data type named like an instruction", udtNamedLikeAOI, {},
         u"Failed to create data type MIX2.\r\nThe name must be a unique instruction or data type name."_qs, ImportResult::Refused},
        {"a data type reference named like an instruction", refNamedLikeAOI, {},
         u"Failed to create data type mix2.\r\nThe name must be a unique instruction or data type name."_qs, ImportResult::Refused},
        {"a reference's final name", badReference, {},
         u"Failed to import \"Motor\".\r\nName is invalid. Can't end with an underscore."_qs, ImportResult::Refused},
        {"a reference's empty final name", emptyReference, {},
         u"Failed to import \"Motor\".\r\nIts final name is empty."_qs, ImportResult::Refused},
        {"two instructions of one name", twoOfOneName, {},
         u"Failed to import instruction MIX.\r\nTwo instructions of the import would both take that name."_qs, ImportResult::Refused},
        {"no current program", aoiPlan(u"Mix"_qs, ImportOperation::Create, u"Mix"_qs, false),
         [](Simulator &sim) { sim.ProgData = programs({}); NumberRouts(sim); },
         u"Failed to import the instruction.\r\nThe project has no current program to hold its routines. Nothing was imported."_qs,
         ImportResult::Refused},
        {"a component the import does not hold", aoiPlan(u"Pump"_qs, ImportOperation::Create, u"Pump"_qs, false), {},
         u"Failed to import Pump.\r\nThe import holds no instruction of that name."_qs, ImportResult::Refused},
        {"the clash question answered No", aoiPlan(u"Mix"_qs, ImportOperation::Create, u"Mix"_qs, false), {}, QString(),
         ImportResult::Declined, false},
    };
    for (const Case &c : cases) {
        ImportProject p;
        p.projectAOI(mix(u"Mix2"_qs));
        addUDT(p.sim.Types, Side::Project, u"MOTOR"_qs, {{u"A"_qs}});
        addAOI(p.sim.Types, Side::Import, mix());
        addAOI(p.sim.Types, Side::Import, mix(u"Mix2"_qs));
        addUDT(p.sim.Types, Side::Import, u"Motor"_qs, {{u"B"_qs}});
        // Runs after the project is filled and before the copies are taken, so the comparison
        // starts from the state the case asks for.
        if (c.setUp)
            c.setUp(p.sim);
        // Includes the import's tables, so a refusal that had already renamed or removed imported
        // rows would show as a difference.
        const QStringList tables = dumpAll(p.sim.Types);
        const ProgTable progData = p.sim.ProgData;
        testsupport::ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.expectBox(u"Varnholt"_qs, c.message, MsgButtons::OK, MsgIcon::Exclamation, MsgAnswer::OK);
        const bool confirm = c.confirm;
        const ImportOutcome out = p.apply(c.plan, [confirm] { return confirm; });
        // The three outcomes differ for the user: a refusal shows one box with its reason, while a
        // declined question and nothing to import show none. The checks below are the same for all
        // of them.
        EXPECT_EQ(out.result, c.result) << c.name;
        EXPECT_EQ(out.message, c.message) << c.name;
        EXPECT_EQ(dumpAll(p.sim.Types), tables) << c.name;
        EXPECT_TRUE(p.sim.ProgData == progData) << c.name;
        // The project must not count as changed, and the views must not have been asked for a
        // picture or a refill, since nothing they show has moved.
        EXPECT_FALSE(p.sim.FileChgd) << c.name;
        EXPECT_TRUE(p.views.calls.isEmpty()) << c.name;
    }
}

TEST(ApplyImport, AfterARefusalForWantOfAProgramASecondOKImportsOnce)
{
    ImportProject p;
    // An empty program list leaves the instruction's routines without a place to go.
    p.sim.ProgData = programs({});
    NumberRouts(p.sim);
    addAOI(p.sim.Types, Side::Import, mix());
    const ImportPlan plan = aoiPlan(u"Mix"_qs, ImportOperation::Create, u"Mix"_qs, false);
    {
        // The block ends the scripted dialogs before the second OK, which should show no box at
        // all.
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBoxContaining(u"Varnholt"_qs, u"no current program"_qs);
        EXPECT_EQ(p.apply(plan).result, ImportResult::Refused);
    }
    p.sim.ProgData = programs({{u"MainProgram"_qs, {u"MainRoutine"_qs}}});
    NumberRouts(p.sim);
    // The same plan runs again over the same import tables. It succeeds only if the refusal left
    // them whole, and the comparison below would show doubled rows if the first attempt had
    // already merged some.
    EXPECT_EQ(p.apply(plan).result, ImportResult::Applied);
    EXPECT_EQ(projectPart(p.sim.Types), projectDump({mix()}));
    EXPECT_EQ(progRoutines(p.sim.ProgData),
              (QStringList{u"MainProgram/AOI_Mix_Logic"_qs, u"MainProgram/AOI_Mix_Prescan"_qs,
                           u"MainProgram/MainRoutine"_qs}));
}

TEST(ApplyImport, AMergeThatBreaksOffAtAnyStepChangesNothing)
{
    // Each of the six steps gets a project of its own. A step that was never reported would let
    // the merge finish, and the Failed check would catch it, so the loop also proves that all six
    // are reached.
    for (MergeStep failing : {MergeStep::DataTypes, MergeStep::Definitions, MergeStep::Parameters, MergeStep::LocalTags,
                              MergeStep::Routines, MergeStep::ProgramRoutines}) {
        ImportProject p;
        p.projectAOI(mix(u"Mix"_qs, u"AFI();"_qs));
        addUDT(p.sim.Types, Side::Project, u"Cfg"_qs, {{u"Old"_qs}});
        addAOI(p.sim.Types, Side::Import, mix());
        addUDT(p.sim.Types, Side::Import, u"Cfg"_qs, {{u"New"_qs}});
        // Overwriting both the instruction and the data type means that old rows are removed as
        // well as new ones added, so a break-off has to bring back what was taken out.
        ImportPlan plan = aoiPlan(u"Mix"_qs, ImportOperation::Overwrite, u"Mix"_qs, true);
        plan.references = {row(kUDT, u"Cfg"_qs, ImportOperation::Overwrite, u"Cfg"_qs)};
        const QStringList tables = dumpAll(p.sim.Types);
        const ProgTable progData = p.sim.ProgData;
        const int maxRout = p.sim.Routines.MaxRoutNo;
        // The exception leaves the hook once the named step is reported, with the earlier steps'
        // work already done. The merge has to catch it, put everything back and report Failed;
        // nothing may reach the caller.
        p.afterStep = [failing](MergeStep s) {
            if (s == failing)
                throw std::runtime_error("injected");
        };
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(u"Varnholt"_qs, u"The components could not be imported. Nothing was changed."_qs,
                          MsgButtons::OK, MsgIcon::Exclamation, MsgAnswer::OK);
        const ImportOutcome out = p.apply(plan);
        const int step = int(failing);
        EXPECT_EQ(out.result, ImportResult::Failed) << step;
        // The window stays open, so the user can try again or cancel with the choices still there.
        EXPECT_FALSE(out.closesWindow()) << step;
        EXPECT_EQ(dumpAll(p.sim.Types), tables) << step;
        EXPECT_TRUE(p.sim.ProgData == progData) << step;
        // The routine counter is held apart from ProgData and needs its own restoring, which
        // comparing the tables would not show.
        EXPECT_EQ(p.sim.Routines.MaxRoutNo, maxRout) << step;
        EXPECT_FALSE(p.sim.FileChgd) << step;
        EXPECT_TRUE(p.views.calls.isEmpty()) << step;
    }
}

TEST(ApplyImport, TheEditedDescriptionGoesWithTheComponent)
{
    ImportProject p;
    addAOI(p.sim.Types, Side::Import, mix());
    ImportPlan plan = aoiPlan(u"Mix"_qs, ImportOperation::Create, u"Mix"_qs, false);
    // The line break has to arrive unchanged in the project's definition.
    plan.description = u"Mixes two\nflows"_qs;
    ASSERT_EQ(p.apply(plan).result, ImportResult::Applied);
    AOI described = mix();
    described.descr = u"Mixes two\nflows"_qs;
    EXPECT_EQ(projectPart(p.sim.Types), projectDump({described}));

    ImportProject q;
    // This type has a description of its own, so the second half shows that the text of the plan
    // wins over the one from the file.
    addUDT(q.sim.Types, Side::Import, u"Pump"_qs, {{u"A"_qs}}, u"From the file"_qs);
    ImportPlan typePlan;
    typePlan.component = row(kUDT, u"Pump"_qs, ImportOperation::Create, u"Pump"_qs);
    typePlan.description = u"Typed by the student"_qs;
    ASSERT_EQ(q.apply(typePlan).result, ImportResult::Applied);
    // Row 1 is the heading row of the only type in the project.
    EXPECT_EQ(q.sim.Types.UDTData[1][udtfield::Description], u"Typed by the student"_qs);
}

namespace {

// The element grid and its sizes as text, for comparing a grid that
// followed an import with one loaded whole.
QStringList gridDump(const Simulator &sim)
{
    const LadderState &lad = sim.Routines;
    // The size figures are part of the dump, as they could be left too high after a removal even
    // when every rung is right.
    QStringList out{u"ProgCount=%1 MaxRoutNo=%2 MostRungs=%3 MostElements=%4"_qs.arg(lad.ProgCount)
                        .arg(lad.MaxRoutNo)
                        .arg(lad.MostRungs)
                        .arg(lad.MostElements)};
    // Programs and routines count from 1, rungs from 0.
    for (int p = 1; p <= lad.LADS.programCount(); ++p)
        for (int r = 1; r <= lad.LADS.routineCount(p); ++r) {
            out << u"%1/%2 %3"_qs.arg(p).arg(r).arg(RoutName4No(sim, p, r));
            for (int g = 0; g < lad.LADS.rungCount(p, r); ++g) {
                const LadderRung *rung = lad.LADS.rung(p, r, g);
                // Cells and keptText go in with one call of arg, so a percent sign and digit
                // within a rung's text is not taken for a place to fill.
                out << u"  %1: %2 %3"_qs.arg(g).arg(QStringList(rung->cells.begin(), rung->cells.end()).join(u'|'), rung->keptText);
            }
        }
    return out;
}

} // namespace

TEST(ApplyImport, TheElementGridFollowsAsIfLoadedWhole)
{
    ImportProject p;
    // The second program lets the old instruction stand outside the current one. The overwrite
    // then has to remove routines from one program and add them to another, which renumbers
    // routines in both.
    p.sim.ProgData = programs({{u"MainProgram"_qs, {u"MainRoutine"_qs, u"Zeta"_qs}}, {u"Other"_qs, {u"Aux"_qs}}});
    NumberRouts(p.sim);
    p.sim.Routines.Organizer.CurrentProg = 1;
    // The project's Mix lives in the second program, with a rung that
    // cannot be split and one of many elements.
    AOI old = mix(u"Mix"_qs, u"XIC(A)XIC(B)XIC(C)XIC(D)XIC(E)XIC(F)OTE(G);"_qs);
    // The missing bracket makes this the rung that cannot be split. It goes away with the old
    // instruction, so nothing of it may remain in the grid.
    old.routs[1].rungs = {u"XIC(A"_qs};
    addAOI(p.sim.Types, Side::Project, old);
    TypeTables only;
    addAOI(only, Side::Project, old);
    // Rows 1 and 4 are where the two routines start: Logic takes row 1 and its rungs rows 2 and 3,
    // so Prescan begins at 4 and has its rung in row 5.
    ASSERT_TRUE(PlaceAOIRoutines(p.sim.ProgData, u"Other"_qs, u"AOI_Mix"_qs, only.AOIRouts,
                                 {{1, u"AOI_Mix_Logic"_qs}, {4, u"AOI_Mix_Prescan"_qs}}));
    // The grid is loaded before the import, so the merge has an existing grid to carry along.
    LoadLADS(p.sim);
    ASSERT_TRUE(GridFollowsProgData(p.sim));
    // A mark in a routine that stays shows that its rungs were not split anew.
    ASSERT_EQ(RoutNo4Name(p.sim, 2, u"Aux"_qs), 3);
    // ProgData knows nothing of this text, so a fresh split of the rung would lose it. Routine 3
    // is Aux, behind the two instruction routines by name.
    p.sim.Routines.LADS.cellRef(2, 3, 0, 0) = u"kept"_qs;
    addAOI(p.sim.Types, Side::Import, mix());
    // Beta has no row in the plan and comes along by itself. Its rung has a branch, which gives
    // the grid a shape the other rungs lack.
    addAOI(p.sim.Types, Side::Import, mix(u"Beta"_qs, u"[XIC(A),XIC(B)]OTE(C);"_qs));
    ImportPlan plan = aoiPlan(u"Mix"_qs, ImportOperation::Overwrite, u"Mix"_qs, true);
    ASSERT_EQ(p.apply(plan).result, ImportResult::Applied);
    EXPECT_TRUE(GridFollowsProgData(p.sim));
    const int aux = RoutNo4Name(p.sim, 2, u"Aux"_qs);
    // With the old instruction's two routines gone from this program, Aux moves from number 3 to
    // 1. Its rungs have to move with it, mark included.
    ASSERT_EQ(aux, 1);
    EXPECT_EQ(p.sim.Routines.LADS.cell(2, aux, 0, 0), u"kept"_qs);
    // The mark has done its work and would be the one difference from a full load, so it is taken
    // out before the dumps are compared.
    p.sim.Routines.LADS.cellRef(2, aux, 0, 0).clear();
    // Dumped before LoadLADS, which builds the grid anew and would otherwise leave nothing to
    // compare.
    const QStringList followed = gridDump(p.sim);
    LoadLADS(p.sim);
    EXPECT_EQ(followed, gridDump(p.sim));
    EXPECT_TRUE(followed.filter(u"AOI_Beta_Logic"_qs).size() == 1);
}

namespace {

// Answers every box with OK and keeps it, for plans whose refusals are
// not the point.
using AnyBox = testsupport::AnsweringDialogs;

// No two items of one family, nor a data type and an instruction, share a
// NameKey; every instruction routine record of ProgData belongs to an
// instruction of the project.
QString nameFaults(const Simulator &sim)
{
    QStringList faults;
    // One map serves types and instructions alike, keyed by the folded name, so Valve as a type
    // and VALVE as an instruction collide just as two types would. The stored family is needed
    // again for the routine check below.
    std::map<QString, QString> seen;
    auto note = [&](const QString &family, const QString &name) {
        const QString key = NameKey(name).folded();
        if (!seen.emplace(key, family).second)
            faults << family + u' ' + name + u" twice"_qs;
    };
    // Rows without a name are a type's members and are passed over; only the rows that start a
    // type count.
    for (std::size_t i = 1; i < sim.Types.UDTData.dataEnd(); ++i)
        if (!sim.Types.UDTData[i][udtfield::Name].isEmpty())
            note(u"type"_qs, sim.Types.UDTData[i][udtfield::Name]);
    for (std::size_t i = 1; i < sim.Types.AOIDefns.dataEnd(); ++i)
        note(u"instruction"_qs, sim.Types.AOIDefns[i][defnfield::Name]);
    for (const QString &r : progRoutines(sim.ProgData)) {
        const QString routine = r.mid(r.indexOf(u'/') + 1);
        if (!routine.startsWith(u"AOI_"_qs))
            continue;
        // Takes what lies between "AOI_" and the last underscore: in AOI_Mix_Logic that underscore
        // is at 7, so 3 characters from position 4 give "Mix". An instruction name with
        // underscores of its own comes out whole, as long as the routine's name has none.
        const QString aoi = routine.mid(4, routine.lastIndexOf(u'_') - 4);
        // The find comes first because indexing a map adds a missing key. A name that belongs to a
        // type counts as a fault too, since a type has no routines.
        if (seen.find(NameKey(aoi).folded()) == seen.end() || seen[NameKey(aoi).folded()] != u"instruction"_qs)
            faults << u"routine "_qs + routine + u" of no instruction"_qs;
    }
    return faults.join(u"; ");
}

} // namespace

TEST(ApplyImport, AnyPlanLeavesWellShapedTablesOrNoChange)
{
    // Plans drawn from a small set of names, operations and final names
    // (clashes, case twins, renames onto each other) over one project.
    const QStringList finals{u"Mix"_qs, u"MIX"_qs, u"Pump"_qs, u"Valve"_qs, u"Fresh"_qs, u"Fresh2"_qs, u"Tank"_qs, u"Bad_"_qs, QString()};
    const ImportOperation ops[] = {ImportOperation::Unselected, ImportOperation::Create, ImportOperation::Discard,
                                   ImportOperation::Overwrite, ImportOperation::UseExisting};
    // The seed is fixed, so a failing round comes up again when the same build is run once more.
    std::mt19937 random(20261219);
    auto pick = [&random](auto size) { return std::size_t(random() % std::size_t(size)); };
    for (int round = 0; round < 1000; ++round) {
        ImportProject p;
        p.projectAOI(mix(u"Mix"_qs, u"AFI();"_qs));
        addUDT(p.sim.Types, Side::Project, u"Valve"_qs, {{u"V"_qs}});
        // Differs from the project's Mix in case only, so most plans that bring it in have a clash
        // to settle.
        addAOI(p.sim.Types, Side::Import, mix(u"mix"_qs));
        addAOI(p.sim.Types, Side::Import, mix(u"Pump"_qs));
        // Tank uses Valve and Valve uses Pump, so renaming or discarding one of them reaches the
        // types that depend on it.
        addUDT(p.sim.Types, Side::Import, u"Valve"_qs, {{u"W"_qs, u"Pump"_qs}});
        addUDT(p.sim.Types, Side::Import, u"Tank"_qs, {{u"T"_qs, u"Valve"_qs}});
        ImportPlan plan;
        const bool aoiWindow = random() % 2;
        plan.component = row(aoiWindow ? kAOI : kUDT, aoiWindow ? u"mix"_qs : u"Tank"_qs, ops[pick(5)],
                             finals[pick(finals.size())]);
        // Drawn at random and not taken from the project, so the plan may claim that a component
        // exists when it does not, and the other way round.
        plan.exists = random() % 2;
        // The list includes the component of either window, so a plan can also hold a reference
        // row for its own component, with a different operation and final name.
        const std::pair<ComponentKind, QString> refs[] = {
            {kAOI, u"mix"_qs}, {kAOI, u"Pump"_qs}, {kUDT, u"Valve"_qs}, {kUDT, u"Tank"_qs}};
        for (const auto &[kind, name] : refs)
            if (random() % 2)
                plan.references.push_back(row(kind, name, ops[pick(5)], finals[pick(finals.size())]));
        const QStringList tables = dumpAll(p.sim.Types);
        const ProgTable progData = p.sim.ProgData;
        AnyBox boxes;
        const ImportOutcome out = p.apply(plan, [] { return true; });
        // The text spells out the whole plan, so a failure can be turned into a test of its own
        // without running the rounds before it.
        std::string at = "round " + std::to_string(round) + " " + (aoiWindow ? "aoi " : "udt ")
                         + operationText(plan.component.operation).toStdString() + ":" + plan.component.finalName.toStdString()
                         + (plan.exists ? " exists" : "");
        for (const ImportRow &r : plan.references)
            at += " | " + r.importName.toStdString() + " " + operationText(r.operation).toStdString() + ":" + r.finalName.toStdString();
        if (out.result == ImportResult::Applied) {
            EXPECT_EQ(shapeFaults(p.sim.Types), QString()) << at;
            EXPECT_EQ(nameFaults(p.sim), QString()) << at;
            EXPECT_TRUE(GridFollowsProgData(p.sim)) << at;
            // A plan that went through may not have shown a box on the way.
            EXPECT_EQ(boxes.boxes.size(), 0) << at;
        } else {
            EXPECT_EQ(dumpAll(p.sim.Types), tables) << at;
            EXPECT_TRUE(p.sim.ProgData == progData) << at;
            // A refusal shows exactly one box; nothing to import shows none, and the question is
            // always answered yes. A merge that broke off would also show a box but is not counted
            // here, so a plan ending in Failed fails the test.
            EXPECT_EQ(boxes.boxes.size(), out.result == ImportResult::Refused ? 1 : 0) << at;
        }
    }
}

// The project's tag data keeps to the bound the open keeps, whatever an
// import brings: a data type that grows the project's tags past it is
// refused with the reason the open gives, and nothing changes; one that
// keeps them, and the file a save would write, within the bounds is merged.
TEST(ApplyImport, AComponentThatGrowsTheTagsPastTheProjectsBoundIsRefused)
{
    // The new Cell takes 131,068 bytes. Four of them make 524,272 and fit under the bound of
    // 1,048,576; nine make 1,179,612, the figure in the refusal, and do not.
    struct Case {
        const char *tagType;
        bool taken;
    } cases[] = {{"Cell[4]", true}, {"Cell[9]", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tagType);
        ImportProject p;
        // The tags are kept in the database and not in the type tables, so this test needs an open
        // one with its schema before a tag can be entered. In memory it leaves no file behind.
        ASSERT_TRUE(p.sim.conn.open(u":memory:"_qs).ok);
        ASSERT_TRUE(createTagSchema(p.sim.conn).ok);
        addUDT(p.sim.Types, Side::Project, u"Cell"_qs, {Member(u"Count"_qs)});
        ASSERT_TRUE(p.sim.conn
                        .exec(u"INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0) "
                              "VALUES (1, 'Cells', 'Cells', ?1, ?2)"_qs,
                              {kControllerScope, QString::fromLatin1(c.tagType)})
                        .ok);
        // The reproducer: Cell of 32,767 DINTs (131,068 bytes) over the project's Cell of one.
        const UDTImportLoad load = LoadXMLUDTImport(
            testsupport::sourceFile(__FILE__).dir().absoluteFilePath(u"../../../fixtures/l5x/widetype.L5X"_qs),
            p.sim.Types);
        ASSERT_TRUE(load.ok);
        // Taken after the load, so it holds the project's one-member Cell as it stands just before
        // OK.
        const QStringList before = projectPart(p.sim.Types);
        ImportPlan plan;
        plan.component = row(kUDT, u"Cell"_qs, ImportOperation::Overwrite, u"Cell"_qs);
        plan.exists = true;
        testsupport::ScriptedDialogs dialogs;
        if (!c.taken)
            dialogs.expectBoxContaining(
                u"Varnholt"_qs, u"Failed to import the components.\r\nThe tags of this project, with the data type 'Cell' "
                           "as imported, would bring the project's tag data to 1179612 bytes; a project holds at most "
                           "1048576 bytes of tag data"_qs);
        const ImportOutcome out = p.apply(plan);
        // Fails if the scripted refusal never appeared. For the case that fits nothing was
        // scripted, so there is nothing to wait for.
        dialogs.verifyAllShown();
        EXPECT_EQ(out.result, c.taken ? ImportResult::Applied : ImportResult::Refused);
        // Checks both directions: the refused import leaves the project's types equal to the copy,
        // and the accepted one has to make them differ.
        EXPECT_EQ(projectPart(p.sim.Types) == before, !c.taken) << "a refusal changes nothing";
        EXPECT_EQ(p.sim.FileChgd, c.taken);
    }
}
