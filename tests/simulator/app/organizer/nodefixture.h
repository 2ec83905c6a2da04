/*
 * Builds a small project in memory and wires the node commands to two fakes that log calls instead
 * of opening windows or editing most tables. The fixture's constructor fills the simulator first
 * and builds the tree last, because the tree is filled from that data. A test then picks a node,
 * runs a command, and reads the fakes' logs and the simulator. Both fakes hold a reference to the
 * same simulator the commands change, so a log entry shows its state at the moment of the call.
 */
#pragma once
// A project whose names collide across node kinds, its organizer tree, and
// fakes that record what the node commands ask of the windows and the type
// tables.
//
// Tasks: MainTask (continuous) runs MainProgram, Fast (periodic) runs
// Conveyor; the program "Tasks" is unscheduled. MainProgram holds a routine
// named like the task Fast and the Add-On Instruction Valve's routine rows;
// Conveyor's main routine Belt calls Valve. A trend is named like the
// routine MainRoutine; Recipe is a data type.

#include "simulator/ladder/model/routinetables.h"
#include "simulator/app/organizer/nodeclick.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/state/organizertree.h"
#include "simulator/process/trends/trendclip.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/ladder/model/ladderfixture.h"

#include <QSet>

#include <ostream>
#include <QStringList>

namespace organizertest {

using namespace varnholt;

// Entries in calls keep the order across the hooks that write there. Reasons go to told and quick
// views to views, so an empty calls list says nothing about those two.
class FakeHooks : public OrganizerHooks {
public:
    explicit FakeHooks(Simulator &sim) : m_sim(sim) {}
    QSet<OrgCommand> unavailable;
    QStringList calls;
    std::vector<OrgRequest> shown;
    std::vector<NewTagPreset> newTags;

    bool available(OrgCommand cmd) const override { return !unavailable.contains(cmd); }
    void openRoutine() override
    {
        // Reads the pick at call time, so a command must set it before opening. With program 2 and
        // routine 2 current, the entry is "open Conveyor/Belt 2/2".
        const OrganizerPick &pick = m_sim.Routines.Organizer;
        calls << QStringLiteral("open %1/%2 %3/%4").arg(pick.LatestProg, pick.LatestRout).arg(pick.CurrentProg).arg(pick.CurrentRout);
    }
    void newTag(const NewTagPreset &preset) override
    {
        newTags.push_back(preset);
        calls << "newTag";
    }
    void monitorClick() override { calls << "monitor " + m_sim.ProgTagsVisible; }
    void editTagsClick() override { calls << "edit " + m_sim.ProgTagsVisible; }
    // Only logs, with the flag as it stands at the call; the tree keeps its old nodes until a test
    // calls refill().
    void rebuildTree() override { calls << QStringLiteral("rebuild %1").arg(m_sim.COTree.Skip4FileNew); }
    void removeInstructionNodes(const QString &instruction) override { calls << QStringLiteral("remove ") + instruction; }
    void removeDataTypeNode(const QString &name) override { calls << QStringLiteral("removeDataType ") + name; }
    void show(const OrgRequest &request) override
    {
        shown.push_back(request);
        calls << "show";
    }
    void unloadCrossReference() override { calls << "unloadCrossReference"; }
    void trendDeleted(const QString &name) override { calls << "trendDeleted " + name; }
    void showQuickView(const NodeClickResult &result) override { views.push_back(result); }
    void tellNotCarriedOut(const QString &reason) override { told << reason; }
    QStringList told;
    std::vector<NodeClickResult> views;

private:
    Simulator &m_sim;
};

// Copies and deletes are logged without touching the type tables: after DelFromUDTData the Recipe
// row is still there. PasteAOI is the exception.
class FakeTables : public TypeTableOps {
public:
    explicit FakeTables(Simulator &sim) : m_sim(sim) {}
    bool on = true;
    // CopyAOI does not set this, so a test that pastes an instruction fills it in itself.
    QString clip;
    QStringList calls;

    bool available() const override { return on; }
    void CopyProgAttrs(const QString &p, const QString &r) override { calls << "CopyProgAttrs " + p + "/" + r; }
    // What the pastes find on their clipboards.
    bool filled = true;
    bool PasteProgAttrs(const QString &p) override
    {
        // Logged before the result is returned, so a refused paste still shows as attempted.
        calls << "PasteProgAttrs " + p;
        return filled;
    }
    void CopyUDT(const QString &n) override { calls << "CopyUDT " + n; }
    void DelFromUDTData(const QString &n) override { calls << "DelFromUDTData " + n; }
    bool PasteUDT() override
    {
        calls << "PasteUDT";
        return filled;
    }
    QString AOIClipName() const override { return clip; }
    void CopyAOI(const QString &n) override { calls << "CopyAOI " + n; }
    void DeleteAOI(const QString &n) override { calls << "DeleteAOI " + n; }
    void PasteAOI(const QString &n) override
    {
        calls << "PasteAOI " + n;
        AOIDefnRow row;
        row[defnfield::Name] = n;
        // The new row makes the name taken for the next paste: with Valve and Valve1 present, two
        // pastes give Valve2, then Valve3.
        m_sim.Types.AOIDefns.push_back(row);
    }

private:
    Simulator &m_sim;
};

// A node by kind, owner and text (a skeleton node by its key), as the test tables name it.
struct NodeRef {
    OrgKind kind;
    const char *owner;
    const char *text;
};

// The kind is not printed, so the AOI and AOIType nodes of Valve both read "/Valve" in a failure
// message.
inline std::ostream &operator<<(std::ostream &os, const NodeRef &n)
{
    return os << n.owner << '/' << n.text;
}

inline TaskRow taskRow(const QString &name, const QString &type)
{
    TaskRow row;
    row[taskfield::Name] = name;
    row[taskfield::Type] = type;
    return row;
}

inline TaskRow scheduledRow(const QString &program)
{
    TaskRow row;
    row[taskfield::ScheduledProgram] = program;
    return row;
}

// Pens take slots from 0 in list order: {"a", "b"} puts a in slot 0 and b in slot 1, each with its
// companion value in the next column.
inline TrendRow trendRecord(const QString &name, const QStringList &pens)
{
    TrendRow row;
    row[trendfield::Name] = name;
    row[trendfield::SamplePeriod] = QStringLiteral("100");
    row[trendfield::StartTriggerType] = QStringLiteral("No Trigger");
    for (int slot = 0; slot < pens.size(); ++slot) {
        row[trendfield::penTag(slot)] = pens[slot];
        row[trendfield::penTag(slot) + 1] = QStringLiteral("16711680");
    }
    return row;
}

class NodeProject {
public:
    NodeProject()
    {
        sim.ProjectName = QStringLiteral("Demo");
        sim.ProjFileName = QStringLiteral("Demo.V5X");
        // Aux comes before Belt so that Conveyor's main routine is its routine 2, not its first.
        laddertest::ProgBuilder(sim)
            .program("MainProgram", "MainRoutine")
            .routine("MainRoutine").rung("XIC(a)OTE(b);")
            .routine("Fast").rung(";")
            .routine("AOI_Valve_Logic").rung("XIC(In)OTE(Out);")
            .routine("AOI_Valve_Prescan").rung(";")
            .program("Conveyor", "Belt")
            .routine("Aux").rung(";")
            .routine("Belt").rung("Valve(V1,a,b);")
            .program("Tasks", "Run")
            .routine("Run").rung(";")
            .load();
        NumberRouts(sim);
        // A scheduled program belongs to the task row above it. The program Tasks has no row here,
        // which leaves it unscheduled.
        sim.TaskData = {taskRow("MainTask", "CONTINUOUS"), scheduledRow("MainProgram"), taskRow("Fast", "PERIODIC"),
                        scheduledRow("Conveyor"), TaskRow{}};
        UDTRow recipe;
        recipe[udtfield::Name] = QStringLiteral("Recipe");
        sim.Types.UDTData = {UDTRow{}, recipe};
        AOIDefnRow valve;
        valve[defnfield::Name] = QStringLiteral("Valve");
        // Row 0 is blank, so Valve is row 1, the row number the monitor requests are checked
        // against.
        sim.Types.AOIDefns = {AOIDefnRow{}, valve};
        AOIRoutRow logic, prescan;
        logic[routfield::Owner] = prescan[routfield::Owner] = QStringLiteral("Valve");
        // One routine has three spellings: Valve_Logic here, AOI_Valve_Logic in the ladder rows
        // and Logic on its node.
        logic[routfield::Name] = QStringLiteral("Valve_Logic");
        prescan[routfield::Name] = QStringLiteral("Valve_Prescan");
        sim.Types.AOIRouts = {AOIRoutRow{}, logic, prescan};
        sim.COTree.TrendData.push_back(trendRecord("MainRoutine", {"a", "b"}));
        // One row for each pen, matching the two pens of the record above.
        sim.COTree.ListofTrends.push_back({QString(), "MainRoutine", "a"});
        sim.COTree.ListofTrends.push_back({QString(), "MainRoutine", "b"});
        refill();
    }

    // Call this after changing the project's data, and look node indexes up again afterwards.
    void refill()
    {
        tree.LoadTreeView();
        tree.FillTreeView(sim, trendNodeNames(sim));
    }

    // The node of that kind, owner and text; a skeleton node by its key.
    int node(OrgKind kind, const QString &owner, const QString &text) const
    {
        // The owner is ignored for a skeleton node. Its key can differ from its text: "Controller"
        // finds the node reading "Controller Demo".
        return kind == OrgKind::Skeleton ? tree.find(text) : tree.find(kind, owner, text);
    }

    // Declared first because members are constructed in this order and the fakes and commands
    // below bind to it.
    Simulator sim;
    OrganizerTree tree;
    FakeHooks hooks{sim};
    FakeTables tables{sim};
    OrganizerCommands commands{sim, hooks, tables};
};

} // namespace organizertest
