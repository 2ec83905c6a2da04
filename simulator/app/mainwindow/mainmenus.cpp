/*
 * Builds the menu tables as constant data and turns a clicked item's index into a call on the
 * window or a message to the student. Tables and dispatchers are tied by position: an item's place
 * in its table, separators included, is the number the menuitem constants and the switches use.
 * The free functions decide from plain values or an organizer node, while the MainMenuCommands
 * methods read the simulator's state, consult those functions and pass the outcome to the host.
 * Refusals come before actions: Communications, Help and Tools look up a reason text first, and
 * the File submenus first test for an open project. I/O Worlds clicks have no effect until
 * setWorlds has supplied the worlds menu.
 */
#include "simulator/app/mainwindow/mainmenus.h"
#include "platform/dialogs/helptopics.h"

#include "simulator/app/organizer/nodecommands.h"
#include "simulator/app/organizer/printcommands.h"

#include "platform/dialogs/dialogs.h"
#include "shared/worlddata.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/state/simulator.h"

#include <QFileInfo>

namespace varnholt {

namespace {

using Items = std::vector<MenuItemSpec>;

// The base of the other item helpers. The initializer is positional, so it must follow the field
// order of MenuItemSpec: caption, shortcut, hint, enabledAtStart, submenu, command. The empty
// command makes menuItemId derive the id from the caption.
MenuItemSpec item(const char *caption, bool enabled = true)
{
    return MenuItemSpec{QString::fromUtf8(caption), QString(), QString(), enabled, {}, QString()};
}

// A separator is an ordinary entry and takes up an index. Adding or removing one shifts every
// later item, so the menuitem constants must move with it: in the Logic menu, Monitor Tags is 2
// because a separator sits at 1.
MenuItemSpec sep()
{
    return item("-");
}

// A non-empty submenu also marks the item as a parent: notCarriedOutReason(menu, index) gives no
// reason for it and leaves its children to the overload that takes a child index.
MenuItemSpec sub(const char *caption, Items items)
{
    MenuItemSpec spec = item(caption);
    spec.submenu = std::move(items);
    return spec;
}

// Used where a key is displayed beside the caption without being bound, unlike shortcut() below.
MenuItemSpec hinted(const char *caption, const char *hint)
{
    MenuItemSpec spec = item(caption);
    spec.hint = QString::fromLatin1(hint);
    return spec;
}

// Takes a finished item and returns it with the key added, so it can wrap item() with its enabled
// flag, as New Component's Tag does.
MenuItemSpec shortcut(MenuItemSpec spec, const char *keys)
{
    spec.shortcut = QString::fromLatin1(keys);
    return spec;
}

// The name is more than a label: it becomes the prefix of derived item ids, and the
// notCarriedOutReason functions compare it literally. Renaming a menu here means changing those
// comparisons too.
MenuSpec menu(const char *name, const char *caption, Items items)
{
    return MenuSpec{QString::fromLatin1(name), QString::fromLatin1(caption), std::move(items)};
}

} // namespace

// An explicit command wins over the derived id. Otherwise the id depends on the caption's wording,
// so rewording a caption changes the id under which a command has to be registered.
QString menuItemId(const MenuSpec &menu, const MenuItemSpec &item)
{
    if (!item.command.isEmpty())
        return item.command;
    QString caption = item.caption;
    caption.remove(u'&');
    // The dots go after the ampersand is removed, and only from the end: "Documentation
    // &Languages..." in mnu_Tools becomes "mnu_Tools:Documentation Languages".
    if (caption.endsWith(QStringLiteral("...")))
        caption.chop(3);
    return menu.name + u':' + caption;
}

const MenuSpec &logicMenu()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. The other menu functions work the same way.
    static const MenuSpec spec = menu(
        "mnu_Logic", "&Logic",
        {item("&Open"), sep(), item("&Monitor Tags"), item("&Edit Tags"), item("&Produced Tags..."),
         item("Map P&LC/KSC Messages..."), sep(),
         sub("&Verify", {item("&Routine"), item("&Controller"), item("&Program"), item("&Instruction"), item("&Tags")}),
         sep(),
         sub("I/O &Forcing",
             {item("&Enable All I/O Forces"), item("&Disable All I/O Forces"), item("&Remove All I/O Forces")}),
         // No SFC force can exist: its items say so on the status line.
         sub("SFC Forcing", {item("&Enable All SFC Forces"), item("&Disable All SFC Forces"),
                             item("&Remove All SFC Forces")}),
         sep(),
         sub("O&nline Edits",
             {hinted("&Start Pending Routine Edits", "Ctrl+Shift+S"), item("Accept Pe&nding Routine Edits"),
              item("Cancel Pend&ing Routine Edits"), sep(), item("Accept Pending P&rogram Edits"),
              item("Cancel Pending Program E&dits"), sep(), item("&Test Accepted Program Edits"),
              item("&Untest Accepted Program Edits"), sep(), item("&Assemble Accepted Program Edits"),
              item("&Cancel Accepted Program Edits"), sep(), hinted("&Finalize All Edits in Program", "Ctrl+Shift+F")})});
    return spec;
}

// Program, Run and Test Mode must stay next to each other in this order, because
// notCarriedOutReason treats indexes 7 to 9 as one range.
const MenuSpec &commMenu()
{
    static const MenuSpec spec = menu(
        "mnu_Comm", "&Communications",
        {item("&Who Active"), item("&Select Recent Path..."), sep(), item("&Go Online"), item("&Upload..."),
         item("&Download"), sep(), item("&Program Mode"), item("&Run Mode"), item("&Test Mode"), sep(),
         item("&Lock Controller"), sep(), item("Clear &Faults"), item("&Go To Faults")});
    return spec;
}

const MenuSpec &helpMenu()
{
    // The first five entries line up with the cases of helpAction. An entry placed among them
    // would make the later ones open the wrong help page or document.
    static const MenuSpec spec = menu(
        "mnu_Help", "&Help",
        {item("&Contents"), item("&Instruction Help"), item("Release &Notes"), item("REZuzer 5000 Instruction Set"),
         item("Varnholt User Guide"), sep(), item("&Online Books"), item("&Vendor Sample Projects"), sep(),
         item("&Quick Start"), item("&Learning Center"), item("&Resource Center"), sep(), item("&About REZuzer5000")});
    return spec;
}

const MenuSpec &ioWorldsMenu()
{
    // The lambda lets the table be filled in a loop and still be a constant static. One item is
    // added per world in menu index order, with no separators, so the clicked index can go to the
    // worlds menu unchanged.
    static const MenuSpec spec = [] {
        MenuSpec m = menu("mnu_IO", "&I/O Worlds", {});
        // The result of worldOfMenuItem is dereferenced directly, so each index below kWorldCount
        // must have a world.
        for (int index = 0; index < kWorldCount; ++index)
            m.items.push_back(item(worldOfMenuItem(index)->caption));
        return m;
    }();
    return spec;
}

const MenuSpec &toolsMenu()
{
    // Import and Export list the same two children in the same order, which lets menu_ToolsImp and
    // menu_ToolsExp share the constants ToolsTagsAndComments (0) and ToolsComponent (1).
    static const MenuSpec spec = menu(
        "mnu_Tools", "&Tools",
        {item("&Options"), sub("&Security", {item("&Log On..."), item("Lo&g Off..."), item("&Refresh Privileges")}),
         item("Documentation &Languages..."), sep(), item("&Translate Legacy Project"), sep(),
         sub("&Import", {item("Tags and &Logic Comments..."), item("&Component...")}),
         sub("&Export", {item("Tags and &Logic Comments..."), item("&Component...")}), sep(),
         item("&Motion Direct Commands..."), item("Monitor Equipment &Phases"), sep(), item("Co&ntrolFLASH")});
    return spec;
}

// The File submenus below: enabled at start as the window shows them with no
// project; the window enables them with a project as enabledWithProject says.
const MenuSpec &newComponentMenu()
{
    // Index 3, Equipment Phase State Routine, has no menuitem constant and no case in
    // menu_FileNewAO, so a click on it ends in the default branch.
    static const MenuSpec spec = menu(
        "menu_FileNewAO", "Ne&w Component",
        {item("&Add-On Instruction...", false), item("&Data Type...", false), item("&Equipment Phase...", false),
         item("E&quipment Phase State Routine...", false), item("&Module...", false), item("&Program...", false),
         item("&Routine...", false), item("&String Type...", false), shortcut(item("&Tag...", false), "Ctrl+W"),
         item("Tas&k...", false), item("Tre&nd...", false)});
    return spec;
}

const MenuSpec &printMenu()
{
    // Entries 2 to 9 are the graph items and must keep the order of worldDataButtons(), since
    // graphItem finds the button by position alone. The enabled flags here are the state without a
    // project.
    static const MenuSpec spec = menu(
        "menuFilePrR", "&Print",
        {item("&Routine...", false), item("&Tags...", false), item("&AirComp Graphs", false),
         item("AirCom&p2 Graphs"), item("&Batch Graphs", false), item("Batc&h2 Graphs"),
         item("compressorpair &Graphs", false), item("&Silo Graphs", false), item("&Valve Graphs"),
         item("&Wind Turbine Graphs"), item("Add-On Instruction...", false), item("&Data Type...", false),
         item("&Cross Reference...", false), item("Co&ntroller Organizer...", false),
         shortcut(item("C&ontroller Properties...", false), "Ctrl+P"), item("&Entire Project...", false)});
    return spec;
}

const MenuSpec &importComponentMenu()
{
    // Only entries 0, 1 and 6 are acted on by menu_FileImp, and they are the ones enabled from the
    // start.
    static const MenuSpec spec = menu(
        "menu_FileImp", "&Import Component",
        {item("&Add-On Instruction..."), item("&Data Type..."), item("&Equipment Phase...", false),
         item("&Program...", false), item("&Routine...", false), item("&String Type...", false), item("Tre&nd...")});
    return spec;
}

// Kind None, returned for separators, later items and out-of-range indexes, has a second use:
// notCarriedOutReason reads it as "not part of this suite". A new case here therefore also
// silences the refusal for that item.
HelpAction helpAction(int index)
{
    using K = HelpAction::Kind;
    switch (index) {
    case 0: return {K::Help, QString(platform::help::kRU5000), platform::help::kQuickStart.page};
    case 1: return {K::Help, QString(platform::help::kInstructions), platform::help::kInstructionContents.page};
    case 2: return {K::Help, QString(platform::help::kReleaseNotes), platform::help::kReleaseNotesPage.page};
    case 3: return {K::Document, QStringLiteral("REZuzer5000.pdf"), QString()};
    case 4: return {K::Document, QStringLiteral("VarnholtUserGuide.pdf"), QString()};
    default: return {};
    }
}

namespace {

const QString kTagsAndCommentsNotHere = QStringLiteral(
    "Tags and logic comments are not imported or exported apart: File > Import Component and the organizer's "
    "Export items carry instructions, data types and trends.");
// Tools > Import > Component imports into the folder last clicked in the
// organizer, and Export > Component exports the component selected there.
const QString kImportComponentNeedsAFolder = QStringLiteral(
    "Import Component imports into the folder clicked in the Controller Organizer: click Add-On Instructions, "
    "User-Defined or Trends there first.");
const QString kExportComponentNeedsAComponent = QStringLiteral(
    "Export Component exports what is selected in the Controller Organizer: select an Add-On Instruction, a data "
    "type or a trend there first.");

// Gives the caption as it reads on screen, for messages and for comparisons by name:
// "Co&ntrolFLASH" becomes "ControlFLASH". Unlike menuItemId it also trims surrounding spaces.
QString plainCaption(const QString &caption)
{
    QString text = caption;
    text.remove(u'&');
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.trimmed();
}

} // namespace

// An empty result means there is nothing to refuse, not that the item does something: out-of-range
// indexes, separators and submenu parents give it too. The dispatchers call this first and go on
// only when it is empty.
QString notCarriedOutReason(const MenuSpec &menu, int index)
{
    if (index < 0 || index >= int(menu.items.size()))
        return {};
    const MenuItemSpec &item = menu.items[std::size_t(index)];
    if (item.caption == u"-" || !item.submenu.empty())
        return {};
    const QString name = plainCaption(item.caption);
    if (menu.name == u"mnu_Comm") {
        // The two Communications commands that mnu_Comm carries out. Any other item falls through
        // to a refusal, so a new working command has to be listed here or its branch in mnu_Comm
        // is not reached.
        if (index == menuitem::CommSelectRecentPath || index == menuitem::CommGoOnline)
            return {};
        // The range test relies on the three modes being adjacent: 7, 8 and 9. They get their own
        // text because the student has a substitute, the mode box.
        if (index >= menuitem::CommProgramMode && index <= menuitem::CommTestMode)
            return QStringLiteral("This simulator has no Program, Run or Test Mode: choose Offline or Online in the "
                                  "controller's mode box.");
        return name + QStringLiteral(" needs a real controller on a network; this simulator has none.");
    }
    if (menu.name == u"mnu_Help") {
        if (helpAction(index).kind != HelpAction::Kind::None)
            return {};
        return name + QStringLiteral(" is not part of this suite; Help > Contents opens its help.");
    }
    if (menu.name == u"mnu_Tools" && name == u"ControlFLASH")
        return name + QStringLiteral(" needs a real controller on a network; this simulator has none.");
    return {};
}

// Parents are recognised by their plain caption, so "O&nline Edits" in the table must still reduce
// to "Online Edits" here. Submenus not named below, such as I/O Forcing or Tools > Import, get an
// empty reason.
QString notCarriedOutReason(const MenuSpec &menu, int index, int child)
{
    if (index < 0 || index >= int(menu.items.size()))
        return {};
    const MenuItemSpec &sub = menu.items[std::size_t(index)];
    // This check also covers an item without a submenu: its size is 0, so any child index is
    // rejected before the vector is read.
    if (child < 0 || child >= int(sub.submenu.size()) || sub.submenu[std::size_t(child)].caption == u"-")
        return {};
    const QString name = plainCaption(sub.caption);
    const QString item = plainCaption(sub.submenu[std::size_t(child)].caption);
    if (menu.name == u"mnu_Logic" && name == u"SFC Forcing")
        return name + QStringLiteral(" > ") + item
               + QStringLiteral(": this simulator runs ladder routines only, so there is no SFC force.");
    if (menu.name == u"mnu_Logic" && (name == u"Verify" || name == u"Online Edits"))
        return name + QStringLiteral(" > ") + item
               + QStringLiteral(" needs a real controller on a network; in this simulator, go Offline to edit.");
    if (menu.name == u"mnu_Tools" && name == u"Security")
        return name + QStringLiteral(" > ") + item + QStringLiteral(" is not part of this suite: every student may edit.");
    return {};
}

// Toolbar buttons are identified by key rather than index. Paired buttons share a sentence, and
// the inner test picks the name that opens it.
QString toolbarNotCarriedOutReason(const QString &key)
{
    if (key == u"TogCO")
        return QStringLiteral("Toggle Controller Organizer Window is not part of this suite: the Controller "
                              "Organizer stays at the left of the window.");
    if (key == u"VeriRout" || key == u"VeriCont")
        return (key == u"VeriRout" ? QStringLiteral("Verify Routine") : QStringLiteral("Verify Controller"))
               + QStringLiteral(" needs a real controller on a network; this simulator has none.");
    if (key == u"ZoomIn" || key == u"ZoomOut")
        return (key == u"ZoomIn" ? QStringLiteral("Zoom In") : QStringLiteral("Zoom Out"))
               + QStringLiteral(" is not part of this suite: the ladder is drawn at one size.");
    return {};
}

// Picks the scope by what the student is looking at: the ladder first, then a program's tag view,
// then the controller. The first two use the program's name for both the box text and the target.
NewTagScope newTagScope(bool ladderShown, const QString &latestProg, const QString &progTagsVisible,
                        const QString &projectName)
{
    if (ladderShown)
        return {latestProg, latestProg};
    // The controller scope is excluded here because its box text differs from its target: the box
    // shows the project's name while the tag goes to kControllerScope.
    if (!progTagsVisible.isEmpty() && progTagsVisible != kControllerScope)
        return {progTagsVisible, progTagsVisible};
    return {projectName, kControllerScope};
}

// Returns null for indexes outside the graph range, which menuFilePrR uses to drop the remaining
// items. The pointer refers into the button table, so the caller does not own it.
const modulewindows::WorldDataButton *graphItem(int printIndex)
{
    // Stops the build when the graph range and the button table differ in length. The range 2 to 9
    // gives 9 - 2 + 1 = 8 entries, and the last subscript below is 9 - 2 = 7.
    static_assert(menuitem::PrintLastGraphs - menuitem::PrintFirstGraphs + 1 ==
                  int(std::tuple_size_v<std::decay_t<decltype(modulewindows::worldDataButtons())>>));
    if (printIndex < menuitem::PrintFirstGraphs || printIndex > menuitem::PrintLastGraphs)
        return nullptr;
    return &modulewindows::worldDataButtons()[std::size_t(printIndex - menuitem::PrintFirstGraphs)];
}

// The tag view is tested first, so it wins if both flags are true. The values are in the order
// routine, tags; nullopt tells the caller to leave both items as they are.
std::optional<PrintItemStates> printItemsOnOpening(bool tagViewShown, bool ladderShown)
{
    if (tagViewShown)
        return PrintItemStates{false, true};
    if (ladderShown)
        return PrintItemStates{true, false};
    return std::nullopt;
}

// Matches kind and key together, so a node of another kind with the same key does not count as an
// import folder. A null node gives None.
Component importComponentFor(const OrgNode *clicked)
{
    if (!clicked)
        return Component::None;
    if (clicked->kind == OrgKind::Skeleton && clicked->key == u"Add-On Instructions")
        return Component::AddOnInstruction;
    if (clicked->kind == OrgKind::Skeleton && clicked->key == u"Trends")
        return Component::Trend;
    if (clicked->kind == OrgKind::Category && clicked->key == u"Add-On-Defined")
        return Component::AddOnInstruction;
    if (clicked->kind == OrgKind::Category && clicked->key == u"User-Defined")
        return Component::DataType;
    return Component::None;
}

// Works on kind alone, since a component can have any name. An instruction is accepted through
// either of its two node kinds, and folders or a null node give None.
Component exportComponentFor(const OrgNode *selected)
{
    if (!selected)
        return Component::None;
    switch (selected->kind) {
    case OrgKind::AOI:
    case OrgKind::AOIType: return Component::AddOnInstruction;
    case OrgKind::DataType: return Component::DataType;
    case OrgKind::Trend: return Component::Trend;
    default: return Component::None;
    }
}

std::optional<RoutineToPrint> routineToPrint(const OrgNode *node)
{
    if (!node || (node->kind != OrgKind::Routine && node->kind != OrgKind::AOIRoutine))
        return std::nullopt;
    return RoutineToPrint{node->owner, node->text};
}

// Starts from the project listing and narrows it only when tagListingFor picks an instruction.
// With no node, or a node of another sort, the project's tags are printed, so Print > Tags always
// has a request to send.
OrgRequest printTagsRequest(const OrgNode *node)
{
    OrgRequest r;
    r.cmd = OrgCommand::PrintProjTags;
    if (node) {
        const printing::TagListingChoice choice =
            printing::tagListingFor({node->kind, node->key, node->text, node->owner, -1});
        if (choice.kind == printing::TagListingChoice::Kind::Instruction) {
            r.cmd = OrgCommand::PrintAOITags;
            r.name = choice.instruction;
        }
    }
    return r;
}

// True for indexes 10 to 15 except 14: the organizer listing at 13 gives true, while the last
// graph item at 9 gives false.
bool printItemNeverEnabled(int printIndex)
{
    // Controller Properties shows Ctrl+P: it prints, as the organizer's item does.
    return printIndex >= menuitem::PrintAOI && printIndex <= menuitem::PrintProject
           && printIndex != menuitem::PrintControllerProperties;
}

// Does not check whether the item is really greyed; the caller must ask only when it is. A
// separator is not filtered out either.
QString greyedKeyReason(const MenuSpec &menu, int index)
{
    if (index < 0 || index >= int(menu.items.size()))
        return QString();
    // The two-argument arg() fills both places in one pass, so a percent sign in a caption is not
    // taken for a placeholder.
    return QStringLiteral("File > %1 > %2 needs an open project: open or create a project first.")
        .arg(plainCaption(menu.caption), plainCaption(menu.items[std::size_t(index)].caption));
}

bool MainMenuCommands::modesShown() const
{
    // The controller mode box holds its three modes exactly while a project
    // is loaded.
    return m_sim.ProjectLoaded;
}

// Looks at the project's file path, whereas modesShown looks at the loaded flag. They are separate
// pieces of state, so a command should keep to the test its menu uses.
bool MainMenuCommands::projectOpen() const
{
    return !m_sim.ProjFilePath.isEmpty();
}

// Reports the refusal itself, so a caller that gets false should just return and not add a message
// of its own.
bool MainMenuCommands::projectOpenOrTold(const QString &item)
{
    if (projectOpen())
        return true;
    m_host.tellNotCarriedOut(item + QStringLiteral(" needs a project: open one with File > Open or make one with File > New."));
    return false;
}

// Without a loaded project a click is dropped silently. The submenu parents and separators reach
// the default branch.
void MainMenuCommands::mnu_Logic(int index)
{
    if (!modesShown())
        return;
    switch (index) {
    case menuitem::LogicOpen: m_host.openSelectedNode(); break;
    case menuitem::LogicMonitorTags: m_host.showMonitorTags(); break;
    case menuitem::LogicEditTags: m_host.showEditTags(); break;
    case menuitem::LogicProducedTags: m_host.showForm(QStringLiteral("frmProdTags")); break;
    case menuitem::LogicMapMessages: m_host.showForm(QStringLiteral("frmMapMess")); break;
    default: break;
    }
}

// The reason is looked up before the project test, so the refusals appear with or without a
// project. Go Online without a loaded project does nothing and gives no message.
void MainMenuCommands::mnu_Comm(int index)
{
    if (const QString reason = notCarriedOutReason(commMenu(), index); !reason.isEmpty())
        m_host.tellNotCarriedOut(reason);
    else if (index == menuitem::CommSelectRecentPath)
        m_host.showForm(QStringLiteral("frmSelRe"));
    else if (index == menuitem::CommGoOnline && modesShown())
        m_host.goOnline();
}

void MainMenuCommands::mnu_Help(int index)
{
    if (const QString reason = notCarriedOutReason(helpMenu(), index); !reason.isEmpty()) {
        m_host.tellNotCarriedOut(reason);
        return;
    }
    const HelpAction action = helpAction(index);
    if (action.kind == HelpAction::Kind::Help)
        platform::dialogs().showHelp(action.file, action.topic, 0);
    else if (action.kind == HelpAction::Kind::Document)
        platform::dialogs().openDocument(action.file, nullptr);
}

// The worlds menu is not owned and is null until setWorlds is called; until then clicks are
// ignored.
void MainMenuCommands::mnu_IO(int index)
{
    // The world starter reports a world that cannot start (by name) and
    // leaves it unticked with no world selected.
    if (m_worlds)
        m_worlds->mnuIOClick(index);
}

void MainMenuCommands::mnu_IOMap()
{
    m_host.toggleIOMap();
}

// The project test comes first, so a student without a project hears about that and not about the
// running scan. Instructions and data types are the only two kinds refused while scanning.
void MainMenuCommands::menu_FileNewAO(int index)
{
    if (!projectOpenOrTold(QStringLiteral("File > New Component")))
        return;
    switch (index) {
    case menuitem::NewAOI:
        // Instructions are not made while the scan runs; the student is told so.
        if (m_sim.ScanningIsOn)
            (void)platform::MsgBox(kGoOfflineToCreateAOI, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        else
            m_host.showNewAOI();
        break;
    case menuitem::NewEquipmentPhase: m_host.showForm(QStringLiteral("frmNewE")); break;
    case menuitem::NewModule: m_host.showNewModule(); break;
    case menuitem::NewProgram: m_host.showNewProgram(); break;
    case menuitem::NewRoutine: m_host.showNewRoutine(); break;
    case menuitem::NewStringType: m_host.showForm(QStringLiteral("frmNewSTR")); break;
    case menuitem::NewTag:
        // The scope is worked out at the moment of the click, from the view then showing, and
        // handed to the dialog as its proposal.
        m_host.showNewTag(newTagScope(m_host.ladderShown(), m_host.latestProgram(), m_sim.ProgTagsVisible,
                                      m_sim.ProjectName));
        break;
    case menuitem::NewTask: m_host.showNewTask(); break;
    case menuitem::NewTrend: m_host.showNewTrend(); break;
    case menuitem::NewDataType:
        // Nor data types from this menu.
        if (m_sim.ScanningIsOn)
            (void)platform::MsgBox(kGoOfflineToCreateDataType, platform::MsgButtons::OK,
                                   platform::MsgIcon::Exclamation);
        else
            m_host.showNewDataType();
        break;
    default: break;
    }
}

// Routine, Tags and Controller Properties are handled and return before the graph lookup. What is
// left is either a graph item or an index for which graphItem gives null.
void MainMenuCommands::menuFilePrR(int index)
{
    if (!projectOpenOrTold(QStringLiteral("File > Print")))
        return;
    if (index == menuitem::PrintRoutine) {
        // The last clicked node takes precedence over the selected one, which serves only when
        // nothing was clicked. Tags below chooses its node the same way.
        const OrgNode *node = m_host.clickedNode() ? m_host.clickedNode() : m_host.selectedNode();
        // A node that is not a routine prints nothing and shows no message.
        if (const auto routine = routineToPrint(node))
            m_host.printRoutine(*routine);
        return;
    }
    if (index == menuitem::PrintTags) {
        m_host.print(printTagsRequest(m_host.clickedNode() ? m_host.clickedNode() : m_host.selectedNode()));
        return;
    }
    if (index == menuitem::PrintControllerProperties) {
        OrgRequest request;
        request.cmd = OrgCommand::PrintContrProps;
        m_host.print(request);
        return;
    }
    const modulewindows::WorldDataButton *graphs = graphItem(index);
    if (!graphs)
        return; // the items printed from the organizer's own menus only

    // Graphs need data logged for this project, so the file is looked up from the project's path
    // and the button's digits. If no path results or no regular file is there, the button's own
    // message is shown and nothing is printed.
    const QString file = shared::worldDataFile(m_sim.ProjFilePath, graphs->digits);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        platform::MsgBox(graphs->message);
        return;
    }
    m_host.printGraphs(graphs->window);
}

void MainMenuCommands::menu_FileImp(int index)
{
    if (!projectOpenOrTold(QStringLiteral("File > Import Component")))
        return;
    // Refused before the switch so that no import begins while the scan runs. Trends are left out
    // of the test and can be imported during a scan.
    if ((index == menuitem::ImportAOI || index == menuitem::ImportDataType) && m_sim.ScanningIsOn) {
        (void)platform::MsgBox(index == menuitem::ImportAOI ? kGoOfflineToImportAOI : kGoOfflineToImportDataType,
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    switch (index) {
    case menuitem::ImportAOI: m_host.importComponent(Component::AddOnInstruction); break;
    case menuitem::ImportDataType: m_host.importComponent(Component::DataType); break;
    case menuitem::ImportTrend: m_host.importComponent(Component::Trend); break;
    default: break;
    }
}

// ControlFLASH is the one item with a refusal here. Security, Import and Export are submenu
// parents, so they pass the reason check and end in the default branch.
void MainMenuCommands::mnu_Tools(int index)
{
    if (const QString reason = notCarriedOutReason(toolsMenu(), index); !reason.isEmpty()) {
        m_host.tellNotCarriedOut(reason);
        return;
    }
    switch (index) {
    case menuitem::ToolsOptions: m_host.showForm(QStringLiteral("frmOpt")); break;
    case menuitem::ToolsLanguages: m_host.showForm(QStringLiteral("frmLang")); break;
    case menuitem::ToolsTranslate: m_host.showForm(QStringLiteral("frmTransl")); break;
    case menuitem::ToolsMotion: m_host.showMotionCommands(); break;
    case menuitem::ToolsEquipmentPhases: m_host.showForm(QStringLiteral("frmEquipPh")); break;
    default: break;
    }
}

void MainMenuCommands::menu_ToolsImp(int index)
{
    if (index == menuitem::ToolsTagsAndComments)
        m_host.tellNotCarriedOut(kTagsAndCommentsNotHere);
    // Also ends the tags and comments case, whose message has been given just above.
    if (index != menuitem::ToolsComponent)
        return;
    // The kind follows from the clicked folder, so there is no dialog to choose it. Export below
    // goes by the selected node instead.
    const Component kind = importComponentFor(m_host.clickedNode());
    // The same refusals as File > Import Component while the scan runs.
    if ((kind == Component::AddOnInstruction || kind == Component::DataType) && m_sim.ScanningIsOn) {
        (void)platform::MsgBox(kind == Component::AddOnInstruction ? kGoOfflineToImportAOI
                                                                   : kGoOfflineToImportDataType,
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    if (kind == Component::None) {
        m_host.tellNotCarriedOut(kImportComponentNeedsAFolder);
        return;
    }
    m_host.importComponent(kind);
}

void MainMenuCommands::menu_ToolsExp(int index)
{
    if (index == menuitem::ToolsTagsAndComments)
        m_host.tellNotCarriedOut(kTagsAndCommentsNotHere);
    if (index != menuitem::ToolsComponent)
        return;
    const OrgNode *node = m_host.selectedNode();
    const Component kind = exportComponentFor(node);
    if (kind == Component::None) {
        m_host.tellNotCarriedOut(kExportComponentNeedsAComponent);
        return;
    }
    // The dereference relies on the test above: exportComponentFor returns None for a null node,
    // so that case has already returned.
    m_host.exportComponent(kind, *node);
}

} // namespace varnholt
