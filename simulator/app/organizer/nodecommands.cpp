/*
 * Turns what the student does on the project tree (clicks, right-click menus, menu keys,
 * double-clicks) into commands and carries them out. mouseUp notes the node in m_nodeClicked, and
 * the menu, key and double-click methods that follow read it from there instead of taking a node
 * themselves, so it has to run first. A menu choice or key is looked up in one table by menu array
 * and item index, and the command found goes to run. From there the work goes to the type tables,
 * to the routine and trend functions on the project, or through the hooks to the windows and the
 * tree.
 */
#include "simulator/app/organizer/nodecommands.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "simulator/ladder/model/routinecommands.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/app/organizer/nodeclick.h"
#include "simulator/app/organizer/openrout.h"
#include "simulator/process/trends/trendclip.h"
#include "simulator/tags/typetables/namekey.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"

#include <map>

namespace varnholt {

namespace {

using C = OrgCommand;

// Key of the node that stands in when a click hits no usable node. targetOf looks it up in the
// tree and also uses it as the key when the tree has no such node.
const QString kController = QStringLiteral("Controller");

// The skeleton's folders and their menus, by key.
const std::map<QString, OrgMenu> &skeletonMenus()
{
    // Built on the first call and then shared. The lookup is exact and case-sensitive, so a key
    // here has to match the tree's node key letter for letter. A folder without an entry simply
    // has no right-click menu. The module nodes are left out because menuFor picks them out by
    // slot before it looks here.
    static const std::map<QString, OrgMenu> menus = {
        {QStringLiteral("Controller"), OrgMenu::RCControl},
        {QStringLiteral("Controller Tags"), OrgMenu::RCContTags},
        {QStringLiteral("Controller Fault Handler"), OrgMenu::FaultHandler},
        {QStringLiteral("Power-Up Handler"), OrgMenu::FaultHandler},
        {QStringLiteral("Tasks"), OrgMenu::Tasks},
        {QStringLiteral("Unscheduled Programs/Phases"), OrgMenu::Unsched},
        {QStringLiteral("Motion Groups"), OrgMenu::MotionGr},
        {QStringLiteral("Ungrouped Axes"), OrgMenu::Ungrouped},
        {QStringLiteral("Add-On Instructions"), OrgMenu::AddOnInstrs},
        {QStringLiteral("Data Types"), OrgMenu::DataTypes},
        {QStringLiteral("Trends"), OrgMenu::Trends},
        {QStringLiteral("I/O Configuration"), OrgMenu::IOConfig},
        {QStringLiteral("5120 Backplane, 5120-A10"), OrgMenu::IOConfig},
    };
    return menus;
}

// Same scheme for the category nodes below the skeleton. A category without an entry has no menu.
const std::map<QString, OrgMenu> &categoryMenus()
{
    static const std::map<QString, OrgMenu> menus = {
        {QStringLiteral("User-Defined"), OrgMenu::UserDefnd},
        {QStringLiteral("Strings"), OrgMenu::UDStringType},
        {QStringLiteral("Add-On-Defined"), OrgMenu::AddOnDefnd},
    };
    return menus;
}

// The module slots of the backplane, in slot order.
const QStringList &slotKeys()
{
    // The position in this list is the slot number that targetOf stores, so "[3] 5120-IB16" gives
    // 3. The bracketed prefix keeps equal modules apart, as the 5120-IB16 stands in slots 1 and 3.
    // Reordering or dropping an entry would shift the slot numbers of those behind it.
    static const QStringList keys = {"[0] 5120-L63",   "[1] 5120-IB16",   "[2] 5120-OB16D",
                                     "[3] 5120-IB16",  "[4] 5120-OB16D",  "[5] 5120-IG16/A",
                                     "[6] 5120-OG16/A", "[7] 5120-IF8",   "[8] 5120-OF4"};
    return keys;
}

// Links one menu item to its command. The item is named by its menu array and its position there,
// and form holds the window name for a Placeholder, and is empty for the other commands.
struct ItemRow {
    const char *array;
    int index;
    OrgCommand cmd;
    const char *form;
};

// The index is the item's position in its menu with separators counted, as shownMenu passes its
// loop position, so inserting an item or a separator in a menu means renumbering the rows behind
// it. A position without a row has no action: commandOf finds nothing for it. Two items may share
// a command, as "mnuEUDT" 0 and 15 both open the data type.
const ItemRow kItems[] = {
    {"mnuRCCont", 5, C::ControllerProps, ""},
    {"mnuRCContEP", 0, C::PrintProject, ""},
    {"mnuRCContEP", 1, C::PrintProjTags, ""},
    {"mnuRCContEP", 2, C::PrintCOListing, ""},
    {"mnuRCContEP", 3, C::PrintContrProps, ""},
    {"mnuRCContT", 0, C::NewTag, ""},
    {"mnuRCContT", 2, C::MonitorTags, ""},
    {"mnuRCContT", 3, C::EditTags, ""},
    {"mnuRCContT", 5, C::ExportTagsCSV, ""},
    {"mnuPTags", 0, C::PrintProjTags, ""},
    {"mnuFH", 0, C::NewProgram, ""},
    {"mnuFH", 1, C::Placeholder, "frmNewE"},
    {"mnuUns", 0, C::NewProgram, ""},
    {"mnuUns", 1, C::Placeholder, "frmNewE"},
    {"mnuTTask", 0, C::NewTask, ""},
    {"mnuMotionG", 0, C::Placeholder, "frmNewMG"},
    {"mnuUnGr", 1, C::Placeholder, "frmNewCS"},
    {"mnuAxisC", 0, C::Placeholder, "frmNewAC"},
    {"mnuAxisC", 1, C::Placeholder, "frmNewAS"},
    {"mnuAxisC", 2, C::Placeholder, "frmNewASD"},
    {"mnuAxisC", 3, C::Placeholder, "frmNewAG"},
    {"mnuAxisC", 4, C::Placeholder, "frmNewAGD"},
    {"mnuAxisC", 5, C::Placeholder, "frmNewAV"},
    {"mnuAddOnI", 0, C::NewAOI, ""},
    {"mnuAddOnI", 1, C::ImportAOI, ""},
    {"mnuAddOnI", 5, C::PasteAOI, ""},
    {"mnuAddOnD", 0, C::NewAOI, ""},
    {"mnuAddOnD", 1, C::ImportAOI, ""},
    {"mnuDataT", 0, C::NewDataType, ""},
    {"mnuDataT", 1, C::Placeholder, "frmNewSTR"},
    {"mnuUserD", 0, C::NewDataType, ""},
    {"mnuUserD", 1, C::ImportDataType, ""},
    {"mnuUserD", 5, C::PasteDataType, ""},
    {"mnuUDST", 0, C::Placeholder, "frmNewSTR"},
    {"mnuTrs", 0, C::NewTrend, ""},
    {"mnuTrs", 1, C::ImportTrend, ""},
    {"mnuTrs", 6, C::PasteTrend, ""},
    {"mnuTrOpen", 0, C::OpenTrend, ""},
    {"mnuTrOpen", 2, C::CutTrend, ""},
    {"mnuTrOpen", 3, C::CopyTrend, ""},
    {"mnuTrOpen", 5, C::DeleteTrend, ""},
    {"mnuTrOpen", 7, C::ExportTrend, ""},
    {"mnuTrOpen", 9, C::TrendProps, ""},
    {"mnuIOC", 0, C::NewModule, ""},
    {"mnuETask", 0, C::NewProgram, ""},
    {"mnuETask", 1, C::Placeholder, "frmNewE"},
    {"mnuETask", 10, C::CrossReference, ""},
    {"mnuETask", 12, C::TaskProps, ""},
    {"mnuEProg", 0, C::NewRoutine, ""},
    {"mnuEProg", 5, C::PasteRoutine, ""},
    {"mnuEProg", 9, C::CrossReference, ""},
    {"mnuEProg", 11, C::BrowseLogic, ""},
    {"mnuEProg", 26, C::ProgramProps, ""},
    {"mnuERout", 0, C::OpenRoutine, ""},
    {"mnuERout", 2, C::CutRoutine, ""},
    {"mnuERout", 3, C::CopyRoutine, ""},
    {"mnuERout", 5, C::DeleteRoutine, ""},
    {"mnuERout", 8, C::CrossReference, ""},
    {"mnuERout", 10, C::BrowseLogic, ""},
    {"mnuERout", 16, C::RoutineProps, ""},
    {"mnuERPR", 0, C::PrintLadder, ""},
    {"mnuERPR", 1, C::PrintProjTags, ""},
    {"mnuEUDT", 0, C::OpenDataType, ""},
    {"mnuEUDT", 2, C::CutDataType, ""},
    {"mnuEUDT", 3, C::CopyDataType, ""},
    {"mnuEUDT", 5, C::DeleteDataType, ""},
    {"mnuEUDT", 7, C::MonitorTags, ""},
    {"mnuEUDT", 9, C::CrossReference, ""},
    {"mnuEUDT", 13, C::ExportDataType, ""},
    {"mnuEUDT", 15, C::OpenDataType, ""},
    {"mnuEUDT_Pr", 0, C::PrintUDTSheet, ""},
    {"mnuEAOI", 0, C::OpenAOIDefinition, ""},
    {"mnuEAOI", 2, C::MonitorTags, ""},
    {"mnuEAOI", 4, C::CrossReference, ""},
    {"mnuEAOI", 8, C::OpenAOIDefinition, ""},
    {"mnuEAOI_Pr", 0, C::PrintAOIDTSheet, ""},
    {"mnuAOIRout", 0, C::OpenAOIDefinition, ""},
    {"mnuAOIRout", 2, C::CutAOI, ""},
    {"mnuAOIRout", 3, C::CopyAOI, ""},
    {"mnuAOIRout", 5, C::DeleteAOI, ""},
    {"mnuAOIRout", 7, C::MonitorTags, ""},
    {"mnuAOIRout", 10, C::CrossReference, ""},
    {"mnuAOIRout", 12, C::BrowseLogic, ""},
    {"mnuAOIRout", 15, C::ExportAOI, ""},
    {"mnuAOIRout", 17, C::OpenAOIDefinition, ""},
    {"mnuAOIRout_Pr", 0, C::PrintAOIDefn, ""},
    {"mnuAOINewLT", 0, C::NewLocalTag, ""},
    {"mnuAOINewLT", 1, C::NewParameter, ""},
    {"mnuAOINewLT", 3, C::OpenAOIDefinition, ""},
    {"mnuAOINewLT", 5, C::MonitorTags, ""},
    {"mnuAOINewLT", 6, C::EditTags, ""},
    {"mnuAOINewLT", 8, C::ExportTagsCSV, ""},
    {"mnuAOINewLT_Pr", 0, C::PrintAOITags, ""},
    {"mnuAOISubRout", 0, C::OpenAOIRoutine, ""},
    {"mnuAOISubRout", 1, C::OpenAOIDefinition, ""},
    {"mnuAOISubRout", 4, C::CrossReference, ""},
    {"mnuAOISubRout", 6, C::BrowseLogic, ""},
    {"mnuAOISubRout", 10, C::AOIRoutineProps, ""},
    {"mnuAOISubRout_Pr", 0, C::PrintLadder, ""},
    {"mnuAOISubRout_Pr", 1, C::PrintAOITags, ""},
    {"mnuMod", 0, C::NewModule, ""},
    {"mnuMod", 7, C::CrossReference, ""},
    {"mnuMod", 9, C::ModuleProps, ""},
};

// The commands that need the clipboards or deletions of the type tables.
bool needsTables(OrgCommand cmd)
{
    // CutRoutine is here and DeleteRoutine is not: the cut first copies the routine through
    // m_tables, while the delete goes straight to DelRoutine on the project.
    switch (cmd) {
    case C::CutRoutine:
    case C::CopyRoutine:
    case C::PasteRoutine:
    case C::PasteDataType:
    case C::CutDataType:
    case C::CopyDataType:
    case C::DeleteDataType:
    case C::PasteAOI:
    case C::CutAOI:
    case C::CopyAOI:
    case C::DeleteAOI:
        return true;
    default:
        return false;
    }
}

// The commands carried out here on the project tables alone.
bool runsHere(OrgCommand cmd)
{
    // These need neither m_tables nor a window, so available grants them without asking the hooks.
    // They still use the hooks afterwards to bring the tree up to date.
    switch (cmd) {
    case C::DeleteRoutine:
    case C::PasteTrend:
    case C::CutTrend:
    case C::CopyTrend:
    case C::DeleteTrend:
        return true;
    default:
        return false;
    }
}

// Cuts an array's bounds off, so that an array of a type counts as a use of the type: "Motor[10]"
// gives "Motor", and a text without a bracket comes back whole, trimmed.
QString baseType(const QString &dataType)
{
    const qsizetype bracket = dataType.indexOf(u'[');
    return (bracket < 0 ? dataType : dataType.left(bracket)).trimmed();
}

// Program numbers start at 1, so entry 0 is passed over and 0 can stand for "no such program". The
// first match wins.
int programNumber(const Simulator &sim, const QString &program)
{
    const auto &names = sim.Routines.ProgNames;
    for (std::size_t p = 1; p < names.size(); ++p)
        if (names[p] == program)
            return int(p);
    return 0;
}

// Gives a row counted from 0, hence -1 for none, unlike programNumber. The test for an empty name
// matters: the rows that list a task's scheduled programs have an empty Name, and an empty task
// would match the first of them.
int taskRow(const Simulator &sim, const QString &task)
{
    for (std::size_t i = 0; i < sim.TaskData.size(); ++i)
        if (!task.isEmpty() && sim.TaskData[i][taskfield::Name] == task)
            return int(i);
    return -1;
}

// An instruction's "Parameters and Local Tags" node does not count as one, since it is no scope of
// the tag views. run sends it to the instruction's own views.
bool isTagFolder(const NodeTarget &node)
{
    return node.kind == OrgKind::ProgramTags
           || (node.kind == OrgKind::Skeleton && node.key == u"Controller Tags");
}

// The scope the tag commands of a tag node take: a program's Program Tags
// its program, Controller Tags the controller. False for another node.
bool takeTagScopeOf(Simulator &sim, const NodeTarget &node)
{
    // TagPTV holds the scope itself and TagScopeText the words shown for it. For a program both
    // are its name; for the controller the scope is kControllerScope and the text is the project's
    // name. Both stay as they were for another node.
    OrganizerState &org = sim.COTree;
    if (node.kind == OrgKind::ProgramTags) {
        org.TagPTV = node.owner;
        org.TagScopeText = node.owner;
        return true;
    }
    if (isTagFolder(node)) {
        org.TagPTV = kControllerScope;
        org.TagScopeText = sim.ProjectName;
        return true;
    }
    return false;
}

} // namespace

// Describes the node at index by value, so the result can be kept in m_nodeClicked and used after
// the tree has been rebuilt and its indexes have changed.
NodeTarget targetOf(const OrganizerTree &tree, int index)
{
    // No node (a negative or too large index) and a node without text both fall back to the
    // controller node, so callers need not check the index first.
    if (index < 0 || index >= tree.count() || tree.nodes()[std::size_t(index)].text.isEmpty())
        index = tree.find(kController);
    NodeTarget target;
    // The tree has no controller node either, for instance while it is empty. The target then
    // carries the controller's key and default values elsewhere.
    if (index < 0) {
        target.key = kController;
        return target;
    }
    const OrgNode &node = tree.nodes()[std::size_t(index)];
    target.kind = node.kind;
    target.key = node.key;
    target.text = node.text;
    target.owner = node.owner;
    // Slots belong to skeleton nodes. "[4] 5120-OB16D" gets 4, while a folder such as "Tasks" is
    // not in the list and gets -1, which is how menuFor tells modules from folders.
    if (node.kind == OrgKind::Skeleton)
        target.slot = int(slotKeys().indexOf(node.key));
    return target;
}

// Picks the right-click menu by the node's kind, and by key or slot where one kind covers several
// sorts of node. An empty result means that no menu comes up.
std::optional<OrgMenu> menuFor(const Simulator &sim, const NodeTarget &node)
{
    switch (node.kind) {
    case OrgKind::Skeleton: {
        // The slot is tested before the key table, because the module keys are not in that table
        // and would otherwise end up without a menu.
        if (node.slot >= 0)
            return OrgMenu::Module;
        const auto it = skeletonMenus().find(node.key);
        return it == skeletonMenus().end() ? std::nullopt : std::optional<OrgMenu>(it->second);
    }
    case OrgKind::Category: {
        const auto it = categoryMenus().find(node.key);
        return it == categoryMenus().end() ? std::nullopt : std::optional<OrgMenu>(it->second);
    }
    case OrgKind::Task: return OrgMenu::EachTask;
    case OrgKind::Program: return OrgMenu::EachProg;
    case OrgKind::ProgramTags: return OrgMenu::RCContTags;
    case OrgKind::Routine: return OrgMenu::EachRoutine;
    case OrgKind::DataType: return OrgMenu::EUDT;
    case OrgKind::AOIType: return OrgMenu::EAOI;
    case OrgKind::AOI: return OrgMenu::AOIRout;
    case OrgKind::AOITags: return OrgMenu::AOINewLT;
    case OrgKind::Trend: return OrgMenu::TrOpen;
    case OrgKind::AOIRoutine: {
        // Only a routine the instruction's routine table holds has a menu.
        const QString full = node.owner + u'_' + node.text;
        // The table stores the name with its instruction in front: for owner "Mix" and node text
        // "Logic" the row must read "Mix_Logic". The search starts at row 1, as it does elsewhere
        // for this table.
        const auto &routs = sim.Types.AOIRouts;
        for (std::size_t r = 1; r < routs.size(); ++r)
            if (routs[r][routfield::Owner] == node.owner && routs[r][routfield::Name] == full)
                return OrgMenu::AOISubRout;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

// Both the array name and the index must match exactly. ("mnuERout", 5) gives DeleteRoutine;
// ("mnuERout", 1) has no row and gives an empty command, which choose and shownMenu take as an
// item without an action.
ItemCommand commandOf(const QString &array, int index)
{
    for (const ItemRow &row : kItems)
        if (row.index == index && array == QLatin1String(row.array))
            return {row.cmd, QString::fromLatin1(row.form)};
    return {};
}

// Finds the first tag declared with the type or an array of it, whatever the letter case, and
// words it for refuseTypeInUse. An empty result means that no tag uses it.
QString FirstTagOfType(const Simulator &sim, const QString &type)
{
    // Without this an empty type would match the first entry that has no data type.
    if (type.isEmpty())
        return QString();
    const TextList &types = sim.Tags.ListOfDTs;
    for (int i = 1; i < types.spare(); ++i) {
        const TextEntry &e = types[i];
        if (baseType(e.Value).compare(type, Qt::CaseInsensitive) != 0)
            continue;
        // A controller tag is given by name alone, a program's tag with its program: "Tank1" or
        // "Tank1 (MainProgram)".
        return e.Scope.isEmpty() || e.Scope == kControllerScope ? e.Name : e.Name + QStringLiteral(" (") + e.Scope + u')';
    }
    return QString();
}

// Looks for the type inside other definitions, in a fixed order: members of data types, then
// parameters of instructions, then their local tags. The first hit is returned as a phrase that
// fits after "is used by".
QString FirstDefinitionUsing(const Simulator &sim, const QString &type)
{
    if (type.isEmpty())
        return QString();
    const auto is = [&](const QString &dataType) {
        return baseType(dataType).compare(type, Qt::CaseInsensitive) == 0;
    };
    // A row with a Name opens a data type and the member rows after it leave Name empty, so the
    // last name seen is the type that a member belongs to.
    QString header;
    for (const auto &row : sim.Types.UDTData) {
        if (!row[udtfield::Name].isEmpty()) {
            header = row[udtfield::Name];
            continue;
        }
        // The last test passes over the members of the type being asked about: a type must not
        // block its own removal.
        if (!row[udtfield::MemberName].isEmpty() && is(row[udtfield::DataType])
            && header.compare(type, Qt::CaseInsensitive) != 0)
            return QStringLiteral("the member %1 of the data type %2").arg(row[udtfield::MemberName], header);
    }
    // Rows with a Depth or an Index are skipped, so a hit is reported for a row that names the
    // parameter itself.
    for (const AOIParRow &row : sim.Types.AOIPars)
        if (row[parfield::Depth].isEmpty() && row[parfield::Index].isEmpty() && !row[parfield::Name].isEmpty()
            && is(row[parfield::DataType]))
            return QStringLiteral("the parameter %1 of %2").arg(row[parfield::Name], row[parfield::Owner]);
    for (const AOITagRow &row : sim.Types.AOITags)
        if (!row[aoitagfield::Owner].isEmpty() && is(row[aoitagfield::DataType]))
            return QStringLiteral("the local tag %1 of %2").arg(row[aoitagfield::Name], row[aoitagfield::Owner]);
    return QString();
}

// Finds the first rung that calls the instruction and returns its place as "Main of MainProgram",
// or an empty text when no call is found.
QString FirstCallOf(const Simulator &sim, const QString &instruction)
{
    if (instruction.isEmpty())
        return QString();
    const QString own = QStringLiteral("AOI_") + instruction + u'_';
    QString program, routine;
    // Program and routine names stand on the row where each begins, and the rows below leave them
    // empty. They are carried along so that a rung further down can still be placed.
    for (const ProgRow &row : sim.ProgData) {
        if (!row[progfield::ProgName].isEmpty())
            program = row[progfield::ProgName];
        if (!row[progfield::RoutName].isEmpty())
            routine = row[progfield::RoutName];
        const QString &text = row[progfield::RungText];
        if (text.isEmpty() || routine.startsWith(own))
            continue;
        // Compares whole mnemonics, in any letter case, rather than searching the rung text. An
        // instruction "Mix" is therefore not found in a call of "Mixer", nor in a tag that happens
        // to be called Mix.
        for (const TextInstruction &instr : walkInstructions(text))
            if (text.mid(instr.mnemonicStart, instr.mnemonicLength).compare(instruction, Qt::CaseInsensitive) == 0)
                return routine + QStringLiteral(" of ") + program;
    }
    return QString();
}

// Takes note of the node under the mouse for the commands that follow, and for the right button
// (2) returns the menu to show. Other buttons just make the node current.
std::optional<OrgMenu> OrganizerCommands::mouseUp(int button, const OrganizerTree &tree, int index)
{
    // Done before the test for empty space below, so that a key pressed after a click beside the
    // nodes acts on the controller and not on the node clicked earlier.
    m_nodeClicked = targetOf(tree, index);
    // Empty space and a node without text only make the controller node current.
    if (index < 0 || index >= tree.count() || tree.nodes()[std::size_t(index)].text.isEmpty())
        return std::nullopt;
    const NodeTarget &node = m_nodeClicked;
    m_sim.LadderLine.ClickedOnName2 = node.text;
    if (button != 2)
        return std::nullopt;
    const std::optional<OrgMenu> menu = menuFor(m_sim, node);
    if (!menu) {
        // An instruction read without that routine still shows its node;
        // the right-click says why no menu comes up.
        if (node.kind == OrgKind::AOIRoutine)
            m_hooks.tellNotCarriedOut(noRoutineMenuText(node.owner, node.text));
        return std::nullopt;
    }
    // The call also stores the scope, so it has to run for each right-click that brings up a menu.
    // IOIndex changes just for a module, and request falls back on it when Properties is asked for
    // and the current node is no module.
    if (!takeTagScopeOf(m_sim, node) && *menu == OrgMenu::Module)
        m_sim.COTree.IOIndex = node.slot;
    return menu;
}

// The one test behind both the greying in shownMenu and the refusal in run, so an item shown
// enabled is also one that run accepts. The groups are asked in order: the type tables answer for
// their commands, those done on the project need no one's leave, and the hooks answer for the
// rest.
bool OrganizerCommands::available(OrgCommand cmd) const
{
    if (cmd == C::None)
        return false;
    if (needsTables(cmd))
        return m_tables.available();
    if (runsHere(cmd))
        return true;
    return m_hooks.available(cmd);
}

// Builds the menu with the items greyed whose command cannot run now. It takes enabling away and
// does not give it back: an item already disabled in the menu's definition is skipped.
platform::PopupMenu OrganizerCommands::shownMenu(OrgMenu menu) const
{
    platform::PopupMenu shown = organizerMenu(menu);
    auto disable = [&](platform::PopupMenu &m, const QString &array) {
        for (int i = 0; i < m.count(); ++i) {
            platform::PopupMenuItem *item = m.item(i);
            if (item->isSeparator() || item->submenu || !item->enabled)
                continue;
            // i counts separators too, which is what the table's indexes expect.
            const ItemCommand c = commandOf(array, i);
            // Items without an action stay as they are: enabled, doing nothing.
            if (c.cmd != C::None && !available(c.cmd))
                item->enabled = false;
        }
    };
    // The top menu's items are listed in the command table under topArray, those of a submenu
    // under the submenu's own name, such as "mnuEUDT_Pr".
    disable(shown, topArray(menu));
    for (int i = 0; i < shown.count(); ++i)
        if (const auto &sub = shown.item(i)->submenu)
            disable(*sub, sub->name());
    return shown;
}

void OrganizerCommands::choose(const platform::PopupChoice &choice)
{
    QString array = choice.menu;
    // The popup reports a top menu by its menu name, but the command table knows it by its array
    // name, so it is translated here. A submenu's name matches none of the top names and is used
    // as it came.
    for (OrgMenu menu : allMenus())
        if (menuName(menu) == choice.menu)
            array = topArray(menu);
    const ItemCommand command = commandOf(array, choice.index);
    // An item without an action (Verify ...) is chosen all the same: it says
    // so instead of passing without a word.
    if (command.cmd == C::None) {
        // The caption is empty when the choice points to no item, a separator or a submenu; there
        // is nothing to name then, so no message comes.
        if (const QString caption = chosenCaption(choice); !caption.isEmpty())
            m_hooks.tellNotCarriedOut(caption + QStringLiteral(" is not part of this simulator."));
        return;
    }
    run(command);
}

// The choice carries just a menu name and an index, so the menus are searched in turn for the one
// that contains that name.
QString OrganizerCommands::chosenCaption(const platform::PopupChoice &choice) const
{
    for (OrgMenu menu : allMenus()) {
        const platform::PopupMenu top = organizerMenu(menu);
        const platform::PopupMenu *shown = top.find(choice.menu);
        if (!shown || choice.index < 0 || choice.index >= shown->count())
            continue;
        const platform::PopupMenuItem *item = shown->item(choice.index);
        if (item->isSeparator() || item->submenu)
            return {};
        // Leaves the bare words for a sentence: the key hint is split off and the access-key marks
        // go, so "&Verify" reads "Verify".
        return platform::PopupMenu::splitHint(item->caption).first.remove(u'&').trimmed();
    }
    return {};
}

// Finds the item of m_nodeClicked's menu that shows this key, along with whether it is enabled at
// the moment. A disabled item is returned too, because shortcut has to know that the key is taken.
std::optional<OrganizerCommands::ShownKeyItem> OrganizerCommands::itemShowing(const QString &key) const
{
    // An item without a key has an empty shortcut, so an empty key would match the first of those.
    if (key.isEmpty())
        return std::nullopt;
    const std::optional<OrgMenu> menu = menuFor(m_sim, m_nodeClicked);
    if (!menu)
        return std::nullopt;
    const platform::PopupMenu shown = shownMenu(*menu);
    // Searches one menu level. The result holds the menu's name and the item's position, the same
    // pair a mouse choice delivers, so choose can take either.
    const auto find = [&key](const platform::PopupMenu &m) -> std::optional<ShownKeyItem> {
        for (int i = 0; i < m.count(); ++i) {
            const platform::PopupMenuItem *item = m.item(i);
            if (item->visible && !item->isSeparator() && !item->submenu && item->shortcut == key)
                return ShownKeyItem{{m.name(), i}, item->enabled};
        }
        return std::nullopt;
    };
    // The top level goes first, then the submenus in order. A submenu whose parent item is hidden
    // is passed over, as the student cannot see its keys.
    if (auto top = find(shown))
        return top;
    for (int i = 0; i < shown.count(); ++i)
        if (const auto &sub = shown.item(i)->submenu; sub && shown.item(i)->visible)
            if (auto item = find(*sub))
                return item;
    return std::nullopt;
}

// True for a greyed item as well: the question is whether the menu shows the key, not whether the
// command would run.
bool OrganizerCommands::showsKey(const QString &key) const
{
    return itemShowing(key).has_value();
}

// Tries the clicked node's own menu first and then the keys defined in the menus at large. True
// means that the key has found its item, even when that item was disabled and nothing ran.
bool OrganizerCommands::shortcut(int keyCode, int shift)
{
    namespace k = platform::keys;
    // A key NodeClicked's own menu shows beside an item ("Delete  Del",
    // "&Routine...  Ctrl+P") runs that item, greyed it does nothing: the key
    // does what its caption says on this node, never another menu's item.
    if (const std::optional<ShownKeyItem> shown = itemShowing(platform::keys::menuKeyText(keyCode, shift))) {
        if (shown->enabled)
            choose(shown->choice);
        return true;
    }
    // The first item with a matching key decides. The search does not go on to a later menu with
    // the same key.
    for (OrgMenu menu : allMenus()) {
        for (const OrgMenuItem &item : menuItems(menu)) {
            if (item.shortcut.isEmpty())
                continue;
            const QStringList parts = item.shortcut.split(u'+');
            // "Ctrl+W" splits into "Ctrl" and "W", giving the Ctrl mask and code 87, the letter's
            // own code. "Del" has a single part, so its mask is 0 and its code is k::Delete.
            const int mask = parts.size() > 1 && parts.front() == u"Ctrl" ? k::CtrlMask : 0;
            const QString key = parts.back();
            const int code = key == u"Del" ? k::Delete : int(key.at(0).unicode());
            // The modifiers must match exactly: Ctrl+Shift+W does not run a Ctrl+W item.
            if (code != keyCode || mask != (shift & (k::CtrlMask | k::AltMask | k::ShiftMask)))
                continue;
            // The data type menu's keys count on a data type node alone. Elsewhere the search ends
            // here with false, so the key stays unused.
            if (menu == OrgMenu::EUDT && m_nodeClicked.kind != OrgKind::DataType)
                return false;
            if (item.enabled)
                run(commandOf(item.array, item.index));
            return true;
        }
    }
    return false;
}

// Shows the quick view for the node at index without touching m_nodeClicked, which mouseUp keeps.
// The free function is called with its namespace because the plain name would find this method
// again.
void OrganizerCommands::TreeView1_NodeClick(const OrganizerTree &tree, int index)
{
    if (index < 0 || index >= tree.count())
        return;
    m_hooks.showQuickView(varnholt::TreeView1_NodeClick(m_sim, targetOf(tree, index)));
}

// Acts on the node the last mouseUp noted, since the double-click brings no index. dblClickAction
// decides what opens, and this method carries it out.
void OrganizerCommands::TreeView1_DblClick()
{
    m_hooks.unloadCrossReference();
    const DblClickAction action = dblClickAction(m_sim, m_nodeClicked);
    const OrgRequest &r = action.request;
    if (r.cmd == C::MonitorTags) {
        if (m_hooks.available(r.cmd)) {
            // The scope is stored before monitorClick, which takes no argument. When the view is
            // not available the scope stays as it was.
            m_sim.ProgTagsVisible = r.name;
            m_sim.COTree.TagScopeText = r.caption;
            m_hooks.monitorClick();
        }
    } else if (r.cmd != C::None && m_hooks.available(r.cmd)) {
        m_hooks.show(r);
    }
    // An instruction read without that routine still shows its node: the
    // double-click opens nothing and says why.
    if (m_nodeClicked.kind == OrgKind::AOIRoutine && !action.openRoutine) {
        m_hooks.tellNotCarriedOut(noRoutineToOpenText(m_nodeClicked.owner, m_nodeClicked.text));
        return;
    }
    // A routine opens after the window (a trend of a routine's name shows
    // the trend, then the routine).
    if (action.openRoutine && !m_sim.COTree.OpeningRoutine) {
        // The pick comes from the action and the open goes through mnuERout_Click, not through
        // run: run would pick again from m_nodeClicked, and for a trend node routineOf finds
        // nothing, so its routine would not open. OpeningRoutine is tested first so that a routine
        // being opened does not have the current one changed under it.
        varnholt::pickRoutine(m_sim, {action.prog, action.rout, action.program, action.routine});
        mnuERout_Click(0);
    }
}

void OrganizerCommands::rebuild()
{
    m_sim.COTree.Skip4FileNew = true;
    m_hooks.rebuildTree();
}

// Pasted routines, data types and instructions end here. Removed types do not: removeType sets the
// flag itself and takes out just their nodes.
void OrganizerCommands::changed()
{
    m_sim.FileChgd = true;
    rebuild();
}

// Shared by cut and delete of data types and instructions; instruction selects the table and the
// nodes. A type still in use is refused before anything is copied, so a refused cut leaves the
// clipboard as it was.
void OrganizerCommands::removeType(const QString &name, bool instruction, bool cut)
{
    if (refuseTypeInUse(name, instruction))
        return;
    // The copy must come before the delete, while the type's rows are still in the table.
    if (cut)
        instruction ? m_tables.CopyAOI(name) : m_tables.CopyUDT(name);
    instruction ? m_tables.DeleteAOI(name) : m_tables.DelFromUDTData(name);
    // The type's node goes (an instruction's two entries, under
    // "Add-On-Defined" and under "Add-On Instructions" with its routines and
    // tags); the rest of the tree stays as the student left it, tasks and
    // programs open or folded. Changed, so closing asks to save.
    m_sim.FileChgd = true;
    instruction ? m_hooks.removeInstructionNodes(name) : m_hooks.removeDataTypeNode(name);
}

// Item 0 opens the routine already picked. This differs from running OpenRoutine, which first
// picks the routine of the clicked node. The other items go through the command table.
void OrganizerCommands::mnuERout_Click(int index)
{
    if (index == 0)
        openCurrentRoutine();
    else
        run(commandOf(QStringLiteral("mnuERout"), index));
}

// Opens the organizer's current routine. The hook gets no argument, so the caller must have picked
// the routine beforehand.
void OrganizerCommands::openCurrentRoutine()
{
    OrganizerState &org = m_sim.COTree;
    // A second Open while a routine is being opened is dropped.
    if (org.OpeningRoutine || !m_hooks.available(C::OpenRoutine))
        return;
    org.OpeningRoutine = true;
    m_hooks.openRoutine();
    org.OpeningRoutine = false;
}

// Picks the clicked node's routine and opens it. The guard stands before the pick because picking
// already changes the current program and routine. A node without a routine opens nothing.
void OrganizerCommands::openRoutineNode()
{
    // A second Open while a routine is being opened changes nothing.
    if (m_sim.COTree.OpeningRoutine)
        return;
    if (pickRoutine())
        openCurrentRoutine();
}

// Deletes the clicked program routine, copying it first for a cut. An instruction's routine is
// left alone, as the kind is tested before the lookup.
void OrganizerCommands::deleteRoutineNode(bool cut)
{
    const NodeTarget &node = m_nodeClicked;
    const auto where = node.kind == OrgKind::Routine ? routineOf(m_sim, node) : std::nullopt;
    if (!where)
        return;
    if (cut)
        m_tables.CopyProgAttrs(where->program, where->routine);
    // No result is taken from the delete. Whether the routine went is found out by looking the
    // node up again.
    DelRoutine(m_sim, where->prog, where->rout);
    // A routine that went must take its node with it: a node left behind
    // names a routine the project no longer has. A main routine kept on the
    // question (or a refused delete) leaves the tree as it is.
    if (!routineOf(m_sim, node))
        rebuild();
}

// Makes the clicked node's routine current. False means that the node stands for no routine the
// project holds, and then nothing has changed.
bool OrganizerCommands::pickRoutine()
{
    const auto where = routineOf(m_sim, m_nodeClicked);
    if (!where)
        return false;
    varnholt::pickRoutine(m_sim, *where);
    return true;
}

// Sets the scope that the tag views show, in ProgTagsVisible. takeTagScopeOf sets the scope for a
// new tag, in TagPTV, so the two can differ; the text shown beside them is shared.
void OrganizerCommands::setTagScope()
{
    const NodeTarget &node = m_nodeClicked;
    if (node.kind == OrgKind::ProgramTags) {
        m_sim.ProgTagsVisible = node.owner;
        m_sim.COTree.TagScopeText = node.owner;
    } else if (isTagFolder(node)) {
        m_sim.ProgTagsVisible = kControllerScope;
        m_sim.COTree.TagScopeText = m_sim.ProjectName;
    } else {
        // A data type's Monitor Tags shows the scope the views have now; the
        // box names it, also when a routine opened since changed the scope
        // without it (the box stood empty after an open).
        m_sim.COTree.TagScopeText =
            m_sim.ProgTagsVisible == kControllerScope ? m_sim.ProjectName : m_sim.ProgTagsVisible;
    }
}

// Returns true when the type may not go, after telling the student who uses it. Tags are checked
// first, then rungs (for instructions), then other definitions, and the first user found is named:
// "Mix is used by a rung of Main of MainProgram and cannot be removed."
bool OrganizerCommands::refuseTypeInUse(const QString &type, bool instruction)
{
    QString user = FirstTagOfType(m_sim, type);
    if (!user.isEmpty()) {
        user = QStringLiteral("the tag ") + user;
    } else if (instruction) {
        user = FirstCallOf(m_sim, type);
        if (!user.isEmpty())
            user = QStringLiteral("a rung of ") + user;
    }
    // A type left behind by its members' type would make a project the open
    // refuses ("Data type could not be found"), as a tag of it would.
    if (user.isEmpty())
        user = FirstDefinitionUsing(m_sim, type);
    if (user.isEmpty())
        return false;
    platform::MsgBox(type + QStringLiteral(" is used by ") + user + QStringLiteral(" and cannot be removed."),
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return true;
}

// Fills in what a window needs to know about the clicked node. The name is the node's text unless
// the kind sets another, as for a tag folder of an instruction, whose owner is the thing meant.
OrgRequest OrganizerCommands::request(const ItemCommand &item) const
{
    const NodeTarget &node = m_nodeClicked;
    OrgRequest r;
    r.cmd = item.cmd;
    r.form = item.form;
    r.name = node.text;
    switch (node.kind) {
    case OrgKind::Routine: r.program = node.owner; r.crossRefType = 2; break;
    // row counts differently by kind: here it is a program number from 1 with 0 for none, for a
    // task below a table row from 0 with -1 for none.
    case OrgKind::Program: r.crossRefType = 3; r.row = programNumber(m_sim, node.text); break;
    case OrgKind::Task: r.crossRefType = 6; r.row = taskRow(m_sim, node.text); break;
    // A data type goes by its key, as in run's cut, copy and delete, not by the text on the node.
    case OrgKind::DataType: r.name = node.key; r.crossRefType = 1; break;
    case OrgKind::AOIType: r.crossRefType = 1; break;
    case OrgKind::AOI: r.crossRefType = 5; break;
    case OrgKind::AOITags: r.name = node.owner; break;
    case OrgKind::ProgramTags: r.program = node.owner; break;
    case OrgKind::AOIRoutine: r.program = node.owner; r.crossRefType = 2; break;
    default: break;
    }
    // The module of the node the command is for: Edit > Properties names the
    // node selected, which need not be the module right-clicked last.
    if (item.cmd == C::ModuleProps)
        r.slot = node.kind == OrgKind::Skeleton && node.slot >= 0 ? node.slot : m_sim.COTree.IOIndex;
    return r;
}

// Carries out a command on the clicked node. Keys get here without a menu having been shown, and
// may name a command from another kind of node's menu, so availability is tested again and many
// cases check the node's kind before they act. focusOK matters for the task's properties alone.
void OrganizerCommands::run(const ItemCommand &item, bool focusOK)
{
    if (!available(item.cmd))
        return;
    const NodeTarget &node = m_nodeClicked;
    switch (item.cmd) {
    case C::None: return;
    case C::OpenRoutine: openRoutineNode(); return;
    case C::DeleteRoutine: deleteRoutineNode(false); return;
    case C::CutRoutine: deleteRoutineNode(true); return;
    case C::CopyRoutine:
        if (node.kind == OrgKind::Routine)
            m_tables.CopyProgAttrs(node.owner, node.text);
        return;
    case C::PasteRoutine:
        if (node.kind != OrgKind::Program)
            return;
        // An empty clipboard changes nothing: the project stays unchanged.
        if (!m_tables.PasteProgAttrs(node.text)) {
            (void)platform::MsgBox(kNothingToPasteRoutine, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            return;
        }
        changed();
        return;
    case C::NewTag:
        // Its key (Ctrl+W) runs it on the node clicked without the
        // right-click that takes the node's scope: the node's own scope
        // is taken here, never one a right-click on another node left.
        (void)takeTagScopeOf(m_sim, node);
        m_hooks.newTag({m_sim.COTree.TagPTV, m_sim.COTree.TagScopeText});
        return;
    case C::MonitorTags:
    case C::EditTags:
        // An instruction's parameters and local tags are no scope of the
        // tag views: its own views show them (the tag views came up empty),
        // from its "Parameters and Local Tags" node and from its own node.
        if (node.kind == OrgKind::AOITags || node.kind == OrgKind::AOI) {
            // The command is swapped for the instruction's own view, so its availability is asked
            // anew. Rows of the instruction table start at 1, and 0 means that the instruction was
            // not found.
            OrgRequest r;
            r.cmd = item.cmd == C::MonitorTags ? C::AOIMonitor : C::AOIEditTags;
            r.name = node.kind == OrgKind::AOI ? node.text : node.owner;
            r.row = AOIRow4Name(m_sim, r.name);
            if (r.row > 0 && m_hooks.available(r.cmd))
                m_hooks.show(r);
            return;
        }
        // Must come before the hooks below: they take no argument, so the scope has to be in place
        // when they run.
        setTagScope();
        item.cmd == C::MonitorTags ? m_hooks.monitorClick() : m_hooks.editTagsClick();
        return;
    case C::TaskProps: {
        OrgRequest r = request(item);
        r.focusOK = focusOK;
        // A task of no known type has no dialog.
        if (r.row < 0)
            return;
        // Compared in capitals, so "Periodic" and "PERIODIC" are the same type.
        const QString type = m_sim.TaskData[std::size_t(r.row)][taskfield::Type].toUpper();
        if (type == u"CONTINUOUS" || type == u"PERIODIC" || type == u"EVENT")
            m_hooks.show(r);
        return;
    }
    case C::ProgramProps:
    case C::RoutineProps: {
        const OrgRequest r = request(item);
        if (node.kind == (item.cmd == C::ProgramProps ? OrgKind::Program : OrgKind::Routine))
            m_hooks.show(r);
        return;
    }
    case C::AOIRoutineProps:
        // Only the dialog: the routine on view stays the one the ladder's
        // edits act on, whichever routine's properties are looked at.
        if (node.kind == OrgKind::AOIRoutine)
            m_hooks.show(request(item));
        return;
    case C::OpenAOIRoutine:
        if (node.kind == OrgKind::AOIRoutine)
            openRoutineNode();
        return;
    case C::NewDataType: {
        OrgRequest r = request(item);
        // The count goes up before it is used, so from 0 the first suggestion is "New UDT1". It
        // rises with each request, whether or not a data type comes of it.
        r.caption = QStringLiteral("New UDT") + QString::number(++m_sim.COTree.UDTCount);
        m_hooks.show(r);
        return;
    }
    case C::ImportDataType:
        // A data type the running logic uses is not replaced under it; the
        // import is refused as the File menu's is, and the student told why.
        if (m_sim.ScanningIsOn)
            (void)platform::MsgBox(kGoOfflineToImportDataType, platform::MsgButtons::OK,
                                   platform::MsgIcon::Exclamation);
        else
            m_hooks.show(request(item));
        return;
    case C::PasteDataType:
        if (!m_tables.PasteUDT()) {
            (void)platform::MsgBox(kNothingToPasteDataType, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            return;
        }
        changed();
        return;
    case C::CopyDataType:
        if (node.kind == OrgKind::DataType)
            m_tables.CopyUDT(node.key);
        return;
    case C::CutDataType:
    case C::DeleteDataType:
        if (node.kind == OrgKind::DataType)
            removeType(node.key, false, item.cmd == C::CutDataType);
        return;
    case C::CopyAOI:
        if (node.kind == OrgKind::AOI)
            m_tables.CopyAOI(node.text);
        return;
    case C::CutAOI:
    case C::DeleteAOI:
        if (node.kind == OrgKind::AOI)
            removeType(node.text, true, item.cmd == C::CutAOI);
        return;
    case C::PasteAOI: {
        // The name of the copied instruction also tells whether there is one: an empty name means
        // nothing to paste.
        const QString clip = m_tables.AOIClipName();
        if (clip.isEmpty()) {
            (void)platform::MsgBox(kNothingToPasteAOI, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            return;
        }
        // The pasted instruction may still exist under its old name, so FreeName is handed a test
        // for the names already taken and supplies the one to use.
        m_tables.PasteAOI(FreeName(clip, [&](const QString &n) { return AOIExists(m_sim.Types, n); }));
        changed();
        return;
    }
    case C::NewAOI:
    case C::ImportAOI:
        // Instructions are neither made nor imported while the scan runs;
        // the student is told so at once.
        if (m_sim.ScanningIsOn)
            (void)platform::MsgBox(item.cmd == C::NewAOI ? kGoOfflineToCreateAOI : kGoOfflineToImportAOI,
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        else
            m_hooks.show(request(item));
        return;
    case C::CopyTrend:
        if (node.kind == OrgKind::Trend)
            CopyTrend(m_sim, node.text);
        return;
    case C::CutTrend:
        if (node.kind != OrgKind::Trend)
            return;
        // Copied before it is deleted, as the copy is made by name from the project. Unlike Delete
        // below, a cut does not ask first, since the trend can be pasted back.
        CopyTrend(m_sim, node.text);
        DelTrend(m_sim, node.text);
        m_hooks.trendDeleted(node.text);
        rebuild();
        return;
    case C::DeleteTrend:
        if (node.kind != OrgKind::Trend)
            return;
        // Any answer but Yes leaves the trend in place.
        if (platform::MsgBox(QStringLiteral("Delete the trend '") + node.text + QStringLiteral("'?"),
                             platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation)
            != platform::MsgAnswer::Yes)
            return;
        DelTrend(m_sim, node.text);
        m_hooks.trendDeleted(node.text);
        rebuild();
        return;
    case C::PasteTrend:
        // An empty result means that there was no trend to paste, and the tree is then left alone.
        if (PasteTrend(m_sim).isEmpty()) {
            (void)platform::MsgBox(kNothingToPasteTrend, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            return;
        }
        rebuild();
        return;
    case C::ModuleProps: {
        // request takes the clicked module's slot, or else the one right-clicked last. With a
        // negative slot there is no module to show.
        const OrgRequest r = request(item);
        if (r.slot >= 0)
            m_hooks.show(r);
        return;
    }
    // Commands without a rule of their own, the Placeholder windows among them, become a window
    // request as they stand.
    default:
        m_hooks.show(request(item));
        return;
    }
}

} // namespace varnholt
