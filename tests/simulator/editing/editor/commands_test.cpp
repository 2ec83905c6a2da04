// The menu dispatcher: (menu, item) to the command, the requests built for
// the windows the menus open, the forces, the clipboard and the help topic.

#include "tests/simulator/ladder/model/ladderfixture.h"
#include "tests/support/scripteddialogs.h"

#include "platform/dialogs/help.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/editor/palette.h"
#include "simulator/state/prompts/filechecks.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinecommands.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/tags/values/tagtables.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::editor;

namespace {

// Records each hook call as one line of text, in call order. Tests compare the whole list, so they
// also prove that no other recorded hook ran. Every command counts as available until a test puts
// it into the unavailable set.
struct SpyHooks : LadderCommandHooks {
    std::set<LadderCommand> unavailable;
    QStringList calls;
    bool available(LadderCommand c) const override { return !unavailable.count(c); }
    void run(LadderCommand c, const QString &name) override { calls << QString("run %1 %2").arg(int(c)).arg(name); }
    void newTag(const QString &n, const QString &t) override { calls << "newTag " + n + " " + t; }
    void goTo(const GoToRequest &r) override { calls << "goTo " + r.PasstxtSet + " " + r.list.join('/'); }
    void trend(const QString &t) override { calls << "trend " + t; }
    void addLadderElement(bool d) override { calls << QString("add %1").arg(d); }
    void showHelp(const HelpChoice &h) override { calls << "help " + h.topic; }
    void tell(const QString &why) override { calls << "tell " + why; }
};

// The same index means different things in different menus, so a command is found by the pair:
// index 0 is Cut on the branch menu, New Tag on InstrnT and New Module on the module menu. An item
// without a command, or an index past the menu's end such as 99, gives the empty MenuCommand.
TEST(LadderCommands, DispatchTable)
{
    struct Case {
        LadderMenu menu;
        int index;
        MenuCommand want;
    };
    const Case cases[] = {
        {LadderMenu::InstrL1, 17, {LadderCommand::ToggleBit}},
        {LadderMenu::InstrL1, 25, {LadderCommand::GoTo, true, GoToForm::TagLong}},
        {LadderMenu::InstrL1, 5, {}},
        {LadderMenu::InstrnT, 0, {LadderCommand::NewTag}},
        {LadderMenu::InstrnT, 21, {LadderCommand::GoTo, true, GoToForm::TagShort}},
        {LadderMenu::Instruction, 11, {LadderCommand::RemoveForce}},
        {LadderMenu::JSRRout, 2, {LadderCommand::EditRoutine}},
        {LadderMenu::JSRInstr, 15, {LadderCommand::RemoveForce}},
        {LadderMenu::JSRInstr, 14, {}},
        {LadderMenu::LHSBranch, 0, {LadderCommand::CutInstr}},
        {LadderMenu::LHSBranch, 8, {LadderCommand::AddLadderElement, false}},
        {LadderMenu::LHSBranch, 4, {LadderCommand::CutInstr}},
        {LadderMenu::RHSBranch, 4, {LadderCommand::DeleteBranch}},
        {LadderMenu::RHSBranch, 8, {LadderCommand::AddBranchLevel}},
        {LadderMenu::LHSRung, 22, {LadderCommand::AddLadderElement, true}},
        {LadderMenu::LHSRung, 6, {}},
        {LadderMenu::LHSRung, 99, {}},
        {LadderMenu::Module, 0, {LadderCommand::NewModule}},
        {LadderMenu::Module, 3, {}},
        {LadderMenu::Module, 7, {LadderCommand::ModuleCrossRef}},
        {LadderMenu::Module, 9, {LadderCommand::ModuleProps}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(commandOf(c.menu, c.index), c.want) << menuName(c.menu).toStdString() << " " << c.index;
    // Every command sits on an item that can be chosen.
    for (LadderMenu m : {LadderMenu::InstrL1, LadderMenu::InstrnT, LadderMenu::Instruction, LadderMenu::JSRRout,
                         LadderMenu::JSRIL1, LadderMenu::JSRTop, LadderMenu::JSRInstr, LadderMenu::LHSBranch,
                         LadderMenu::RHSBranch, LadderMenu::LHSRung, LadderMenu::Module}) {
        const platform::PopupMenu menu = ladderMenu(m);
        // The bound of 30 lies above 25, the highest index the table gives a command, so the loop
        // covers all of those and some indexes beyond. Separators and disabled items are passed
        // over because they must map to None.
        for (int i = 0; i < 30; ++i)
            if (commandOf(m, i).cmd != LadderCommand::None) {
                EXPECT_TRUE(menu.isChoosable(i)) << menuName(m).toStdString() << " " << i;
            }
    }
}

TEST(LadderCommands, ModuleSubmenuOfTheRungMenu)
{
    const platform::PopupMenu rung = ladderMenu(LadderMenu::LHSRung);
    // These are assertions because the lines after them dereference the item and its submenu. The
    // count also fixes Module as the last item of the rung menu.
    ASSERT_EQ(rung.count(), items::LHSModule + 1);
    const platform::PopupMenuItem *module = rung.item(items::LHSModule);
    ASSERT_TRUE(module->submenu);
    EXPECT_EQ(module->caption, "Module");
    EXPECT_EQ(module->submenu->name(), "menuModule");
    EXPECT_EQ(module->submenu->item(9)->caption, "Properties");
    EXPECT_EQ(module->submenu->item(9)->shortcut, "Alt+Enter");

    // A choice arrives with the name of the menu it was made in. The submenu's name must lead to
    // the Module menu and the rung menu's own name back to the rung menu; otherwise index 0 or 9
    // would be looked up in the wrong table.
    const LadderMenuModel shown{LadderMenu::LHSRung, rung, {}};
    EXPECT_EQ(chosenMenu(shown, "menuModule").id, LadderMenu::Module);
    EXPECT_EQ(chosenMenu(shown, "mnuLHSRung").id, LadderMenu::LHSRung);

    struct Case {
        int IOIndex;
        std::optional<ModuleWindow> want;
    };
    // Modules with a properties window run from 14 to 22, and 13 and 23 test the gaps on either
    // side. Several indexes may share one window, as 15 and 17 do, and only 14 confirms with a
    // button of its own.
    const Case cases[] = {
        {0, std::nullopt},
        {13, std::nullopt},
        {14, ModuleWindow{"frmContrProps", "cmdContrPrOK"}},
        {15, ModuleWindow{"frmIB16", "cmdAnalPrOK"}},
        {17, ModuleWindow{"frmIB16", "cmdAnalPrOK"}},
        {18, ModuleWindow{"frmOB16D", "cmdAnalPrOK"}},
        {19, ModuleWindow{"frmIG16A", "cmdAnalPrOK"}},
        {22, ModuleWindow{"frmAnalO", "cmdAnalPrOK"}},
        {23, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modulePropsWindow(c.IOIndex), c.want) << c.IOIndex;
}

TEST(LadderCommands, GoToRequests)
{
    // A routine name that starts with AOI_ is shown by its last part, so AOI_Mixer_Fill becomes
    // Fill and AOI_ alone becomes empty. AOI without the underscore is an ordinary name and stays
    // whole. The preselected entry is the last of the list: 5 of 6 here, 1 of 2 and 4 of 5 below.
    GoToRequest r = goToRequest(GoToForm::Routine, "AOI_Mixer_Fill", 3, "x", "x");
    EXPECT_EQ(r.PasstxtSet, "Fill");
    EXPECT_EQ(r.txtSet, "3");
    EXPECT_EQ(r.list.size(), 6);
    EXPECT_EQ(r.selected, 5);
    EXPECT_EQ(goToRequest(GoToForm::Routine, "MainRoutine", 0, "", "").PasstxtSet, "MainRoutine");
    EXPECT_EQ(goToRequest(GoToForm::Routine, "AOI", 0, "", "").PasstxtSet, "AOI");
    EXPECT_EQ(goToRequest(GoToForm::Routine, "AOI_", 0, "", "").PasstxtSet, "");
    r = goToRequest(GoToForm::RoutineOperandTest, "Sub", 1, "?", "?");
    EXPECT_EQ(r.list, (QStringList{"New", "Rung"}));
    EXPECT_EQ(r.selected, 1);
    // The two operand arguments differ on purpose: the request must carry the last one, trimmed,
    // and not the shorter "Tank" before it.
    r = goToRequest(GoToForm::TagLong, "Main", 1, "Tank", " Tank.Level ");
    EXPECT_EQ(r.PasstxtSet, "Tank.Level");
    EXPECT_EQ(r.list, (QStringList{"Cross Reference", "Edit", "Monitor", "Properties", "Rung"}));
    EXPECT_EQ(r.selected, 4);
}

TEST(LadderCommands, TrendAndForces)
{
    // Only these five plain types give a trend name, which is the tag in angle brackets.
    // Structures and an unknown, empty type give no value, and the menu command then has nothing
    // to open.
    for (const char *t : {"REAL", "BOOL", "SINT", "INT", "DINT"})
        EXPECT_EQ(trendName(t, "Tank.Level"), QString("<Tank.Level>")) << t;
    for (const char *t : {"TIMER", "COUNTER", ""})
        EXPECT_FALSE(trendName(t, "T1")) << t;

    // The first argument is the operand as shown and the second its base address. The target is
    // built from the base, with a trailing (C) cut off, and only an address that ends in a bit of
    // an I/O word counts; everything else gives an empty list.
    EXPECT_EQ(forceTargets("Local:1:I.Data.3", "Local:1:I.Data.3"), QStringList{"Local:1:I.Data.3"});
    EXPECT_EQ(forceTargets("Local:1:I.Data.3(C)", "Local:1:I.Data.3(C)"), QStringList{"Local:1:I.Data.3"});
    EXPECT_EQ(forceTargets("PumpOut", "Local:2:O.Data.0"), QStringList{"Local:2:O.Data.0"}) << "an alias forces its base";
    EXPECT_TRUE(forceTargets("Count", "Count").isEmpty()) << "a DINT is never forced";
    EXPECT_TRUE(forceTargets("Local:1:I.Data", "Local:1:I.Data").isEmpty()) << "a whole word is no bit";
    EXPECT_TRUE(forceTargets("Arr[1,2]", "Local:1:I.Data.2,3").isEmpty());
}

TEST(LadderCommands, HelpTopics)
{
    // The sample mixes the forms the search has to cope with: leading blanks, a mnemonic after an
    // underscore or in parentheses, one that is only the start of a longer word, and a last line
    // without a line break.
    const QString index = "  Math_Instructions_ADDX\r\nMath_Instructions_(ADD)\r\nLogical_ORX_Family\r\n"
                          "Bitwise_OR_Instruction\r\nDifferences_(sub)\r\nMotion_MAS_MAFR_MCLM\r\nCompute_(CPT)";
    const HelpViews none;
    struct Case {
        const char *mnemonic;
        const char *topic;
        const char *why;
    } cases[] = {
        {"ADD", "/duroduv/Math_Instructions_ADDX.htm", "_ADD anywhere, in file order; the file's leading blanks go"},
        {"OR", "/duroduv/Logical_ORX_Family.htm", "_OR also where more capitals follow"},
        {"MAF", "/duroduv/Motion_MAS_MAFR_MCLM.htm", "_MAF inside _MAFR"},
        {"MCL", "/duroduv/Motion_MAS_MAFR_MCLM.htm", "_MCL inside _MCLM"},
        {"CPT", "/duroduv/Compute_(CPT).htm", "the last line needs no break"},
        {"add", "", "mnemonics are matched exactly"},
        {"SUB", "", "(sub) in lower case is no SUB"},
        {"TON", "", "no line for it: nothing opens"},
        {"", "/duroduv/Math_Instructions_ADDX.htm", "nothing selected, no view: the first line holding _ or ()"},
    };
    // The first line that holds the mnemonic after an underscore or inside parentheses wins, and
    // becomes the topic by adding the folder and .htm. ADD therefore opens the ADDX line although
    // (ADD) follows it.
    for (const Case &c : cases) {
        const HelpChoice h = chooseHelp(c.mnemonic, none, index);
        EXPECT_EQ(h.topic, c.topic) << c.mnemonic << ": " << c.why;
        EXPECT_FALSE(h.contents) << c.mnemonic;
        // The same index with bare line feeds must give the same topic, so no carriage return may
        // end up in the page name.
        EXPECT_EQ(chooseHelp(c.mnemonic, none, QString(index).replace("\r\n", "\n")).topic, c.topic) << c.mnemonic;
    }
    EXPECT_EQ(chooseHelp("", none, QString("Overview\r\nLadder_(XIC)")).topic, "/duroduv/Ladder_(XIC).htm")
        << "the empty mnemonic also finds ()";
    // Without an index there is nothing to search, so even a known mnemonic falls back to the
    // contents page. An index that merely lacks the mnemonic gives an empty topic instead, as TON
    // does above.
    EXPECT_EQ(chooseHelp("ADD", none, std::nullopt),
              (HelpChoice{"DURoduv.chm", "/REZuzer_5000_Software_Instruction_Set.htm", true}));
    EXPECT_TRUE(chooseHelp("", none, std::nullopt).contents) << "no selection, no view and no index: the contents";
    // With no mnemonic an open view decides before the index is searched. The flags rank in their
    // order: the data monitor beats the tag editor, which beats the ladder editor.
    EXPECT_EQ(chooseHelp("", HelpViews{true, true, true}, index).topic, "/ru5000/About_The_Data_Monitor.htm");
    EXPECT_EQ(chooseHelp("", HelpViews{false, true, true}, index).topic, "/ru5000/About_The_Tag_Editor.htm");
    EXPECT_EQ(chooseHelp("", HelpViews{false, false, true}, index).topic, "/ru5000/About_The_Ladder_Editor.htm");
}

TEST(LadderCommands, ShippedHelpOpensAPageForEachInstruction)
{
    // The index sits beside the program and the pages under help/, as the
    // build copies them.
    const QString source = QStringLiteral(VARNHOLT_SOURCE_DIR);
    const std::optional<QString> index = readHelpIndex(source + "/help", localFileSystem());
    ASSERT_TRUE(index);
    // Every instruction of the palette, and the END rung.
    QStringList mnemonics = paletteImageKeys().mid(3);
    mnemonics << "END";
    for (const QString &mnemonic : mnemonics) {
        const HelpChoice h = chooseHelp(mnemonic, HelpViews{}, index);
        // An empty topic stops the test here, since the next check would have no page to look for.
        ASSERT_FALSE(h.topic.isEmpty()) << mnemonic.toStdString();
        EXPECT_FALSE(platform::resolveHelp(source, h.file, h.topic, 0).path.isEmpty()) << h.topic.toStdString();
    }
    // The topic starts with a slash, so its field 0 is empty, field 1 is the folder and field 2
    // the page. Taking underscore parts 0 to 2 of the page then leaves its first three words,
    // which keeps the check free of the rest of the file name.
    EXPECT_EQ(chooseHelp("OR", HelpViews{}, index).topic.section('/', 2).section('_', 0, 2), "Move_and_Logical");
    // Mnemonics the index names only inside a longer one open their pages too.
    for (const auto &[mnemonic, page] : {std::pair{"PCM", "Equipment_Phase"}, std::pair{"MAF", "Motion_Instructions"},
                                         std::pair{"MCL", "Motion_Instructions"}})
        EXPECT_EQ(chooseHelp(mnemonic, HelpViews{}, index).topic.section('/', 2).section('_', 0, 1), page) << mnemonic;
    const HelpChoice first = chooseHelp("", HelpViews{}, index);
    EXPECT_FALSE(first.contents) << "nothing selected and no view: the index's first line";
    EXPECT_FALSE(platform::resolveHelp(source, first.file, first.topic, 0).path.isEmpty());
    for (const char *topic : {"/ru5000/About_The_Ladder_Editor.htm", "/ru5000/About_The_Tag_Editor.htm",
                              "/ru5000/About_The_Data_Monitor.htm"})
        EXPECT_FALSE(platform::resolveHelp(source, "RU5000.chm", topic, 0).path.isEmpty()) << topic;
}

// One program with one routine of a single rung that holds a branch, loaded anew for each test.
// The tests work through the simulator's own selection and clipboard, and the hooks catch what
// would open a window.
struct RoutineSim : ::testing::Test {
    Simulator sim;
    SpyHooks hooks;
    CommandContext ctx;
    void SetUp() override
    {
        laddertest::ProgBuilder b(sim);
        b.program("Main").routine("MainRoutine").rung("XIC(a)[XIC(b),XIC(c)]OTE(d);", "c");
        b.load();
        sim.Routines.Organizer.LatestProg = "Main";
        sim.Routines.Organizer.LatestRout = "MainRoutine";
        NumberRouts(sim);
        // The loaded routine is saved as an undo state before any edit, so that a test can take an
        // edit back and find the branch in place again.
        SaveUndo(sim);
    }
    // The command learns its target from the selection in the simulator and not from an argument,
    // so the rung and the element are set before the item runs. The result tells whether the item
    // was carried out.
    bool choose(LadderMenu m, int index, int instr)
    {
        sim.Routines.RungSel = 0;
        sim.Routines.InstrSel = instr;
        LadderMenuModel model{m, ladderMenu(m), {}};
        return runMenuItem(sim, model, index, ctx, hooks);
    }
    // Gives the element index of the branch end, or -1 once the branch is gone. The search starts
    // at 1 because element 0 holds the rung comment. Callers look it up anew each time, since an
    // edit can move or remove it.
    int bndOf()
    {
        for (int e = 1; e < 20; ++e)
            if (sim.Routines.LADS.cell(sim.Routines.ProgNo, sim.Routines.RoutNo, 0, e).startsWith("BND"))
                return e;
        return -1;
    }
};

TEST_F(RoutineSim, DeleteBranchEmptiesTheClipboardUnlessTheDeleteIsRefused)
{
    ASSERT_GT(bndOf(), 0);
    ASSERT_TRUE(choose(LadderMenu::InstrL1, 7, 1)); // Copy Instruction: XIC(a)
    const LadderClip before = sim.Edits.Clip;
    // The clipboard must hold something first: were it empty, a refused delete that wrongly
    // cleared it would look the same as one that left it alone.
    ASSERT_NE(before.kind, ClipKind::Empty);
    // While the scan runs the branch stays, and so does what was copied.
    sim.ScanningIsOn = true;
    choose(LadderMenu::RHSBranch, 4, bndOf());
    sim.ScanningIsOn = false;
    EXPECT_GT(bndOf(), 0);
    EXPECT_EQ(sim.Edits.Clip, before);

    EXPECT_TRUE(choose(LadderMenu::RHSBranch, 4, bndOf())); // Delete Branch
    EXPECT_EQ(sim.Edits.Clip.kind, ClipKind::Empty);
    EXPECT_LT(bndOf(), 0);

    // Undo brings the branch back, so Cut has the same branch to work on. The pair shows the
    // difference: Delete leaves the clipboard empty, while Cut leaves the branch in it.
    ASSERT_TRUE(UndoLastEdit(sim));
    EXPECT_TRUE(choose(LadderMenu::RHSBranch, 0, bndOf())); // Cut Branch
    EXPECT_EQ(sim.Edits.Clip.kind, ClipKind::Branch);
    EXPECT_LT(bndOf(), 0);
}

// Trend over an operand that is no plain tag opens nothing and says why.
TEST_F(RoutineSim, TrendOverAnotherTypeSaysWhy)
{
    AddToListOfDTs(sim.Tags, "T1", "TIMER");
    sim.LadderLine.ClickedOnName = "T1";
    sim.LadderLine.ClickedOnName2 = "T1";
    // The item counts as carried out although no trend opens, because the user was told why. The
    // list below holds the message alone, so the trend hook was not called.
    EXPECT_TRUE(choose(LadderMenu::InstrL1, 4, 7));
    EXPECT_EQ(hooks.calls, QStringList{"tell " + kQuickTrendTypes});
}

TEST_F(RoutineSim, HooksAndAvailability)
{
    sim.LadderLine.ClickedOnName = "?";
    sim.LadderLine.ClickedOnName2 = "?";
    ctx.newTagName = "?";
    ctx.newTagType = "BOOL";
    EXPECT_TRUE(choose(LadderMenu::InstrnT, 0, 1));
    EXPECT_TRUE(choose(LadderMenu::InstrnT, 21, 1));
    EXPECT_TRUE(choose(LadderMenu::LHSBranch, 8, 2));
    EXPECT_EQ(hooks.calls, (QStringList{"newTag ? BOOL", "goTo ? New/Rung", "add 0"}));

    // An unavailable command is refused when it is run and also shown disabled. Both are tested,
    // since runMenuItem is called here on a menu that applyAvailability has not touched.
    hooks.unavailable = {LadderCommand::NewTag, LadderCommand::GoTo};
    EXPECT_FALSE(choose(LadderMenu::InstrnT, 0, 1));
    LadderMenuModel m{LadderMenu::InstrnT, ladderMenu(LadderMenu::InstrnT), {}};
    applyAvailability(m, hooks);
    EXPECT_FALSE(m.menu.item(0)->enabled);
    EXPECT_FALSE(m.menu.item(21)->enabled);
    EXPECT_TRUE(m.menu.item(2)->enabled) << "the ladder's own commands stay";

    // A menu caption treats an ampersand as a shortcut mark, so a name such as R&D would not
    // survive a trip through one. The model carries the routine name in a field of its own.
    LadderMenuModel rout{LadderMenu::JSRRout, ladderMenu(LadderMenu::JSRRout), "R&D"};
    hooks.calls.clear();
    EXPECT_TRUE(runMenuItem(sim, rout, 2, ctx, hooks));
    EXPECT_EQ(hooks.calls, QStringList{QString("run %1 R&D").arg(int(LadderCommand::EditRoutine))})
        << "the routine comes from the menu, not from a caption";

    // The module submenu: Properties acts on the module right-clicked last,
    // and on none before any was.
    LadderMenuModel module{LadderMenu::Module, ladderMenu(LadderMenu::Module), {}};
    // The first Properties call returns true yet leaves no entry, as no module has been chosen.
    // New Module needs none and runs with an empty name, hence the trailing blank. With index 17
    // Properties passes on frmIB16, the window the table above gives for it.
    hooks.calls.clear();
    EXPECT_TRUE(runMenuItem(sim, module, items::ModProperties, ctx, hooks));
    EXPECT_TRUE(runMenuItem(sim, module, items::ModNew, ctx, hooks));
    ctx.IOIndex = 17;
    EXPECT_TRUE(runMenuItem(sim, module, items::ModProperties, ctx, hooks));
    EXPECT_EQ(hooks.calls, (QStringList{QString("run %1 ").arg(int(LadderCommand::NewModule)),
                                        QString("run %1 frmIB16").arg(int(LadderCommand::ModuleProps))}));

    // Unavailable module windows show disabled inside the rung menu too.
    hooks.unavailable = {LadderCommand::ModuleProps, LadderCommand::ModuleCrossRef};
    LadderMenuModel rung{LadderMenu::LHSRung, ladderMenu(LadderMenu::LHSRung), {}};
    // Availability has to reach down into the submenu, which the rung menu holds as part of an
    // item. Cut Rung stays enabled, so the pass touches only the commands named as unavailable.
    applyAvailability(rung, hooks);
    const platform::PopupMenu &sub = *rung.menu.item(items::LHSModule)->submenu;
    EXPECT_FALSE(sub.item(items::ModProperties)->enabled);
    EXPECT_FALSE(sub.item(items::ModCrossRef)->enabled);
    EXPECT_TRUE(sub.item(items::ModNew)->enabled);
    EXPECT_TRUE(rung.menu.item(items::LHSCutRung)->enabled);
}

} // namespace
