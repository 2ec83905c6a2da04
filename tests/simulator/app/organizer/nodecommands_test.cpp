#include "simulator/app/organizer/nodecommands.h"

#include "platform/forms/keycodes.h"
#include "simulator/ladder/model/routinecommands.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/app/organizer/routinedialogs.h"
#include "simulator/state/progfields.h"
#include "simulator/state/views/editorstate.h"
#include "tests/simulator/app/organizer/nodefixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <functional>

using namespace varnholt;
using organizertest::NodeProject;
using organizertest::NodeRef;

namespace {

class NodeCommands : public ::testing::Test, public NodeProject {
protected:
    int at(const NodeRef &n) const
    {
        const int index = node(n.kind, QString::fromLatin1(n.owner), QString::fromLatin1(n.text));
        EXPECT_GE(index, 0) << n;
        return index;
    }
    std::optional<OrgMenu> rightClick(const NodeRef &n) { return commands.mouseUp(2, tree, at(n)); }
    // Right-clicks the node and chooses item index of item array `array`.
    void choose(const NodeRef &n, const char *array, int index)
    {
        const auto menu = rightClick(n);
        ASSERT_TRUE(menu.has_value()) << n;
        QString name = QString::fromLatin1(array);
        if (name == topArray(*menu))
            name = menuName(*menu);
        commands.choose({name, index});
    }
};

// The menu follows the node's kind and identity, whatever its text says.
TEST_F(NodeCommands, MenuByKindNotByText)
{
    const struct {
        NodeRef node;
        const char *menu; // "" for none
    } cases[] = {
        {{OrgKind::Skeleton, "", "Controller"}, "mnuRCControl"},
        {{OrgKind::Skeleton, "", "Controller Tags"}, "mnuRCContTags"},
        {{OrgKind::Skeleton, "", "Power-Up Handler"}, "mnuFaultHandler"},
        {{OrgKind::Skeleton, "", "Tasks"}, "mnuTasks"},
        {{OrgKind::Program, "Unscheduled Programs/Phases", "Tasks"}, "mnuEachProg"},
        {{OrgKind::Task, "", "Fast"}, "mnuEachTask"},
        {{OrgKind::Routine, "MainProgram", "Fast"}, "mnuEachRoutine"},
        {{OrgKind::Routine, "MainProgram", "MainRoutine"}, "mnuEachRoutine"},
        {{OrgKind::Trend, "", "MainRoutine"}, "menu_TrOpen"},
        {{OrgKind::ProgramTags, "Conveyor", "Program Tags"}, "mnuRCContTags"},
        {{OrgKind::Skeleton, "", "5120 Backplane, 5120-A10"}, "mnuIOConfig"},
        {{OrgKind::Skeleton, "", "Trends"}, "mnuTrends"},
        {{OrgKind::Category, "", "User-Defined"}, "mnuUserDefnd"},
        {{OrgKind::Category, "", "Strings"}, "mnuUDStringType"},
        {{OrgKind::Category, "", "Add-On-Defined"}, "mnuAddOnDefnd"},
        {{OrgKind::Category, "", "Predefined"}, ""},
        {{OrgKind::DataType, "", "Recipe"}, "menu_EUDT"},
        {{OrgKind::AOI, "", "Valve"}, "menu_AOIRout"},
        {{OrgKind::AOIType, "", "Valve"}, "menu_EAOI"},
        {{OrgKind::AOIRoutine, "Valve", "Logic"}, "menu_AOISubRout"},
        {{OrgKind::AOIRoutine, "Valve", "Prescan"}, "menu_AOISubRout"},
        {{OrgKind::AOITags, "Valve", "Parameters and Local Tags"}, "menu_AOINewLT"},
    };
    for (const auto &c : cases) {
        const auto menu = rightClick(c.node);
        EXPECT_EQ(menu ? menuName(*menu) : QString(), QString::fromLatin1(c.menu)) << c.node;
        EXPECT_EQ(commands.NodeClicked().text, tree.nodes()[std::size_t(at(c.node))].text);
        EXPECT_EQ(sim.LadderLine.ClickedOnName2, commands.NodeClicked().text);
    }
}

// The node of a routine the instruction was read without has no menu, and
// the right-click says so on the status line; a routine it has gets its menu
// without a word.
TEST_F(NodeCommands, InstructionRoutineWithoutItsRowHasNoMenuAndSaysWhy)
{
    sim.Types.AOIRouts.erase(sim.Types.AOIRouts.begin() + 1); // Valve_Logic
    EXPECT_FALSE(rightClick({OrgKind::AOIRoutine, "Valve", "Logic"}).has_value());
    EXPECT_EQ(hooks.told, QStringList{"Valve has no Logic routine, so its node has no menu."});
    hooks.told.clear();
    EXPECT_TRUE(rightClick({OrgKind::AOIRoutine, "Valve", "Prescan"}).has_value());
    EXPECT_TRUE(hooks.told.isEmpty());
}

TEST_F(NodeCommands, EmptySpaceAndLeftClicks)
{
    sim.LadderLine.ClickedOnName2 = "before";
    EXPECT_FALSE(commands.mouseUp(2, tree, -1).has_value());
    EXPECT_EQ(commands.NodeClicked().key, QStringLiteral("Controller"));
    EXPECT_EQ(sim.LadderLine.ClickedOnName2, QStringLiteral("before"));

    EXPECT_FALSE(commands.mouseUp(1, tree, at({OrgKind::Routine, "MainProgram", "Fast"})).has_value());
    EXPECT_EQ(commands.NodeClicked().kind, OrgKind::Routine);
    EXPECT_EQ(sim.LadderLine.ClickedOnName2, QStringLiteral("Fast"));
}

// Every slot node gets the module menu and its own slot number, which the
// Properties item then opens, whatever was right-clicked before.
TEST_F(NodeCommands, SlotsByNumber)
{
    const char *slotNames[] = {"[0] 5120-L63",    "[1] 5120-IB16",  "[2] 5120-OB16D", "[3] 5120-IB16", "[4] 5120-OB16D",
                           "[5] 5120-IG16/A", "[6] 5120-OG16/A", "[7] 5120-IF8",  "[8] 5120-OF4"};
    for (int slot = 0; slot < 9; ++slot) {
        const auto menu = rightClick({OrgKind::Skeleton, "", slotNames[slot]});
        ASSERT_TRUE(menu.has_value());
        EXPECT_EQ(*menu, OrgMenu::Module);
        EXPECT_EQ(sim.COTree.IOIndex, slot);
    }
    choose({OrgKind::Skeleton, "", "[3] 5120-IB16"}, "mnuMod", 9);
    ASSERT_EQ(hooks.shown.size(), 1u);
    EXPECT_EQ(hooks.shown[0].cmd, OrgCommand::ModuleProps);
    EXPECT_EQ(hooks.shown[0].slot, 3);
    // A left click elsewhere keeps the slot.
    commands.mouseUp(1, tree, at({OrgKind::Skeleton, "", "[7] 5120-IF8"}));
    EXPECT_EQ(sim.COTree.IOIndex, 3);
}

// The tag folders prepare the scope of New Tag before the menu shows; the
// views' items set the scope they show.
TEST_F(NodeCommands, TagFolderScopes)
{
    sim.Routines.Organizer.LatestProg = "MainProgram";
    choose({OrgKind::ProgramTags, "Conveyor", "Program Tags"}, "mnuRCContT", 0);
    ASSERT_EQ(hooks.newTags.size(), 1u);
    NewTagPreset expected{"Conveyor", "Conveyor"};
    EXPECT_EQ(hooks.newTags[0], expected);
    EXPECT_EQ(hooks.newTags[0].styles, (QStringList{"Binary", "Octal", "Decimal", "Hex"}));
    EXPECT_EQ(hooks.newTags[0].style, 2);

    choose({OrgKind::ProgramTags, "Conveyor", "Program Tags"}, "mnuRCContT", 2);
    choose({OrgKind::Skeleton, "", "Controller Tags"}, "mnuRCContT", 3);
    EXPECT_EQ(sim.COTree.TagScopeText, QStringLiteral("Demo"));
    choose({OrgKind::Skeleton, "", "Controller Tags"}, "mnuRCContT", 0);
    EXPECT_EQ(hooks.newTags.back(), (NewTagPreset{kControllerScope, "Demo"}));
    // A data type's Monitor Tags keeps the scope shown.
    choose({OrgKind::DataType, "", "Recipe"}, "mnuEUDT", 7);
    EXPECT_EQ(hooks.calls, (QStringList{"newTag", "monitor Conveyor", "edit " + kControllerScope, "newTag",
                                        "monitor " + kControllerScope}));
    // A routine opened since changed the scope shown, not the box's text:
    // a data type's Monitor Tags names the scope shown.
    for (const char *box : {"", "Demo"}) {
        sim.ProgTagsVisible = "Conveyor";
        sim.COTree.TagScopeText = box;
        choose({OrgKind::DataType, "", "Recipe"}, "mnuEUDT", 7);
        EXPECT_EQ(sim.COTree.TagScopeText, QStringLiteral("Conveyor")) << box;
    }
    // An instruction's own Monitor Tags opens its own view: the tag views'
    // scope and box stay as they were.
    sim.ProgTagsVisible = kControllerScope;
    sim.COTree.TagScopeText.clear();
    choose({OrgKind::AOI, "", "Valve"}, "mnuEAOI", 2);
    EXPECT_EQ(sim.COTree.TagScopeText, QString());
    EXPECT_EQ(sim.ProgTagsVisible, kControllerScope);
}

// What each window command receives: the node right-clicked, never the one
// selected or current.
TEST_F(NodeCommands, WindowRequestsCarryTheRightClickedNode)
{
    commands.mouseUp(1, tree, at({OrgKind::Task, "", "MainTask"}));
    const struct {
        NodeRef node;
        const char *array;
        int index;
        OrgCommand cmd;
        const char *name;
        const char *program;
        int row;
        int crossRef;
        const char *form;
    } cases[] = {
        {{OrgKind::Routine, "Conveyor", "Aux"}, "mnuERout", 16, OrgCommand::RoutineProps, "Aux", "Conveyor", 0, 2, ""},
        {{OrgKind::Routine, "MainProgram", "Fast"}, "mnuERout", 8, OrgCommand::CrossReference, "Fast", "MainProgram", 0, 2, ""},
        {{OrgKind::Program, "Fast", "Conveyor"}, "mnuEProg", 26, OrgCommand::ProgramProps, "Conveyor", "", 2, 3, ""},
        {{OrgKind::Program, "Unscheduled Programs/Phases", "Tasks"}, "mnuEProg", 11, OrgCommand::BrowseLogic, "Tasks", "", 3, 3, ""},
        {{OrgKind::Task, "", "Fast"}, "mnuETask", 12, OrgCommand::TaskProps, "Fast", "", 2, 6, ""},
        {{OrgKind::Task, "", "Fast"}, "mnuETask", 0, OrgCommand::NewProgram, "Fast", "", 2, 6, ""},
        {{OrgKind::Task, "", "Fast"}, "mnuETask", 1, OrgCommand::Placeholder, "Fast", "", 2, 6, "frmNewE"},
        {{OrgKind::Skeleton, "", "Ungrouped Axes"}, "mnuAxisC", 2, OrgCommand::Placeholder, "Ungrouped Axes", "", 0, 0, "frmNewASD"},
        {{OrgKind::Skeleton, "", "Motion Groups"}, "mnuMotionG", 0, OrgCommand::Placeholder, "Motion Groups", "", 0, 0, "frmNewMG"},
        {{OrgKind::Category, "", "Strings"}, "mnuUDST", 0, OrgCommand::Placeholder, "Strings", "", 0, 0, "frmNewSTR"},
        {{OrgKind::DataType, "", "Recipe"}, "mnuEUDT", 13, OrgCommand::ExportDataType, "Recipe", "", 0, 1, ""},
        {{OrgKind::AOI, "", "Valve"}, "mnuAOIRout", 15, OrgCommand::ExportAOI, "Valve", "", 0, 5, ""},
        {{OrgKind::AOITags, "Valve", "Parameters and Local Tags"}, "mnuAOINewLT", 1, OrgCommand::NewParameter, "Valve", "", 0, 0, ""},
        {{OrgKind::AOITags, "Valve", "Parameters and Local Tags"}, "mnuAOINewLT", 8, OrgCommand::ExportTagsCSV, "Valve", "", 0, 0, ""},
        // The instruction's own views, not the tag views with no scope.
        {{OrgKind::AOITags, "Valve", "Parameters and Local Tags"}, "mnuAOINewLT", 5, OrgCommand::AOIMonitor, "Valve", "", 1, 0, ""},
        {{OrgKind::AOITags, "Valve", "Parameters and Local Tags"}, "mnuAOINewLT", 6, OrgCommand::AOIEditTags, "Valve", "", 1, 0, ""},
        {{OrgKind::AOI, "", "Valve"}, "mnuAOIRout", 7, OrgCommand::AOIMonitor, "Valve", "", 1, 0, ""},
        {{OrgKind::ProgramTags, "Conveyor", "Program Tags"}, "mnuRCContT", 5, OrgCommand::ExportTagsCSV, "Program Tags", "Conveyor", 0, 0, ""},
        {{OrgKind::Skeleton, "", "Controller Tags"}, "mnuRCContT", 5, OrgCommand::ExportTagsCSV, "Controller Tags", "", 0, 0, ""},
        {{OrgKind::AOIRoutine, "Valve", "Logic"}, "mnuAOISubRout_Pr", 0, OrgCommand::PrintLadder, "Logic", "Valve", 0, 2, ""},
        {{OrgKind::Trend, "", "MainRoutine"}, "mnuTrOpen", 9, OrgCommand::TrendProps, "MainRoutine", "", 0, 0, ""},
        {{OrgKind::Skeleton, "", "Controller"}, "mnuRCCont", 5, OrgCommand::ControllerProps, "Controller Demo", "", 0, 0, ""},
    };
    for (const auto &c : cases) {
        hooks.shown.clear();
        choose(c.node, c.array, c.index);
        ASSERT_EQ(hooks.shown.size(), 1u) << c.node << ' ' << c.array << c.index;
        const OrgRequest &r = hooks.shown[0];
        EXPECT_EQ(r.cmd, c.cmd) << c.node;
        EXPECT_EQ(r.name, QString::fromLatin1(c.name)) << c.node;
        EXPECT_EQ(r.program, QString::fromLatin1(c.program)) << c.node;
        EXPECT_EQ(r.row, c.row) << c.node;
        EXPECT_EQ(r.crossRefType, c.crossRef) << c.node;
        EXPECT_EQ(r.form, QString::fromLatin1(c.form)) << c.node;
    }
}

TEST_F(NodeCommands, ItemsWithoutActionDoNothing)
{
    const struct {
        NodeRef node;
        const char *array;
        int index;
    } cases[] = {
        {{OrgKind::Routine, "MainProgram", "Fast"}, "mnuERout", 7},
        {{OrgKind::Routine, "MainProgram", "Fast"}, "mnuERout", 14},
        {{OrgKind::Task, "", "Fast"}, "mnuETask", 2},
        {{OrgKind::Program, "Fast", "Conveyor"}, "mnuEProg", 13},
        {{OrgKind::Skeleton, "", "Controller"}, "mnuRCCont", 0},
        {{OrgKind::Skeleton, "", "Tasks"}, "mnuTTask", 4},
        {{OrgKind::Skeleton, "", "Controller Tags"}, "mnuRCContT", 4},
    };
    const ProgTable before = sim.ProgData;
    for (const auto &c : cases)
        choose(c.node, c.array, c.index);
    EXPECT_TRUE(hooks.calls.isEmpty()) << hooks.calls.join(u',').toStdString();
    EXPECT_TRUE(tables.calls.isEmpty());
    EXPECT_EQ(sim.ProgData, before);
    EXPECT_FALSE(sim.FileChgd);
}

// A command whose window or table operation is not there shows disabled and
// never runs; items without an action stay enabled.
TEST_F(NodeCommands, UnavailableCommandsShowDisabled)
{
    hooks.unavailable = {OrgCommand::CrossReference, OrgCommand::BrowseLogic, OrgCommand::PrintLadder,
                         OrgCommand::PrintProjTags};
    tables.on = false;
    const platform::PopupMenu shown = commands.shownMenu(OrgMenu::EachRoutine);
    std::vector<bool> enabled;
    for (int i = 0; i < shown.count(); ++i)
        enabled.push_back(shown.item(i)->enabled);
    //                                Open  -     Cut    Copy   Paste  Del   -     Verify Xref   -     Browse -    Print -     Export -     Props
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, false, false, true, true, true, false, true, false, true, true, true, true, true, true}));
    const platform::PopupMenu *print = shown.find(QStringLiteral("mnuERPR"));
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(print->item(0)->enabled);
    EXPECT_FALSE(print->item(1)->enabled);

    choose({OrgKind::Routine, "MainProgram", "Fast"}, "mnuERout", 3);
    EXPECT_TRUE(tables.calls.isEmpty());
}

// Open makes the right-clicked routine current and opens it, unless a
// routine is being opened.
TEST_F(NodeCommands, OpenTheRoutineRightClicked)
{
    sim.Routines.Organizer = {"MainProgram", "MainRoutine", 1, 1, "MainRoutine", {}};
    choose({OrgKind::Routine, "Conveyor", "Belt"}, "mnuERout", 0);
    EXPECT_EQ(hooks.calls, (QStringList{"open Conveyor/Belt 2/2"}));

    sim.COTree.OpeningRoutine = true;
    choose({OrgKind::Routine, "MainProgram", "Fast"}, "mnuERout", 0);
    commands.mnuERout_Click(0);
    EXPECT_EQ(hooks.calls.size(), 1);
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, QStringLiteral("Belt"));
}

// An instruction's routine opens in the program that holds its rows, even
// while another program is current.
TEST_F(NodeCommands, InstructionRoutineOpensWhereItsRowsAre)
{
    sim.Routines.Organizer = {"Conveyor", "Belt", 2, 2, "Belt", {}};
    choose({OrgKind::AOIRoutine, "Valve", "Prescan"}, "mnuAOISubRout", 0);
    EXPECT_EQ(hooks.calls, (QStringList{"open MainProgram/AOI_Valve_Prescan 1/4"}));
    EXPECT_EQ(sim.Routines.RoutNo, 4);

    // Properties only shows its dialog: the routine on view stays the one
    // the ladder's commands act on.
    sim.Routines.Organizer = {"Conveyor", "Belt", 2, 2, "Belt", {}};
    choose({OrgKind::AOIRoutine, "Valve", "Logic"}, "mnuAOISubRout", 10);
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, QStringLiteral("Belt"));
    EXPECT_EQ(sim.Routines.Organizer.CurrentProg, 2);
    ASSERT_EQ(hooks.shown.size(), 1u);
    EXPECT_EQ(hooks.shown[0].program, QStringLiteral("Valve"));
    EXPECT_EQ(hooks.shown[0].name, QStringLiteral("Logic"));
}

// Delete removes the routine right-clicked while another is current, and
// asks about a main routine by its own program's name. A routine that goes
// takes its node with it (the tree is rebuilt); one kept leaves the tree alone.
TEST_F(NodeCommands, DeleteTheRoutineRightClicked)
{
    sim.Routines.Organizer = {"MainProgram", "MainRoutine", 1, 1, "MainRoutine", {}};
    choose({OrgKind::Routine, "Conveyor", "Aux"}, "mnuERout", 5);
    EXPECT_EQ(routineNames(sim, 1), (QStringList{"MainRoutine", "Fast", "AOI_Valve_Logic", "AOI_Valve_Prescan"}));
    EXPECT_EQ(routineNames(sim, 2), (QStringList{"Belt"}));
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(hooks.calls, (QStringList{"rebuild 1"}));
    hooks.calls.clear();

    testsupport::ScriptedDialogs dialogs;
    const QString question = "Belt is currently the Main Routine of Conveyor.\n\nDelete the routine Belt?";
    dialogs.expectBox("Varnholt", question, platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::No);
    refill();
    choose({OrgKind::Routine, "Conveyor", "Belt"}, "mnuERout", 5);
    EXPECT_EQ(routineNames(sim, 2), (QStringList{"Belt"}));
    EXPECT_TRUE(hooks.calls.isEmpty());

    dialogs.expectBox("Varnholt", question, platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::Yes);
    tables.calls.clear();
    choose({OrgKind::Routine, "Conveyor", "Belt"}, "mnuERout", 2); // Cut: copied, then deleted
    EXPECT_EQ(tables.calls, (QStringList{"CopyProgAttrs Conveyor/Belt"}));
    EXPECT_TRUE(routineNames(sim, 2).isEmpty());
    EXPECT_EQ(hooks.calls, (QStringList{"rebuild 1"}));
    EXPECT_EQ(sim.ProgData[std::size_t(programRows(sim, 2).first)][progfield::MainRoutine], QStringLiteral("<none>"));
    // The current routine is untouched.
    EXPECT_EQ(sim.Routines.Organizer.MainRoutName, QStringLiteral("MainRoutine"));
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, QStringLiteral("MainRoutine"));
}

TEST_F(NodeCommands, RoutinePasteMarksTheProjectChanged)
{
    choose({OrgKind::Program, "Fast", "Conveyor"}, "mnuEProg", 5);
    EXPECT_EQ(tables.calls, (QStringList{"PasteProgAttrs Conveyor"}));
    EXPECT_TRUE(sim.FileChgd);
}

TEST_F(NodeCommands, NewDataTypesAreCounted)
{
    choose({OrgKind::Skeleton, "", "Data Types"}, "mnuDataT", 0);
    choose({OrgKind::Category, "", "User-Defined"}, "mnuUserD", 0);
    ASSERT_EQ(hooks.shown.size(), 2u);
    EXPECT_EQ(hooks.shown[0].caption, QStringLiteral("New UDT1"));
    EXPECT_EQ(hooks.shown[1].caption, QStringLiteral("New UDT2"));
}

// Data types and instructions in use are not removed: the message names the
// first user. Unused ones go, the project is marked changed and the tree rebuilt.
TEST_F(NodeCommands, TypesInUseAreRefused)
{
    sim.Tags.ListOfDTs.append({"R1", "Conveyor", "recipe[4]"});
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", "Recipe is used by the tag R1 (Conveyor) and cannot be removed.",
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    choose({OrgKind::DataType, "", "Recipe"}, "mnuEUDT", 5);
    dialogs.expectBox("Varnholt", "Valve is used by a rung of Belt of Conveyor and cannot be removed.",
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    choose({OrgKind::AOI, "", "Valve"}, "mnuAOIRout", 2);
    EXPECT_TRUE(tables.calls.isEmpty());
    EXPECT_FALSE(sim.FileChgd);

    sim.Tags.ListOfDTs.clear();
    sim.Tags.ListOfDTs.append({"V1", kControllerScope, "Valve"});
    dialogs.expectBox("Varnholt", "Valve is used by the tag V1 and cannot be removed.", platform::MsgButtons::OK,
                      platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    choose({OrgKind::AOI, "", "Valve"}, "mnuAOIRout", 5);

    choose({OrgKind::DataType, "", "Recipe"}, "mnuEUDT", 2);
    EXPECT_EQ(tables.calls, (QStringList{"CopyUDT Recipe", "DelFromUDTData Recipe"}));
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(hooks.calls, (QStringList{"removeDataType Recipe"}));
}

// A type another definition is built from stays too: a member of a data
// type, a parameter or a local tag of an instruction of it would otherwise
// name a type the project no longer has, and the project would not open.
TEST_F(NodeCommands, TypesADefinitionIsBuiltFromAreRefused)
{
    const auto udt = [](const QString &name, const QString &member, const QString &type) {
        UDTRow r;
        r[udtfield::Name] = name;
        r[udtfield::MemberName] = member;
        r[udtfield::DataType] = type;
        return r;
    };
    const struct {
        const char *why;
        std::function<void(Simulator &)> build;
        const char *node;
        bool instruction;
        const char *message;
    } cases[] = {
        {"member of another type",
         [&](Simulator &s) {
             s.Types.UDTData.push_back(udt("Batch", "", ""));
             s.Types.UDTData.push_back(udt("", "Steps", "Recipe[4]"));
         },
         "Recipe", false, "Recipe is used by the member Steps of the data type Batch and cannot be removed."},
        {"instruction parameter",
         [](Simulator &s) {
             AOIParRow p;
             p[parfield::Owner] = "Mixer";
             p[parfield::Name] = "Cfg";
             p[parfield::DataType] = "recipe";
             s.Types.AOIPars.push_back(p);
         },
         "Recipe", false, "Recipe is used by the parameter Cfg of Mixer and cannot be removed."},
        {"local tag of another instruction",
         [](Simulator &s) {
             // Belt's call of Valve would be named first.
             for (ProgRow &row : s.ProgData)
                 if (row[progfield::RungText].startsWith(QStringLiteral("Valve(")))
                     row[progfield::RungText] = QStringLiteral(";");
             AOITagRow t;
             t[aoitagfield::Owner] = "Mixer";
             t[aoitagfield::Name] = "Inner";
             t[aoitagfield::DataType] = "Valve";
             s.Types.AOITags.push_back(t);
         },
         "Valve", true, "Valve is used by the local tag Inner of Mixer and cannot be removed."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        sim.Types.UDTData.clear();
        sim.Types.AOIPars.clear();
        sim.Types.AOITags.clear();
        c.build(sim);
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Varnholt", c.message, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                          platform::MsgAnswer::OK);
        if (c.instruction)
            choose({OrgKind::AOI, "", c.node}, "mnuAOIRout", 5);
        else
            choose({OrgKind::DataType, "", c.node}, "mnuEUDT", 5);
        dialogs.verifyAllShown();
        EXPECT_TRUE(tables.calls.isEmpty());
        EXPECT_FALSE(sim.FileChgd);
    }
    // A type's own members and its own rows never hold it back.
    sim.Types.UDTData.clear();
    sim.Types.AOIPars.clear();
    sim.Types.AOITags.clear();
    sim.Types.UDTData.push_back(udt("Recipe", "", ""));
    sim.Types.UDTData.push_back(udt("", "Qty", "DINT"));
    choose({OrgKind::DataType, "", "Recipe"}, "mnuEUDT", 5);
    EXPECT_EQ(tables.calls, (QStringList{"DelFromUDTData Recipe"}));
}

TEST_F(NodeCommands, InstructionPasteTakesAFreeName)
{
    AOIDefnRow valve1;
    valve1[defnfield::Name] = "Valve1";
    sim.Types.AOIDefns.push_back(valve1);
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", kNothingToPasteAOI, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::OK);
    choose({OrgKind::Skeleton, "", "Add-On Instructions"}, "mnuAddOnI", 5); // nothing copied
    dialogs.verifyAllShown();
    EXPECT_TRUE(tables.calls.isEmpty());
    tables.clip = "Valve";
    choose({OrgKind::Skeleton, "", "Add-On Instructions"}, "mnuAddOnI", 5);
    choose({OrgKind::Skeleton, "", "Add-On Instructions"}, "mnuAddOnI", 5);
    EXPECT_EQ(tables.calls, (QStringList{"PasteAOI Valve2", "PasteAOI Valve3"}));
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(hooks.calls, (QStringList{"rebuild 1", "rebuild 1"}));
}

// A paste whose clipboard holds nothing says so and leaves the project as
// it was: not marked changed, the tree not rebuilt.
TEST_F(NodeCommands, APasteWithNothingCopiedSaysSoAndChangesNothing)
{
    tables.filled = false;
    const struct {
        NodeRef node;
        const char *menu;
        QString told;
        const char *call;
    } cases[] = {
        {{OrgKind::Category, "", "User-Defined"}, "mnuUserD", kNothingToPasteDataType, "PasteUDT"},
        {{OrgKind::Program, "Fast", "Conveyor"}, "mnuEProg", kNothingToPasteRoutine, "PasteProgAttrs Conveyor"},
    };
    for (const auto &c : cases) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Varnholt", c.told, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                          platform::MsgAnswer::OK);
        tables.calls.clear();
        choose(c.node, c.menu, 5);
        dialogs.verifyAllShown();
        EXPECT_EQ(tables.calls, QStringList{QString::fromLatin1(c.call)}) << c.menu;
        EXPECT_FALSE(sim.FileChgd) << c.menu;
        EXPECT_TRUE(hooks.calls.isEmpty()) << c.menu;
    }
    // A trend's Paste with no trend copied.
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", kNothingToPasteTrend, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::OK);
    const std::size_t trends = sim.COTree.TrendData.size();
    choose({OrgKind::Skeleton, "", "Trends"}, "mnuTrs", 6);
    dialogs.verifyAllShown();
    EXPECT_EQ(sim.COTree.TrendData.size(), trends);
    EXPECT_FALSE(sim.FileChgd);
    EXPECT_TRUE(hooks.calls.isEmpty());
}

TEST_F(NodeCommands, NoNewInstructionOrImportWhileScanning)
{
    // Refused while the scan runs, and the student is told why.
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt", kGoOfflineToCreateAOI, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::OK);
    dialogs.expectBox("Varnholt", kGoOfflineToImportAOI, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::OK);
    dialogs.expectBox("Varnholt", kGoOfflineToImportDataType, platform::MsgButtons::OK,
                      platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    sim.ScanningIsOn = true;
    choose({OrgKind::Skeleton, "", "Add-On Instructions"}, "mnuAddOnI", 0);
    choose({OrgKind::Category, "", "Add-On-Defined"}, "mnuAddOnD", 1);
    choose({OrgKind::Category, "", "User-Defined"}, "mnuUserD", 1);
    EXPECT_TRUE(hooks.shown.empty());
    dialogs.verifyAllShown();
    sim.ScanningIsOn = false;
    choose({OrgKind::Category, "", "Add-On-Defined"}, "mnuAddOnD", 1);
    choose({OrgKind::Category, "", "User-Defined"}, "mnuUserD", 1);
    ASSERT_EQ(hooks.shown.size(), 2u);
    EXPECT_EQ(hooks.shown[0].cmd, OrgCommand::ImportAOI);
    EXPECT_EQ(hooks.shown[1].cmd, OrgCommand::ImportDataType);
}

// Del and the other real keys act on a data type only while one is the node
// clicked; a key no menu of the clicked node shows is left to the tree.
TEST_F(NodeCommands, RealShortcuts)
{
    namespace k = platform::keys;
    commands.mouseUp(1, tree, at({OrgKind::Task, "", "Fast"}));
    EXPECT_TRUE(commands.shortcut(k::Delete, 0)); // the task menu shows Del greyed: taken, nothing done
    commands.mouseUp(1, tree, at({OrgKind::Skeleton, "", "Tasks"}));
    EXPECT_FALSE(commands.shortcut(k::Delete, 0));
    EXPECT_TRUE(tables.calls.isEmpty());

    commands.mouseUp(1, tree, at({OrgKind::DataType, "", "Recipe"}));
    EXPECT_TRUE(commands.shortcut('C', k::CtrlMask));
    EXPECT_TRUE(commands.shortcut('V', k::CtrlMask)); // shown disabled: nothing
    EXPECT_TRUE(commands.shortcut(k::Delete, 0));
    EXPECT_FALSE(commands.shortcut('C', 0));
    EXPECT_EQ(tables.calls, (QStringList{"CopyUDT Recipe", "DelFromUDTData Recipe"}));
}

// A key the clicked node's menu shows beside an item runs that item (Ctrl+P
// prints what the node's Print item names); Ctrl+P on a node whose menu
// shows it nowhere is the controller properties' key.
TEST_F(NodeCommands, KeysTheClickedNodesMenuShowsRunItsItems)
{
    namespace k = platform::keys;
    const struct {
        NodeRef node;
        int key;
        int shift;
        OrgCommand ran;
    } cases[] = {
        {{OrgKind::Routine, "MainProgram", "Fast"}, 'P', k::CtrlMask, OrgCommand::PrintLadder},
        {{OrgKind::ProgramTags, "Conveyor", "Program Tags"}, 'P', k::CtrlMask, OrgCommand::PrintProjTags},
        {{OrgKind::Skeleton, "", "Controller Tags"}, 'P', k::CtrlMask, OrgCommand::PrintProjTags},
        {{OrgKind::DataType, "", "Recipe"}, 'P', k::CtrlMask, OrgCommand::PrintUDTSheet},
        {{OrgKind::AOIType, "", "Valve"}, 'P', k::CtrlMask, OrgCommand::PrintAOIDTSheet},
        {{OrgKind::AOI, "", "Valve"}, 'P', k::CtrlMask, OrgCommand::PrintAOIDefn},
        {{OrgKind::AOITags, "Valve", "Parameters and Local Tags"}, 'P', k::CtrlMask, OrgCommand::PrintAOITags},
        {{OrgKind::AOIRoutine, "Valve", "Logic"}, 'P', k::CtrlMask, OrgCommand::PrintLadder},
        {{OrgKind::Skeleton, "", "Controller"}, 'P', k::CtrlMask, OrgCommand::PrintContrProps},
        {{OrgKind::Task, "", "Fast"}, 'P', k::CtrlMask, OrgCommand::PrintContrProps},
        {{OrgKind::AOITags, "Valve", "Parameters and Local Tags"}, 'W', k::CtrlMask, OrgCommand::NewLocalTag},
        {{OrgKind::AOI, "", "Valve"}, 'L', k::CtrlMask, OrgCommand::BrowseLogic},
        {{OrgKind::Routine, "MainProgram", "Fast"}, 'E', k::CtrlMask, OrgCommand::CrossReference},
        {{OrgKind::Routine, "MainProgram", "Fast"}, k::Return, k::AltMask, OrgCommand::RoutineProps},
    };
    for (const auto &c : cases) {
        hooks.shown.clear();
        commands.mouseUp(1, tree, at(c.node));
        EXPECT_TRUE(commands.shortcut(c.key, c.shift)) << c.node;
        ASSERT_EQ(hooks.shown.size(), 1u) << c.node << ' ' << c.key;
        EXPECT_EQ(hooks.shown[0].cmd, c.ran) << c.node << ' ' << c.key;
    }
}

// Del on a routine deletes it and Ctrl+C on an instruction copies it, as
// their menus' items do.
TEST_F(NodeCommands, TheDeleteAndCopyKeysActOnTheClickedNode)
{
    namespace k = platform::keys;
    commands.mouseUp(1, tree, at({OrgKind::Routine, "MainProgram", "Fast"}));
    EXPECT_TRUE(commands.shortcut(k::Delete, 0));
    EXPECT_FALSE(routineNames(sim, 1).contains(QStringLiteral("Fast")));
    refill();
    commands.mouseUp(1, tree, at({OrgKind::AOI, "", "Valve"}));
    EXPECT_TRUE(commands.shortcut('C', k::CtrlMask));
    EXPECT_EQ(tables.calls, (QStringList{"CopyAOI Valve"}));
}

} // namespace
