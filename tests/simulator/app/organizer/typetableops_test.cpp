// The organizer's clipboard and delete items over the real type tables.

#include "simulator/app/organizer/typetableops.h"

#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/ladderviews.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "tests/simulator/app/organizer/nodefixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using organizertest::NodeProject;
using organizertest::NodeRef;

namespace {

class RealTables : public ::testing::Test, public NodeProject {
protected:
    void choose(const NodeRef &n, const char *array, int index)
    {
        refill();
        const int at = node(n.kind, QString::fromLatin1(n.owner), QString::fromLatin1(n.text));
        ASSERT_GE(at, 0) << n;
        const auto menu = real.mouseUp(2, tree, at);
        ASSERT_TRUE(menu.has_value()) << n;
        QString name = QString::fromLatin1(array);
        if (name == topArray(*menu))
            name = menuName(*menu);
        real.choose({name, index});
    }
    QStringList names(const auto &table) const
    {
        QStringList out;
        for (std::size_t i = 1; i < table.dataEnd(); ++i)
            if (!table[i][table.kKeyField].isEmpty())
                out.append(table[i][table.kKeyField]);
        return out;
    }

    ProjectTypeTableOps ops{sim};
    OrganizerCommands real{sim, hooks, ops};
};

} // namespace

TEST_F(RealTables, ClipboardAndDeleteItemsAreOffered)
{
    for (OrgCommand cmd : {OrgCommand::CutRoutine, OrgCommand::CopyRoutine, OrgCommand::PasteRoutine,
                           OrgCommand::CutDataType, OrgCommand::PasteDataType, OrgCommand::DeleteAOI,
                           OrgCommand::PasteAOI})
        EXPECT_TRUE(real.available(cmd)) << int(cmd);
}

// An instruction takes the first free number, its four tables follow.
TEST_F(RealTables, InstructionCopyAndPaste)
{
    AOIDefnRow valve3;
    valve3[defnfield::Name] = QStringLiteral("Valve3");
    sim.Types.AOIDefns.appendRows({valve3});
    choose({OrgKind::AOI, "", "Valve"}, "mnuAOIRout", 3);
    choose({OrgKind::Skeleton, "", "Add-On Instructions"}, "mnuAddOnI", 5);
    EXPECT_EQ(names(sim.Types.AOIDefns), (QStringList{"Valve", "Valve1", "Valve3"}));
    QStringList routines;
    for (std::size_t i = 1; i < sim.Types.AOIRouts.dataEnd(); ++i)
        routines.append(sim.Types.AOIRouts[i][routfield::Name]);
    EXPECT_EQ(routines, (QStringList{"Valve_Logic", "Valve_Prescan", "Valve1_Logic", "Valve1_Prescan"}));
    // The pasted routines stand in the program, so they open and run.
    EXPECT_GT(RoutNo4Name(sim, 1, QStringLiteral("AOI_Valve1_Logic")), 0);
    EXPECT_GT(RoutNo4Name(sim, 1, QStringLiteral("AOI_Valve1_Prescan")), 0);
    EXPECT_TRUE(GridFollowsProgData(sim));
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(hooks.calls.last(), QStringLiteral("rebuild 1"));
}

TEST_F(RealTables, DataTypeCutPasteAndPasteAgain)
{
    UDTRow member;
    member[udtfield::MemberName] = QStringLiteral("Speed");
    member[udtfield::DataType] = QStringLiteral("REAL");
    sim.Types.UDTData.push_back(member);
    sim.Types.UDTData[1][udtfield::ByteSize] = QStringLiteral("4");
    const UDTTable before = sim.Types.UDTData;
    choose({OrgKind::DataType, "", "Recipe"}, "mnuEUDT", 2);
    EXPECT_EQ(sim.Types.UDTData.size(), 1u);
    choose({OrgKind::Category, "", "User-Defined"}, "mnuUserD", 5);
    EXPECT_EQ(static_cast<const UDTTable::Base &>(sim.Types.UDTData), static_cast<const UDTTable::Base &>(before));
    choose({OrgKind::Category, "", "User-Defined"}, "mnuUserD", 5);
    EXPECT_EQ(names(sim.Types.UDTData), (QStringList{"Recipe", "Recipe1"}));
    refill();
    EXPECT_GE(node(OrgKind::DataType, QString(), QStringLiteral("Recipe1")), 0);
}

// A routine copied from one program and pasted into another joins that
// program alone, and the routine tables know it at once.
TEST_F(RealTables, RoutinePasteFillsTheProgramRightClicked)
{
    const ProgTable before = sim.ProgData;
    choose({OrgKind::Routine, "Conveyor", "Aux"}, "mnuERout", 3);
    choose({OrgKind::Program, "MainTask", "MainProgram"}, "mnuEProg", 5);
    ASSERT_EQ(sim.ProgData.size(), before.size() + 2);
    EXPECT_GT(RoutNo4Name(sim, 1, QStringLiteral("Aux")), 0);
    EXPECT_EQ(RoutNo4Name(sim, 2, QStringLiteral("Aux1")), 0);
    // Conveyor and the program after it are as they were.
    const auto from = [](const ProgTable &t, const char *program) {
        auto it = std::find_if(t.begin(), t.end(), [&](const ProgRow &r) { return r[progfield::ProgName] == program; });
        return ProgTable(it, t.end());
    };
    EXPECT_EQ(from(sim.ProgData, "Conveyor"), from(before, "Conveyor"));
    EXPECT_EQ(hooks.calls.last(), QStringLiteral("rebuild 1"));
    refill();
    EXPECT_GE(node(OrgKind::Routine, QStringLiteral("MainProgram"), QStringLiteral("Aux")), 0);
}

// The paste keeps a program's routines in name order, so the routine on view
// can move to another number: the grid moves with it, and the next drawing
// of that routine (a change of the controller mode) shows its own rungs,
// not the empty rung of the routine that took its number.
TEST_F(RealTables, RoutinePasteKeepsTheGridWithTheRoutineNumbers)
{
    OrganizerPick &pick = sim.Routines.Organizer;
    pick.LatestProg = QStringLiteral("MainProgram");
    pick.LatestRout = QStringLiteral("MainRoutine");
    pick.CurrentProg = sim.Routines.ProgNo = 1;
    pick.CurrentRout = sim.Routines.RoutNo = RoutNo4Name(sim, 1, QStringLiteral("MainRoutine"));
    ASSERT_EQ(sim.Routines.RoutNo, 1);
    choose({OrgKind::Routine, "Conveyor", "Aux"}, "mnuERout", 3);
    choose({OrgKind::Program, "MainTask", "MainProgram"}, "mnuEProg", 5);

    EXPECT_TRUE(GridFollowsProgData(sim));
    const int onView = sim.Routines.RoutNo;
    EXPECT_EQ(RoutName4No(sim, 1, onView), QStringLiteral("MainRoutine"));
    EXPECT_GT(onView, 1) << "the routines that sort before it went ahead of it";
    EXPECT_EQ(sim.Routines.LADS.cell(1, onView, 0, 1), QStringLiteral("XIC,a"));
    EXPECT_EQ(sim.Routines.LADS.cell(1, onView, 0, 2), QStringLiteral("OTE,b"));
    const int aux = RoutNo4Name(sim, 1, QStringLiteral("Aux"));
    ASSERT_GT(aux, 0);
    EXPECT_EQ(sim.Routines.LADS.rungCount(1, aux), 2) << "its empty rung and its end rung";
}

// The view's side: which routine the ladder was told to give way.
class RecordingViews : public LadderViews {
public:
    int monitorTags = 0;
    void ShowMonitorTags() override { ++monitorTags; }
};

// Deleting an instruction takes its routine records out of the program it
// stands in and out of the grid, so no save writes them as a routine of the
// program. The record on view gives way to the controller's tags; a
// routine of the student's own on view stays on view, wherever the records
// stood; an undo snapshot that would bring the records back is dropped.
TEST_F(RealTables, DeletingAnInstructionTakesItsRoutinesOutOfTheProgram)
{
    for (const char *shown : {"AOI_Valve_Logic", "MainRoutine", "Fast"}) {
        SCOPED_TRACE(shown);
        NodeProject fresh;
        Simulator &s = fresh.sim;
        ProjectTypeTableOps freshOps{s};
        OrganizerCommands commands{s, fresh.hooks, freshOps};
        for (ProgRow &row : s.ProgData)
            if (row[progfield::RungText] == u"Valve(V1,a,b);")
                row[progfield::RungText] = QStringLiteral(";"); // no call left
        LoadLADS(s);
        RecordingViews views;
        s.Routines.Views = &views;
        s.Routines.ProgNo = 1;
        s.Routines.RoutNo = RoutNo4Name(s, 1, QString::fromLatin1(shown));
        SaveUndo(s);
        const int routinesBefore = s.Routines.LADS.routineCount(1);

        fresh.refill();
        const int at = fresh.node(OrgKind::AOI, QString(), QStringLiteral("Valve"));
        ASSERT_GE(at, 0);
        const auto menu = commands.mouseUp(2, fresh.tree, at);
        ASSERT_TRUE(menu.has_value());
        QString item = QStringLiteral("mnuAOIRout");
        if (item == topArray(*menu))
            item = menuName(*menu);
        commands.choose({item, 5}); // Delete

        EXPECT_EQ(names(s.Types.AOIDefns), QStringList());
        QStringList routines;
        for (const ProgRow &row : s.ProgData)
            if (!row[progfield::RoutName].isEmpty())
                routines << row[progfield::RoutName];
        EXPECT_EQ(routines, (QStringList{"MainRoutine", "Fast", "Aux", "Belt", "Run"}));
        EXPECT_EQ(s.Routines.LADS.routineCount(1), routinesBefore - 2);
        EXPECT_TRUE(GridFollowsProgData(s));
        EXPECT_FALSE(s.Edits.UndoSnapshot.has_value()) << "an undo would bring the routines back";
        const bool recordShown = QString::fromLatin1(shown).startsWith(u"AOI_");
        EXPECT_EQ(views.monitorTags, recordShown ? 1 : 0);
        if (!recordShown) {
            EXPECT_EQ(RoutName4No(s, 1, s.Routines.RoutNo), QString::fromLatin1(shown)) << "still on view";
        }
        s.Routines.Views = nullptr;
    }
}
