#include "simulator/app/organizer/nodeclick.h"

#include "platform/text/numbertext.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/app/organizer/openrout.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/stampdate.h"

#include <cmath>

namespace varnholt {

namespace {

using namespace progfield;
using Cells = std::vector<std::pair<QString, QString>>;

const QString kUnscheduled = QStringLiteral("Unscheduled Programs/Phases");

// Folders whose quick view is empty.
bool isListedFolder(const NodeTarget &node)
{
    static const QStringList folders = {"Controller Tags", "Controller Fault Handler", "Power-Up Handler", "Tasks",
                                        "Unscheduled Programs/Phases", "Motion Groups", "Ungrouped Axes",
                                        "Add-On Instructions", "Data Types", "Trends", "I/O Configuration",
                                        "User-Defined", "Strings", "Predefined", "Module-Defined"};
    if (node.kind == OrgKind::ProgramTags)
        return true;
    return (node.kind == OrgKind::Skeleton || node.kind == OrgKind::Category) && folders.contains(node.key);
}

QuickView view(int rows, Cells cells)
{
    return {rows, true, std::move(cells)};
}

// Row of the first task named name (exact); -1 when none.
int taskRowOf(const Simulator &sim, const QString &name)
{
    for (std::size_t i = 0; i < sim.TaskData.size(); ++i)
        if (!name.isEmpty() && sim.TaskData[i][taskfield::Name] == name)
            return int(i);
    return -1;
}

int programNumberOf(const Simulator &sim, const QString &name)
{
    int count = 0;
    for (const ProgRow &row : sim.ProgData) {
        if (row[ProgName].isEmpty())
            continue;
        ++count;
        if (row[ProgName] == name)
            return count;
    }
    return 0;
}

const ProgRow *programRowOf(const Simulator &sim, const QString &name)
{
    for (const ProgRow &row : sim.ProgData)
        if (!name.isEmpty() && row[ProgName] == name)
            return &row;
    return nullptr;
}

// The routine row of routine number rout of program number prog.
const ProgRow *routineRowOf(const Simulator &sim, int prog, int rout)
{
    int p = 0, r = 0;
    for (const ProgRow &row : sim.ProgData) {
        if (!row[ProgName].isEmpty()) {
            ++p;
            r = 0;
        }
        if (!row[RoutName].isEmpty() && ++r == rout && p == prog)
            return &row;
    }
    return nullptr;
}

QString languageText(const QString &type)
{
    if (type == u"RLL")
        return QStringLiteral("Ladder Diagram");
    if (type == u"SFC")
        return QStringLiteral("Sequential Function Chart");
    if (type == u"ST")
        return QStringLiteral("Structured Text");
    if (type == u"FBD")
        return QStringLiteral("Function Block Diagram");
    return QString();
}

Cells instructionCells(const Simulator &sim, const QString &name)
{
    const auto &defns = sim.Types.AOIDefns;
    for (std::size_t i = 1; i < defns.size(); ++i) {
        const AOIDefnRow &d = defns[i];
        if (d[defnfield::Name] != name)
            continue;
        // The stored size, read as a number and shown whole (halves to even).
        const double size = std::nearbyint(platform::text::Val(d[defnfield::ByteSize]));
        return {{"Description", d[defnfield::Description]},
                {"Revision", QStringLiteral("v") + d[defnfield::Revision] + u' ' + d[defnfield::RevisionExtension]},
                {"Revision Notes", d[defnfield::RevisionNote]},
                {"Vendor", d[defnfield::Vendor]},
                {"Data Type Size", QString::number(qint64(size))},
                {"Created", AOIDateShown(d[defnfield::CreatedDate])},
                {"Created By", d[defnfield::CreatedBy]},
                {"Edited", AOIDateShown(d[defnfield::EditedDate])},
                {"Edited By", d[defnfield::EditedBy]},
                {"", ""}};
    }
    return {};
}

// The task rule, tried on every node but the controller by its text: the
// first task of that name gives the task list, fills its dialog and becomes
// the current task.
void taskRule(Simulator &sim, const QString &text, NodeClickResult &result)
{
    const int row = taskRowOf(sim, text);
    if (row < 0)
        return;
    const TaskRow &task = sim.TaskData[std::size_t(row)];
    const QString type = task[taskfield::Type].toUpper();
    Cells cells = {{"Type", ""}, {"Description", ""}, {"Status", ""}};
    if (type == u"CONTINUOUS") {
        cells[0].second = QStringLiteral("Continuous");
        result.view = view(3, cells);
        result.dialogs.push_back({DialogBinding::Kind::ContinuousTask, row, {}});
    } else if (type == u"PERIODIC" || type == u"EVENT") {
        cells[0].second = type == u"PERIODIC" ? QStringLiteral("Periodic") : QStringLiteral("Event");
        cells.push_back({"Priority", task[taskfield::Priority]});
        cells.push_back({"Period", task[taskfield::Rate] + QStringLiteral(".000 ms")});
        result.view = view(5, cells);
        result.dialogs.push_back(
            {type == u"PERIODIC" ? DialogBinding::Kind::PeriodicTask : DialogBinding::Kind::EventTask, row, {}});
    } else {
        result.view = view(5, cells);
        return;
    }
    sim.COTree.CurrentTask = task[taskfield::Name];
    sim.COTree.ClickedTaskType = type;
}

// Whether a task runs the program called name.
bool isScheduled(const Simulator &sim, const QString &name)
{
    for (const TaskRow &row : sim.TaskData)
        if (row[taskfield::Name].isEmpty() && row[taskfield::ScheduledProgram] == name)
            return true;
    return false;
}

// The program rule, tried after the task rule on the same nodes: the first
// program of the node's text gives the program list and fills its dialog.
// A program node is unscheduled under "Unscheduled Programs/Phases"; another
// node named like a program (a task of the same name) shows whether a task
// really runs that program.
void programRule(Simulator &sim, const NodeTarget &node, NodeClickResult &result)
{
    const ProgRow *row = programRowOf(sim, node.text);
    if (!row)
        return;
    const bool unscheduled =
        node.kind == OrgKind::Program ? node.owner == kUnscheduled : !isScheduled(sim, node.text);
    // An unscheduled program still has the main routine its file names;
    // "None" says it has none.
    const QString mainRoutine = (*row)[MainRoutine];
    result.view = view(4, {{"Description", (*row)[ProgDesc]},
                           {"Status", unscheduled ? QStringLiteral("Unscheduled") : QStringLiteral("Scheduled")},
                           {"Main Routine", unscheduled && mainRoutine.isEmpty() ? QStringLiteral("None") : mainRoutine},
                           {"Fault Routine", (*row)[progfield::FaultRoutine]}});
    result.dialogs.push_back({DialogBinding::Kind::Program, programNumberOf(sim, node.text), {}});
    sim.Routines.Organizer.MainRoutName = (*row)[MainRoutine];
}

void routineRule(Simulator &sim, const NodeTarget &node, NodeClickResult &result)
{
    const ProgRow *program = programRowOf(sim, node.owner);
    const int prog = programNumberOf(sim, node.owner);
    const int rout = RoutNo4Name(sim, prog, node.text);
    const ProgRow *row = routineRowOf(sim, prog, rout);
    if (!program || !row)
        return;
    OrganizerPick &pick = sim.Routines.Organizer;
    pick.CurrentProg = prog;
    pick.CurrentRout = rout;
    pick.LatestProg = node.owner;
    pick.LatestRout = node.text;
    // The routine's own program says whether it is the main routine.
    pick.MainRoutName = (*program)[MainRoutine];
    QString language = languageText((*row)[RoutType]);
    // Exact, as the scan finds the main routine it runs.
    if (!language.isEmpty() && pick.MainRoutName == node.text)
        language += QStringLiteral(" (Main)");
    result.view = view(3, {{"Type", language}, {"Description", (*row)[RoutDesc]}});
    result.dialogs.push_back({DialogBinding::Kind::Routine, prog, node.text});
}

} // namespace

NodeClickResult TreeView1_NodeClick(Simulator &sim, const NodeTarget &node)
{
    NodeClickResult result;
    if (node.kind == OrgKind::Skeleton && node.key == u"Controller") {
        result.view = view(5, {{"Type", "5120-L63 ControlNexus5563 Controller"},
                               {"Description", sim.ProjectHeader.Description},
                               {"Slot", "0"},
                               {"Major Fault", majorFaultLine(sim.Scan.MajorFault)},
                               {"Minor Fault", ""}});
        return result;
    }
    // Every other node is a task and then a program by its text when one has
    // that name (a task named like a program shows the program's list and
    // is still the current task); the node's own kind has the last word.
    taskRule(sim, node.text, result);
    programRule(sim, node, result);
    if (isListedFolder(node)) {
        result.view = view(0, {});
        return result;
    }
    switch (node.kind) {
    case OrgKind::Skeleton:
        if (node.key == u"5120 Backplane, 5120-A10") {
            result.view = view(1, {{"Bus Size", "10"}});
        } else if (node.slot >= 0) {
            result.view = view(3, {{"Description", ""},
                                   {"Status", sim.ScanningIsOn ? QStringLiteral("Online") : QStringLiteral("Offline")},
                                   {"Module Fault", ""}});
        }
        return result;
    case OrgKind::Category:
        // "Add-On-Defined" keeps the texts it finds.
        if (node.key == u"Add-On-Defined")
            result.view.rows = 10;
        return result;
    case OrgKind::Routine: routineRule(sim, node, result); return result;
    case OrgKind::AOI:
    case OrgKind::AOIType: result.view = view(10, instructionCells(sim, node.text)); return result;
    case OrgKind::DataType:
        result.view = view(2, {{"Description", ""}, {"Size", ""}});
        for (const UDTRow &row : sim.Types.UDTData)
            if (!row[udtfield::Name].isEmpty() && row[udtfield::Name] == node.text) {
                result.view.cells[1].second = row[udtfield::ByteSize] + QStringLiteral(" Bytes");
                break;
            }
        return result;
    default:
        return result; // a task's or program's list, else five rows with the texts kept
    }
}

std::optional<RoutineRef> routineOf(const Simulator &sim, const NodeTarget &node)
{
    if (node.kind != OrgKind::Routine && node.kind != OrgKind::AOIRoutine)
        return std::nullopt;
    // An instruction's routine rows sit in the program that was current when
    // it was added: they are looked for in every program.
    const bool instruction = node.kind == OrgKind::AOIRoutine;
    const QString name = instruction ? QStringLiteral("AOI_") + node.owner + u'_' + node.text : node.text;
    if (instruction) {
        bool listed = false;
        for (std::size_t i = 1; i < sim.Types.AOIRouts.size(); ++i)
            listed = listed
                     || (sim.Types.AOIRouts[i][routfield::Owner] == node.owner
                         && sim.Types.AOIRouts[i][routfield::Name] == node.owner + u'_' + node.text);
        if (!listed)
            return std::nullopt;
    }
    for (int prog = 1; prog < int(sim.Routines.ProgNames.size()); ++prog) {
        const QString &program = sim.Routines.ProgNames[std::size_t(prog)];
        if (!instruction && program != node.owner)
            continue;
        if (const int rout = RoutNo4Name(sim, prog, name))
            return RoutineRef{prog, rout, program, name};
    }
    return std::nullopt;
}

namespace {

// The program routine called name (an instruction's routine never): in the
// current program when it has one, else in the first program that does.
std::optional<RoutineRef> routineNamed(const Simulator &sim, const QString &name)
{
    const std::vector<QString> &programs = sim.Routines.ProgNames;
    const int current = sim.Routines.Organizer.CurrentProg;
    if (current > 0 && current < int(programs.size()))
        if (const int rout = RoutNo4Name(sim, current, name))
            return RoutineRef{current, rout, programs[std::size_t(current)], name};
    for (int prog = 1; prog < int(programs.size()); ++prog)
        if (const int rout = RoutNo4Name(sim, prog, name))
            return RoutineRef{prog, rout, programs[std::size_t(prog)], name};
    return std::nullopt;
}

} // namespace

void pickRoutine(Simulator &sim, const RoutineRef &where)
{
    OrganizerPick &pick = sim.Routines.Organizer;
    pick.LatestProg = where.program;
    pick.LatestRout = where.routine;
    pick.CurrentProg = where.prog;
    pick.CurrentRout = where.rout;
    sim.Routines.RoutNo = where.rout;
}

void SetLatestProgDesc(Simulator &sim, const QString &progName)
{
    if (const ProgRow *row = programRowOf(sim, progName))
        sim.Routines.Organizer.LatestProgDesc = (*row)[ProgDesc];
}

DblClickAction dblClickAction(const Simulator &sim, const NodeTarget &node)
{
    DblClickAction action;
    OrgRequest &r = action.request;
    r.name = node.text;
    switch (node.kind) {
    case OrgKind::Skeleton:
        if (node.key == u"Controller" || node.slot == 0) {
            r.cmd = OrgCommand::ControllerProps;
            r.focusOK = true;
        } else if (node.slot > 0) {
            r.cmd = OrgCommand::ModuleWindow;
            r.slot = node.slot;
            r.focusOK = true;
        } else if (node.key == u"Controller Tags") {
            r.cmd = OrgCommand::MonitorTags;
            r.name = kControllerScope;
            r.caption = sim.ProjectName;
        }
        return action;
    case OrgKind::ProgramTags:
        r.cmd = OrgCommand::MonitorTags;
        r.name = node.owner;
        r.caption = node.owner;
        return action;
    case OrgKind::AOITags:
        r.name = node.owner;
        r.row = AOIRow4Name(sim, node.owner);
        if (r.row > 0)
            r.cmd = OrgCommand::AOIMonitor;
        return action;
    case OrgKind::Task: {
        const int row = taskRowOf(sim, node.text);
        const QString type = row < 0 ? QString() : sim.TaskData[std::size_t(row)][taskfield::Type].toUpper();
        if (type == u"CONTINUOUS" || type == u"PERIODIC" || type == u"EVENT") {
            r.cmd = OrgCommand::TaskProps;
            r.row = row;
            r.focusOK = true;
        }
        return action;
    }
    case OrgKind::Program:
        r.row = programNumberOf(sim, node.text);
        if (r.row > 0)
            r.cmd = OrgCommand::ProgramProps;
        return action;
    case OrgKind::DataType:
        for (const UDTRow &row : sim.Types.UDTData)
            if (!row[udtfield::Name].isEmpty() && row[udtfield::Name] == node.text)
                r.cmd = OrgCommand::OpenDataType;
        r.name = node.key;
        return action;
    case OrgKind::AOI:
    case OrgKind::AOIType:
        r.row = AOIRow4Name(sim, node.text);
        if (r.row > 0)
            r.cmd = OrgCommand::OpenAOIDefinition;
        return action;
    case OrgKind::Trend:
        r.cmd = OrgCommand::OpenTrend;
        // A routine of the trend's name opens after the trend: the one in the
        // current program, else the first program's that has one.
        if (const auto where = routineNamed(sim, node.text)) {
            action.openRoutine = true;
            action.prog = where->prog;
            action.rout = where->rout;
            action.program = where->program;
            action.routine = where->routine;
        }
        return action;
    case OrgKind::Routine:
    case OrgKind::AOIRoutine:
        r.name.clear();
        if (const auto where = routineOf(sim, node)) {
            action.openRoutine = true;
            action.prog = where->prog;
            action.rout = where->rout;
            action.program = where->program;
            action.routine = where->routine;
        }
        return action;
    default:
        return action;
    }
}

} // namespace varnholt
