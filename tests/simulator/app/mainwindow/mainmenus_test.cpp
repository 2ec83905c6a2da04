// The main menus' tables and their window-free dispatcher: what each item
// opens, what needs a project or an idle scan, and the decisions made by
// organizer node kind.

#include "simulator/app/mainwindow/mainmenus.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"
#include "tests/support/tempfolder.h"
#include "platform/dialogs/help.h"
#include "simulator/ladder/search/addladderelement.h"
#include "simulator/ladder/search/findall/finddialogmodel.h"
#include "simulator/tags/db/tagprops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace varnholt {
namespace {

// Returns the captions in table order with separators kept as "-", so comparing two lists checks
// the positions as well as the texts. Positions matter because the menu handlers are called with
// an item's index in this same list.
QStringList captions(const std::vector<MenuItemSpec> &items)
{
    QStringList out;
    for (const MenuItemSpec &item : items)
        out << item.caption;
    return out;
}

// Gives the positions, not the captions, of items that start disabled. Separators count too, so a
// number here can be used directly as an index into spec.items. An empty table gives an empty
// list.
QList<int> disabledAtStart(const MenuSpec &spec)
{
    QList<int> out;
    for (int i = 0; i < int(spec.items.size()); ++i)
        if (!spec.items[std::size_t(i)].enabledAtStart)
            out << i;
    return out;
}

TEST(MainMenuTables, CaptionsSeparatorsAndStartStates)
{
    // One row per menu: the table under test, then its internal name, its title with the &
    // mnemonic, the item captions and the positions that start disabled.
    struct Case {
        const MenuSpec &spec;
        const char *name;
        const char *caption;
        QStringList items;
        QList<int> disabled;
    };
    // The last list in each row holds positions. For Print it names 0, 1, 2, 4, 6, 7 and 10 to 15,
    // which leaves 3, 5, 8 and 9 enabled: the AirComp2, Batch2, Valve and Wind Turbine graphs. For
    // Import Component, leaving out 2 to 5 keeps Add-On Instruction, Data Type and Trend enabled.
    // Inserting an item moves every later position, so both lists of a row must change together.
    const Case cases[] = {
        {logicMenu(), "mnu_Logic", "&Logic",
         {"&Open", "-", "&Monitor Tags", "&Edit Tags", "&Produced Tags...", "Map P&LC/KSC Messages...", "-", "&Verify",
          "-", "I/O &Forcing", "SFC Forcing", "-", "O&nline Edits"},
         {}},
        {commMenu(), "mnu_Comm", "&Communications",
         {"&Who Active", "&Select Recent Path...", "-", "&Go Online", "&Upload...", "&Download", "-", "&Program Mode",
          "&Run Mode", "&Test Mode", "-", "&Lock Controller", "-", "Clear &Faults", "&Go To Faults"},
         {}},
        {helpMenu(), "mnu_Help", "&Help",
         {"&Contents", "&Instruction Help", "Release &Notes", "REZuzer 5000 Instruction Set", "Varnholt User Guide", "-",
          "&Online Books", "&Vendor Sample Projects", "-", "&Quick Start", "&Learning Center", "&Resource Center", "-",
          "&About REZuzer5000"},
         {}},
        {ioWorldsMenu(), "mnu_IO", "&I/O Worlds",
         {"I/O &Rack", "&AirComp", "&AirCom&p2", "&Batch Processing", "Batc&h2 Processing", "B&ottle Line",
          "&Conveyor Carwash", "&compressorpair", "E&levator", "&Silo", "S&tationary Carwash", "Tra&ffic", "&Valve",
          "&Warehouse Door", "W&ind Turbine"},
         {}},
        {toolsMenu(), "mnu_Tools", "&Tools",
         {"&Options", "&Security", "Documentation &Languages...", "-", "&Translate Legacy Project", "-", "&Import", "&Export",
          "-", "&Motion Direct Commands...", "Monitor Equipment &Phases", "-", "Co&ntrolFLASH"},
         {}},
        {newComponentMenu(), "menu_FileNewAO", "Ne&w Component",
         {"&Add-On Instruction...", "&Data Type...", "&Equipment Phase...", "E&quipment Phase State Routine...",
          "&Module...", "&Program...", "&Routine...", "&String Type...", "&Tag...", "Tas&k...", "Tre&nd..."},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {printMenu(), "menuFilePrR", "&Print",
         {"&Routine...", "&Tags...", "&AirComp Graphs", "AirCom&p2 Graphs", "&Batch Graphs", "Batc&h2 Graphs",
          "compressorpair &Graphs", "&Silo Graphs", "&Valve Graphs", "&Wind Turbine Graphs", "Add-On Instruction...",
          "&Data Type...", "&Cross Reference...", "Co&ntroller Organizer...", "C&ontroller Properties...",
          "&Entire Project..."},
         {0, 1, 2, 4, 6, 7, 10, 11, 12, 13, 14, 15}},
        {importComponentMenu(), "menu_FileImp", "&Import Component",
         {"&Add-On Instruction...", "&Data Type...", "&Equipment Phase...", "&Program...", "&Routine...",
          "&String Type...", "Tre&nd..."},
         {2, 3, 4, 5}},
    };
    // The checks are EXPECT, not ASSERT, so a mismatch in one menu still lets the others be
    // compared; the trace adds the menu's name to each failure.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.spec.name, QLatin1String(c.name));
        EXPECT_EQ(c.spec.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(captions(c.spec.items), c.items);
        EXPECT_EQ(disabledAtStart(c.spec), c.disabled);
    }
}

TEST(MainMenuTables, SubmenusShortcutsAndHints)
{
    // The submenus are reached by position in the Logic table, separators included: 7 is Verify,
    // 10 is SFC Forcing and 12 is Online Edits. A new item above one of them shifts these numbers.
    const auto &logic = logicMenu().items;
    EXPECT_EQ(captions(logic[7].submenu),
              QStringList({"&Routine", "&Controller", "&Program", "&Instruction", "&Tags"}));
    EXPECT_EQ(captions(logic[10].submenu),
              QStringList({"&Enable All SFC Forces", "&Disable All SFC Forces", "&Remove All SFC Forces"}));
    for (const MenuItemSpec &sfc : logic[10].submenu)
        EXPECT_TRUE(sfc.enabledAtStart) << sfc.caption.toStdString();
    const auto &edits = logic[12].submenu;
    // This has to stop the test on a mismatch, because the lines below read positions 0 and 13,
    // and indexing a vector past its end is undefined.
    ASSERT_EQ(edits.size(), 14u);
    EXPECT_EQ(edits[0].hint, "Ctrl+Shift+S");
    EXPECT_EQ(edits[13].caption, "&Finalize All Edits in Program");
    EXPECT_EQ(edits[13].hint, "Ctrl+Shift+F");
    EXPECT_TRUE(edits[0].shortcut.isEmpty()) << "a hint is shown, not bound";
    EXPECT_EQ(captions(toolsMenu().items[1].submenu),
              QStringList({"&Log On...", "Lo&g Off...", "&Refresh Privileges"}));
    // Import and Export offer the same two entries, and the menuitem values serve directly as
    // positions in the Tools table.
    for (int item : {menuitem::ToolsImport, menuitem::ToolsExport})
        EXPECT_EQ(captions(toolsMenu().items[std::size_t(item)].submenu),
                  QStringList({"Tags and &Logic Comments...", "&Component..."}));
    EXPECT_EQ(newComponentMenu().items[menuitem::NewTag].shortcut, "Ctrl+W");
    // Counting from 0, position 14 of the Print table is Controller Properties, so that is the
    // item that carries Ctrl+P.
    EXPECT_EQ(printMenu().items[14].shortcut, "Ctrl+P");
}

// Records what the dispatcher asks the window for.
class FakeHost : public MainMenuHost {
public:
    // The host only hands out the pointers stored below and owns no node. A test keeps its nodes
    // alive as locals while it runs commands; null means nothing is selected or clicked.
    const OrgNode *selectedNode() const override { return selected; }
    const OrgNode *clickedNode() const override { return clicked; }
    void openSelectedNode() override { calls << "open"; }
    void showMonitorTags() override { calls << "monitor"; }
    void showEditTags() override { calls << "edit"; }
    void showForm(const QString &form) override { calls << "form " + form; }
    void showMotionCommands() override { calls << "motion"; }
    // Refusal messages get the "told " prefix, which lets the tests separate them from real
    // requests by looking at the start of an entry.
    void tellNotCarriedOut(const QString &reason) override { calls << "told " + reason; }
    void showNewProgram() override { calls << "newProgram"; }
    void showNewRoutine() override { calls << "newRoutine"; }
    void showNewTask() override { calls << "newTask"; }
    void showNewTrend() override { calls << "newTrend"; }
    void showNewDataType() override { calls << "newDataType"; }
    void showNewAOI() override { calls << "newAOI"; }
    void showNewModule() override { calls << "newModule"; }
    // Both halves of the scope are recorded, split by "|": first the text shown to the user, then
    // the scope value that goes with it. With Lab1 open and its controller scope proposed, the
    // entry starts with "newTag Lab1|".
    void showNewTag(const NewTagScope &scope) override { calls << "newTag " + scope.scopeText + "|" + scope.tagScope; }
    void goOnline() override { calls << "online"; }
    bool ladderShown() const override { return ladder; }
    // A fixed name, so a New Tag request that took its scope from the ladder would show
    // MainProgram in the recorded entry.
    QString latestProgram() const override { return QStringLiteral("MainProgram"); }
    void toggleIOMap() override { calls << "iomap"; }
    void printGraphs(const QString &window) override { calls << "graphs " + window; }
    void printRoutine(const RoutineToPrint &r) override { calls << "print " + r.owner + "/" + r.routine; }
    void print(const OrgRequest &r) override { calls << QStringLiteral("print %1 ").arg(int(r.cmd)) + r.name; }
    // The component is recorded as its enum number. The expected strings below rely on 1 for
    // Add-On Instruction, 2 for data type and 3 for trend, so renumbering Component changes them.
    void importComponent(Component kind) override { calls << QStringLiteral("import %1").arg(int(kind)); }
    void exportComponent(Component kind, const OrgNode &node) override
    {
        calls << QStringLiteral("export %1 ").arg(int(kind)) + node.text;
    }

    const OrgNode *selected = nullptr;
    const OrgNode *clicked = nullptr;
    bool ladder = false;
    // Entries are appended in the order the requests arrive, and the tests compare the whole list,
    // so an extra, missing or reordered request fails. Tests that run several steps clear it in
    // between.
    QStringList calls;
};

// Builds an organizer node with only the fields the menu decisions need. An empty key falls back
// to the text, so node(OrgKind::Task, "MainTask") gets the key "MainTask"; a node whose key
// differs from its caption passes it explicitly, as "AOIValve2" does for "Valve2".
OrgNode node(OrgKind kind, const QString &text, const QString &owner = {}, const QString &key = {})
{
    OrgNode n;
    n.kind = kind;
    n.text = text;
    n.owner = owner;
    n.key = key.isEmpty() ? text : key;
    return n;
}

class MainMenuDispatch : public ::testing::Test {
protected:
    // Marks a project as open by setting fields alone; no project file is written. The path points
    // into the temporary folder, which is where the graph test later puts its data files.
    void openProject()
    {
        sim.ProjectLoaded = true;
        sim.ProjectName = "Lab1";
        sim.ProjFilePath = folder.filePath("Lab1.V5X");
    }

    testsupport::TempFolder folder;
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    FakeHost host;
    // Declared last because it is built from sim and host, which must exist first and outlive it.
    // Tests change both after construction and the commands see the change. GoogleTest creates a
    // new fixture for each test, so each one starts with no project open by the test.
    MainMenuCommands commands{sim, host};
};

// Without a project the project commands do nothing; the File submenus'
// items, which stay enabled, say why (the graph items give no message of
// their own then).
TEST_F(MainMenuDispatch, WithoutAProjectTheProjectCommandsDoNothingAndTheFileItemsSayWhy)
{
    // Every position is tried, separators included. Without a project the Logic items and Go
    // Online stay entirely silent: not even a "told" entry is allowed.
    for (int i = 0; i < int(logicMenu().items.size()); ++i)
        commands.mnu_Logic(i);
    commands.mnu_Comm(menuitem::CommGoOnline);
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(", ").toStdString();
    // The three handlers are wrapped in lambdas so that one loop can drive them. The item counts
    // come from the tables themselves, so a newly added item is covered without touching this
    // test.
    const struct {
        const char *submenu;
        std::function<void(int)> choose;
        int items;
    } cases[] = {
        {"New Component", [&](int i) { commands.menu_FileNewAO(i); }, int(newComponentMenu().items.size())},
        {"Print", [&](int i) { commands.menuFilePrR(i); }, int(printMenu().items.size())},
        {"Import Component", [&](int i) { commands.menu_FileImp(i); }, int(importComponentMenu().items.size())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.submenu);
        host.calls.clear();
        for (int i = 0; i < c.items; ++i)
            c.choose(i);
        // Exactly one message per item: 11 for New Component, 16 for Print and 7 for Import
        // Component. A graph item that added its own message or box request to the common one
        // would break this count.
        ASSERT_EQ(host.calls.size(), c.items);
        // The submenu's name is the only part of the message that varies, so the Print items must
        // all say "File > Print needs a project" followed by the same advice.
        for (const QString &call : std::as_const(host.calls))
            EXPECT_EQ(call, QStringLiteral("told File > ") + QLatin1String(c.submenu)
                                + QStringLiteral(" needs a project: open one with File > Open or make one with File > New."));
    }
}

TEST_F(MainMenuDispatch, LogicCommunicationsAndToolsOpenTheirWindows)
{
    const OrgNode task = node(OrgKind::Task, "MainTask");
    host.selected = &task;
    // Select Recent Path and the Tools windows need no project.
    commands.mnu_Comm(menuitem::CommSelectRecentPath);
    // These run before openProject() on purpose: if one of the Tools windows began to require a
    // project, its entry would be missing from the list below.
    for (int i = 0; i < int(toolsMenu().items.size()); ++i)
        commands.mnu_Tools(i);
    openProject();
    for (int i = 0; i < int(logicMenu().items.size()); ++i)
        commands.mnu_Logic(i);
    for (int i = 0; i < int(commMenu().items.size()); ++i)
        commands.mnu_Comm(i);
    // The commands this simulator does not carry out say so (the test below).
    host.calls.removeIf([](const QString &call) { return call.startsWith(u"told "); });
    // The list follows the order of the calls. frmSelRe appears twice because Select Recent Path
    // is chosen once before the project is open and again by the loop over the Communications
    // menu. "open" comes from Logic > Open with a task selected, and "online" from Go Online.
    EXPECT_EQ(host.calls, QStringList({"form frmSelRe", "form frmOpt", "form frmLang", "form frmTransl", "motion",
                                       "form frmEquipPh", "open", "monitor", "edit", "form frmProdTags",
                                       "form frmMapMess", "form frmSelRe", "online"}));
}

TEST_F(MainMenuDispatch, NewComponentAndImportHonourTheScan)
{
    openProject();
    // Scanning is the only state that changes between the refusals here and the accepted commands
    // at the end of the test; the project stays open throughout.
    sim.ScanningIsOn = true;
    // Each refusal tells the student why.
    dialogs.expectBox("Varnholt", kGoOfflineToCreateAOI, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::OK);
    // The boxes are scripted in the order the two loops below reach them: new Add-On Instruction,
    // new data type, then the two imports. They must be scripted before the commands run.
    dialogs.expectBox("Varnholt", kGoOfflineToCreateDataType, platform::MsgButtons::OK,
                      platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    dialogs.expectBox("Varnholt", kGoOfflineToImportAOI, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::OK);
    dialogs.expectBox("Varnholt", kGoOfflineToImportDataType, platform::MsgButtons::OK,
                      platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    // Of the 11 New Component items two are refused and Equipment Phase State Routine leaves no
    // entry, which gives eight requests. Of the seven import items two are refused, positions 2 to
    // 5 leave no entry, and the trend adds "import 3", so nine entries are expected.
    for (int i = 0; i < int(newComponentMenu().items.size()); ++i)
        commands.menu_FileNewAO(i);
    for (int i = 0; i < int(importComponentMenu().items.size()); ++i)
        commands.menu_FileImp(i);
    dialogs.verifyAllShown();
    // While scanning: no new Add-On Instruction or data type and no Add-On
    // Instruction or data type import; the trend import and the other New
    // Component items still work.
    EXPECT_EQ(host.calls, QStringList({"form frmNewE", "newModule", "newProgram", "newRoutine", "form frmNewSTR",
                                       "newTag Lab1|CONTRFLAGX45BZ", "newTask", "newTrend", "import 3"}));
    EXPECT_EQ(dialogs.boxes().size(), 4);

    // Tools > Import > Component imports the folder clicked in the
    // organizer: refused the same way, the trend import still carried out.
    const OrgNode addOns = node(OrgKind::Skeleton, "Add-On Instructions");
    // User-Defined is a Category node while the other two folders are Skeleton nodes, so the
    // import decision has to handle both kinds.
    const OrgNode userDefined = node(OrgKind::Category, "User-Defined");
    const OrgNode trends = node(OrgKind::Skeleton, "Trends");
    dialogs.expectBox("Varnholt", kGoOfflineToImportAOI, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::OK);
    dialogs.expectBox("Varnholt", kGoOfflineToImportDataType, platform::MsgButtons::OK,
                      platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    host.calls.clear();
    // Three folders are clicked but only the trend folder leads to a request; the other two end in
    // the boxes scripted above, and neither leaves an entry in host.calls.
    for (const OrgNode *clicked : {&addOns, &userDefined, &trends}) {
        host.clicked = clicked;
        commands.menu_ToolsImp(menuitem::ToolsComponent);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(host.calls, QStringList({"import 3"}));

    host.calls.clear();
    // No box is scripted from here on. The commands that were refused must now reach the host,
    // both from the File submenus and through the clicked folder.
    sim.ScanningIsOn = false;
    commands.menu_FileImp(menuitem::ImportAOI);
    commands.menu_FileImp(menuitem::ImportDataType);
    commands.menu_FileNewAO(menuitem::NewAOI);
    commands.menu_FileNewAO(menuitem::NewDataType);
    for (const OrgNode *clicked : {&addOns, &userDefined}) {
        host.clicked = clicked;
        commands.menu_ToolsImp(menuitem::ToolsComponent);
    }
    EXPECT_EQ(host.calls, QStringList({"import 1", "import 2", "newAOI", "newDataType", "import 1", "import 2"}));

    // Another folder clicked, or nothing exportable selected: said at once.
    host.calls.clear();
    // This is a Skeleton node just like Trends, so the kind alone cannot decide the import: the
    // folder's text has to match as well.
    const OrgNode controllerTags = node(OrgKind::Skeleton, "Controller Tags");
    host.clicked = &controllerTags;
    commands.menu_ToolsImp(menuitem::ToolsComponent);
    // Stops the test if nothing was recorded, since the next line reads the first entry.
    ASSERT_EQ(host.calls.size(), 1);
    EXPECT_TRUE(host.calls[0].startsWith("told Import Component imports into the folder clicked")) << host.calls[0].toStdString();
    host.calls.clear();
    // Export looks at the selected node, whereas the import above looked at the clicked one, so
    // each check sets its own pointer.
    host.selected = &controllerTags;
    commands.menu_ToolsExp(menuitem::ToolsComponent);
    ASSERT_EQ(host.calls.size(), 1);
    EXPECT_TRUE(host.calls[0].startsWith("told Export Component exports what is selected")) << host.calls[0].toStdString();
}

// A command that needs a real controller, a network or another product says
// so in the status line at once; the commands carried out tell nothing.
TEST_F(MainMenuDispatch, CommandsThisSimulatorDoesNotCarryOutSaySo)
{
    // With a project open, a message can only be about the command itself and not about a missing
    // project.
    openProject();
    const QString modes = QStringLiteral(
        "told This simulator has no Program, Run or Test Mode: choose Offline or Online in the controller's mode box.");
    // The handler is a pointer to member, which lets one table drive four different menu methods.
    // The index is the position in that handler's own list, so for menu_ToolsImp it counts within
    // the Import submenu.
    struct Case {
        void (MainMenuCommands::*handler)(int);
        int index;
        QString told; // empty: carried out, nothing told
    };
    // The name in a message is the caption without its & and trailing dots: "&Upload..." is
    // reported as "Upload" and "Co&ntrolFLASH" as "ControlFLASH". Rows with an empty text are the
    // counterexamples, one for each of the Communications, Help and Tools menus.
    const Case cases[] = {
        {&MainMenuCommands::mnu_Comm, 0, u"told Who Active needs a real controller on a network; this simulator has none."_qs},
        {&MainMenuCommands::mnu_Comm, 4, u"told Upload needs a real controller on a network; this simulator has none."_qs},
        {&MainMenuCommands::mnu_Comm, 7, modes},
        {&MainMenuCommands::mnu_Comm, 8, modes},
        {&MainMenuCommands::mnu_Comm, 9, modes},
        {&MainMenuCommands::mnu_Comm, 13, u"told Clear Faults needs a real controller on a network; this simulator has none."_qs},
        {&MainMenuCommands::mnu_Comm, menuitem::CommGoOnline, {}},
        {&MainMenuCommands::mnu_Help, 6, u"told Online Books is not part of this suite; Help > Contents opens its help."_qs},
        {&MainMenuCommands::mnu_Help, 13, u"told About REZuzer5000 is not part of this suite; Help > Contents opens its help."_qs},
        {&MainMenuCommands::mnu_Help, 0, {}},
        {&MainMenuCommands::mnu_Tools, 12, u"told ControlFLASH needs a real controller on a network; this simulator has none."_qs},
        {&MainMenuCommands::mnu_Tools, menuitem::ToolsOptions, {}},
        {&MainMenuCommands::menu_ToolsImp, menuitem::ToolsTagsAndComments,
         u"told Tags and logic comments are not imported or exported apart: File > Import Component and the "
         "organizer's Export items carry instructions, data types and trends."_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        host.calls.clear();
        (commands.*c.handler)(c.index);
        // The emptiness test must come first because front() needs a non-empty list. Help >
        // Contents does leave the list empty, as its request goes to the dialogs and not to the
        // host.
        const bool told = !host.calls.isEmpty() && host.calls.front().startsWith(u"told ");
        // A command that is carried out may record other requests, such as "online", but must not
        // start with a message. A command that is not carried out must record its message and
        // nothing else.
        if (c.told.isEmpty())
            EXPECT_FALSE(told) << host.calls.join(", ").toStdString();
        else
            EXPECT_EQ(host.calls, QStringList{c.told});
    }
}

TEST(MainMenuTables, SubmenuItemsThisSimulatorDoesNotCarryOutSaySo)
{
    // The arguments are the menu, the item's position and the position inside its submenu. The
    // reason is returned as plain text without "told ", since that prefix is added by the fake
    // host. Position 7, 0 therefore reads "Verify > Routine".
    EXPECT_EQ(notCarriedOutReason(logicMenu(), 7, 0),
              "Verify > Routine needs a real controller on a network; in this simulator, go Offline to edit.");
    EXPECT_EQ(notCarriedOutReason(logicMenu(), 12, 0), "Online Edits > Start Pending Routine Edits needs a real "
                                                       "controller on a network; in this simulator, go Offline to edit.");
    EXPECT_TRUE(notCarriedOutReason(logicMenu(), 12, 3).isEmpty()) << "a separator";
    EXPECT_EQ(notCarriedOutReason(toolsMenu(), 1, 0), "Security > Log On is not part of this suite: every student may edit.");
    EXPECT_TRUE(notCarriedOutReason(logicMenu(), 9, 0).isEmpty()) << "I/O Forcing is carried out";
    // The three SFC items share one ending and differ only in the name in front, so the ending is
    // checked for all of them and the complete sentence for the last one.
    for (int item = 0; item < 3; ++item)
        EXPECT_TRUE(notCarriedOutReason(logicMenu(), 10, item).endsWith(
            ": this simulator runs ladder routines only, so there is no SFC force."))
            << item;
    EXPECT_EQ(notCarriedOutReason(logicMenu(), 10, 2),
              "SFC Forcing > Remove All SFC Forces: this simulator runs ladder routines only, so there is no SFC force.");
}

TEST(NewTagScope, ProposesTheScopeShown)
{
    struct Case {
        const char *name;
        bool ladder;
        QString progTagsVisible;
        QString scopeText;
        QString tagScope;
    };
    // The rows fix the precedence. A shown ladder wins whatever tags are visible. Without it, the
    // visible program is used for both fields. When the controller's tags are visible the fields
    // differ: the text shows the project name "Lab1" while tagScope keeps kControllerScope.
    const Case cases[] = {
        {"ladder shown: the organizer's program", true, kControllerScope, "MainProgram", "MainProgram"},
        {"ladder wins over program tags", true, "Conveyor", "MainProgram", "MainProgram"},
        {"program tags shown", false, "Conveyor", "Conveyor", "Conveyor"},
        {"controller tags shown", false, kControllerScope, "Lab1", kControllerScope},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The program name and the project name are the same for every row, so only the ladder
        // flag and the visible tags can change the result.
        const NewTagScope scope = newTagScope(c.ladder, "MainProgram", c.progTagsVisible, "Lab1");
        EXPECT_EQ(scope.scopeText, c.scopeText);
        EXPECT_EQ(scope.tagScope, c.tagScope);
    }
}

TEST_F(MainMenuDispatch, HelpItemsOpenTheirHelpTopicsAndGuides)
{
    // No project is opened, so the Help menu has to work without one. Its 14 positions split into
    // three help topics, two guides, six messages and three separators that do nothing.
    for (int i = 0; i < int(helpMenu().items.size()); ++i)
        commands.mnu_Help(i);
    const std::pair<QString, QString> expected[] = {
        {"RU5000.chm", "/ru5000/qs_create_project.htm"},
        {"DURoduv.chm", "/REZuzer_5000_Software_Instruction_Set.htm"},
        {"relnote.chm", "/RELNOTE/HASHX_00000000.htm"},
    };
    // The sizes must match before the loop indexes both lists. The topics are expected in menu
    // order, because the loop above chooses the items from top to bottom.
    ASSERT_EQ(dialogs.helpRequests().size(), qsizetype(std::size(expected)));
    for (int i = 0; i < int(std::size(expected)); ++i) {
        EXPECT_EQ(dialogs.helpRequests()[i].helpFile, expected[i].first);
        EXPECT_EQ(dialogs.helpRequests()[i].topic, expected[i].second);
    }
    EXPECT_EQ(dialogs.documentRequests(), QStringList({"REZuzer5000.pdf", "VarnholtUserGuide.pdf"}));
    // Every other item says it is not part of this suite, and opens nothing.
    EXPECT_EQ(host.calls.size(), 6) << host.calls.join(", ").toStdString();
    EXPECT_TRUE(host.calls.contains(u"told Quick Start is not part of this suite; Help > Contents opens its help."))
        << host.calls.join(", ").toStdString();
    for (const QString &call : host.calls)
        EXPECT_TRUE(call.startsWith(u"told ")) << call.toStdString();
}

// The topics the Help menu opens are there, as the program finds them
// beside itself (help/ is copied there as it stands), and every page they
// link to is there too: no item of the menu says "Help is not available".
TEST(HelpTopics, EveryTopicOfTheHelpMenuAndItsLinksExist)
{
    // Four steps up from tests/simulator/app/mainwindow reach the top of the source tree, which is
    // passed to resolveHelp in place of the program's folder.
    const QString source = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../.."));
    QStringList pages;
    // Asks helpAction for each position instead of going through the dispatcher. Guides,
    // separators and items that only give a message are skipped because their kind is not Help.
    for (int i = 0; i < int(helpMenu().items.size()); ++i) {
        const HelpAction action = helpAction(i);
        if (action.kind != HelpAction::Kind::Help)
            continue;
        const platform::HelpTarget target = platform::resolveHelp(source, action.file, action.topic, 0);
        EXPECT_FALSE(target.path.isEmpty()) << i << ": " << target.message.toStdString();
        // Only pages that were found are queued. A missing topic is already reported by the line
        // above, and queuing its empty path would end the test at the ASSERT on opening the page.
        if (!target.path.isEmpty())
            pages << target.path;
    }
    // The topics of the dialogs a student meets first, by the names they ask for.
    TagDialogModel newTag;
    // The two tag dialog models differ only in the caption set here, and each is asked for its own
    // topic below.
    newTag.caption = QStringLiteral("New Tag");
    TagDialogModel properties;
    properties.caption = QStringLiteral("Tag Properties - Start");
    const std::pair<QString, QString> dialogTopics[] = {
        {QStringLiteral("RU5000.chm"), newTag.helpTopic()},
        {QStringLiteral("RU5000.chm"), properties.helpTopic()},
        {kAddLadderElementHelpFile, kAddLadderElementHelpTopic},
        {kFindHelpFile, kFindHelpTopic},
    };
    for (const auto &[file, topic] : dialogTopics) {
        const platform::HelpTarget target = platform::resolveHelp(source, file, topic, 0);
        EXPECT_FALSE(target.path.isEmpty()) << target.message.toStdString();
        if (!target.path.isEmpty())
            pages << target.path;
    }
    // The topics' own links, followed through every page they reach.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)(#[^\"]*)?\""));
    // The list works as a queue: linked pages are appended while the loop runs and size() is read
    // again on every pass. It has to go by index, since appending may reallocate the list and
    // invalidate iterators.
    for (qsizetype k = 0; k < pages.size(); ++k) {
        QFile page(pages[k]);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << pages[k].toStdString();
        const QString html = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<h1>"))) << pages[k].toStdString() << " has no title";
        // Group 1 is the path before any #, so href="a.htm#top" gives "a.htm". Links containing a
        // colon before the #, such as web addresses, do not match, and neither do links that are
        // only an anchor within the page.
        for (QRegularExpressionMatchIterator it = link.globalMatch(html); it.hasNext();) {
            // A link is resolved against the folder of the page that contains it, not against the
            // help root, as a browser would do.
            const QString target = QFileInfo(pages[k]).dir().absoluteFilePath(it.next().captured(1));
            EXPECT_TRUE(QFileInfo(target).isFile()) << pages[k].toStdString() << " links to a missing " << target.toStdString();
            // Pages already listed are not added again, so two pages that link to each other do
            // not keep the loop running.
            if (QFileInfo(target).isFile() && !pages.contains(QFileInfo(target).absoluteFilePath()))
                pages << QFileInfo(target).absoluteFilePath();
        }
    }
}

TEST_F(MainMenuDispatch, GraphItemsPrintOnlyWithTheWorldsDataFile)
{
    openProject();
    // digits is the extension of the world's data file, which sits beside the project under the
    // project's name; window is the name the host receives when the file exists.
    struct Case {
        int index;
        const char *digits;
        const char *window;
        const char *message;
    };
    const Case cases[] = {
        {2, "002", "frmAir", "Can't find AirComp World data file for this Lab Project. Please Run the Air Compressor World."},
        {3, "013", "frmAirPD",
         "Can't find AirComp2 World data file for this Lab Project. Please Run the Air Compressor 2 World."},
        {4, "011", "frmBatch", "Can't find Batch World data file for this Lab Project. Please Run the Batch World."},
        {5, "012", "frmBatch2", "Can't find Batch2 World data file for this Lab Project. Please Run the Batch2 World."},
        {6, "003", "frmDual",
         "Can't find compressorpair World data file for this Lab Project. Please Run the Dual Air Compressor World."},
        {7, "005", "frmSilo", "Can't find Silo World data file for this Lab Project. Please Run the Silo World."},
        {8, "014", "frmValvG", "Can't find Valve World data file for this Lab Project. Please Run the Valve World."},
        {9, "015", "frmWind", "Can't find Wind World data file for this Lab Project. Please Run the Wind World."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        host.calls.clear();
        // First pass of each row: the data file is not there yet, so the command must show the
        // message and must not ask the host to print.
        dialogs.expectBox("Varnholt", c.message);
        commands.menuFilePrR(c.index);
        dialogs.verifyAllShown();
        EXPECT_TRUE(host.calls.isEmpty());
        // For the first row this creates Lab1.002 beside Lab1.V5X, and choosing the same item
        // again now gives "graphs frmAir". The content is of no importance here, as the fake host
        // does not read it. Each row has its own extension, so files left by earlier rows cannot
        // satisfy a later one.
        folder.writeFile(QStringLiteral("Lab1.") + c.digits, "t,v\n");
        commands.menuFilePrR(c.index);
        EXPECT_EQ(host.calls, QStringList({QStringLiteral("graphs ") + c.window}));
    }
}

TEST_F(MainMenuDispatch, ComponentCommandsDecideByNodeKind)
{
    openProject();
    const OrgNode trendsFolder = node(OrgKind::Skeleton, "Trends");
    // Carries the same text as the Trends folder but is a program, so it must offer no import. A
    // decision made by text alone would get this node wrong.
    const OrgNode programNamedTrends = node(OrgKind::Program, "Trends", "MainTask", "MainTask\\Trends");
    const OrgNode aoiFolder = node(OrgKind::Skeleton, "Add-On Instructions");
    // The reverse trap: an Add-On Instruction whose name matches the User-Defined folder. It must
    // be exported as an instruction and not treated as a place to import data types.
    const OrgNode aoiNamedLikeAFolder = node(OrgKind::AOI, "User-Defined", {}, "AOIUser-Defined");
    const OrgNode userDefined = node(OrgKind::Category, "User-Defined");
    const OrgNode aoiDefined = node(OrgKind::Category, "Add-On-Defined");
    const OrgNode routine = node(OrgKind::Routine, "MainRoutine", "MainProgram");
    const OrgNode aoiRoutine = node(OrgKind::AOIRoutine, "Logic", "Valve2");
    const OrgNode dataType = node(OrgKind::DataType, "Recipe");
    const OrgNode aoi = node(OrgKind::AOI, "Valve2", {}, "AOIValve2");
    const OrgNode aoiType = node(OrgKind::AOIType, "Valve2");
    const OrgNode trend = node(OrgKind::Trend, "Levels", {}, "TrendLevels");
    // Both the routine and its owner are called Trends, yet it must still print as a routine and
    // offer no trend import.
    const OrgNode trendsRoutine = node(OrgKind::Routine, "Trends", "Trends");

    struct Case {
        const OrgNode *node;
        Component import;
        Component exported;
        bool prints;
    };
    // Import goes by folders and export by single components, so no row has both. Two folders,
    // Add-On Instructions and Add-On-Defined, import instructions, and both the AOI and AOIType
    // nodes export one. The null row covers having no node at all.
    const Case cases[] = {
        {&trendsFolder, Component::Trend, Component::None, false},
        {&programNamedTrends, Component::None, Component::None, false},
        {&aoiFolder, Component::AddOnInstruction, Component::None, false},
        {&aoiNamedLikeAFolder, Component::None, Component::AddOnInstruction, false},
        {&userDefined, Component::DataType, Component::None, false},
        {&aoiDefined, Component::AddOnInstruction, Component::None, false},
        {&routine, Component::None, Component::None, true},
        {&aoiRoutine, Component::None, Component::None, true},
        {&trendsRoutine, Component::None, Component::None, true},
        {&dataType, Component::None, Component::DataType, false},
        {&aoi, Component::None, Component::AddOnInstruction, false},
        {&aoiType, Component::None, Component::AddOnInstruction, false},
        {&trend, Component::None, Component::Trend, false},
        {nullptr, Component::None, Component::None, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node ? c.node->key.toStdString() : "no node");
        EXPECT_EQ(importComponentFor(c.node), c.import);
        EXPECT_EQ(exportComponentFor(c.node), c.exported);
        EXPECT_EQ(routineToPrint(c.node).has_value(), c.prints);

        // Through the menus: one component per command, or why there is none.
        host.calls.clear();
        // Import reads the clicked node and export the selected one, so both are set to the same
        // node to test the row through all three commands.
        host.clicked = c.node;
        host.selected = c.node;
        commands.menu_ToolsImp(menuitem::ToolsComponent);
        commands.menu_ToolsExp(menuitem::ToolsComponent);
        commands.menuFilePrR(menuitem::PrintRoutine);
        // prints counts as 1 or 0, so a routine gives three entries and any other node two: Print
        // > Routine records nothing when there is no routine. The import entry is first and the
        // export entry second, which the next two checks rely on.
        ASSERT_EQ(host.calls.size(), 2 + c.prints) << host.calls.join(", ").toStdString();
        EXPECT_EQ(host.calls[0].startsWith("told "), c.import == Component::None) << host.calls[0].toStdString();
        EXPECT_EQ(host.calls[1].startsWith("told "), c.exported == Component::None) << host.calls[1].toStdString();
    }

    // Print > Routine names the owner and the routine; with nothing clicked
    // it takes the selected node.
    host.calls.clear();
    host.clicked = nullptr;
    host.selected = &aoiRoutine;
    commands.menuFilePrR(menuitem::PrintRoutine);
    EXPECT_EQ(host.calls, QStringList({"print Valve2/Logic"}));
}

TEST_F(MainMenuDispatch, PrintTagsPrintsTheSelectedNodesListingAndTheOrganizersItemsDoNothing)
{
    openProject();
    const OrgNode routine = node(OrgKind::Routine, "MainRoutine", "MainProgram");
    const OrgNode aoiRoutine = node(OrgKind::AOIRoutine, "Logic", "Valve2");
    const OrgNode aoiTags = node(OrgKind::AOITags, "Parameters and Local Tags", "Valve2");
    const OrgNode task = node(OrgKind::Task, "MainTask");
    using C = OrgCommand;
    // A node belonging to an Add-On Instruction asks for that instruction's tags, with the owner
    // "Valve2" as the name and not the node's own text. The other nodes, and no node, fall back to
    // the project's tags with an empty name.
    const struct {
        const OrgNode *node;
        C cmd;
        QString name;
    } cases[] = {
        {&routine, C::PrintProjTags, QString()},
        {&aoiRoutine, C::PrintAOITags, QStringLiteral("Valve2")},
        {&aoiTags, C::PrintAOITags, QStringLiteral("Valve2")},
        {&task, C::PrintProjTags, QString()},
        {nullptr, C::PrintProjTags, QString()},
    };
    for (const auto &c : cases) {
        const OrgRequest request = printTagsRequest(c.node);
        EXPECT_EQ(request.cmd, c.cmd) << (c.node ? c.node->text.toStdString() : "no node");
        EXPECT_EQ(request.name, c.name);
    }

    // Add-On Instruction to Entire Project print from the organizer's menus:
    // the File menu's items do nothing, whatever node is selected.
    const OrgNode aoi = node(OrgKind::AOI, "Valve2", {}, "AOIValve2");
    // The cast gives the null entry the same pointer type as the others; without it the braced
    // list has no single element type and the loop does not compile.
    for (const OrgNode *clicked : {&aoi, &task, static_cast<const OrgNode *>(nullptr)}) {
        host.clicked = clicked;
        for (int index = menuitem::PrintAOI; index <= menuitem::PrintProject; ++index) {
            // Controller Properties lies inside this range but is not one of the items that are
            // never enabled, as the last check of the test confirms.
            if (index == menuitem::PrintControllerProperties)
                continue;
            host.calls.clear();
            EXPECT_TRUE(printItemNeverEnabled(index));
            commands.menuFilePrR(index);
            EXPECT_TRUE(host.calls.isEmpty()) << index << ": " << host.calls.join(", ").toStdString();
        }
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
    // The counterexamples keep printItemNeverEnabled from simply answering true: two items outside
    // the range tested above, and the one inside it that was skipped.
    EXPECT_FALSE(printItemNeverEnabled(menuitem::PrintTags));
    EXPECT_FALSE(printItemNeverEnabled(menuitem::PrintLastGraphs));
    EXPECT_FALSE(printItemNeverEnabled(menuitem::PrintControllerProperties));
}

} // namespace
} // namespace varnholt
