// The instruction palette: its tabs and buttons, and the press, click,
// move and release of a button on the virtual clock.

#include "tests/simulator/ladder/model/ladderfixture.h"

#include "platform/clock/virtualclock.h"
#include "simulator/editing/editor/palette.h"
#include "simulator/editing/editor/palettepress.h"
#include "simulator/ladder/model/routinecommands.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::editor;

namespace {

QStringList keysOf(const std::vector<PaletteButton> &buttons)
{
    QStringList k;
    for (const PaletteButton &b : buttons)
        k << (b.separator ? QStringLiteral("|") : b.key);
    return k;
}

TEST(PaletteTabs, TheTwentyNineGroupsInOrder)
{
    const auto &tabs = paletteTabs();
    ASSERT_EQ(tabs.size(), 29u);
    EXPECT_EQ(tabs.front().caption, "Favorites");
    EXPECT_EQ(tabs[1].caption, "Add-On");
    EXPECT_EQ(tabs[9].caption, "File/Misc.");
    EXPECT_EQ(tabs.back().caption, "Debug");
    EXPECT_EQ(paletteTabToolTip(tabs[9].caption), "Element Group: File/Misc.");
    // Every key once per tab, and none with the shortened spellings the
    // drawing tables must not need.
    for (const PaletteTab &tab : tabs) {
        EXPECT_EQ(QSet<QString>(tab.keys.begin(), tab.keys.end()).size(), tab.keys.size()) << tab.caption.toStdString();
        for (const char *shortened : {"SWP", "SIZ", "DTO"})
            EXPECT_FALSE(tab.keys.contains(shortened)) << tab.caption.toStdString();
    }
    EXPECT_EQ(paletteImageKeys().size(), 175);
}

TEST(PaletteTabs, ButtonsOfEachTab)
{
    struct Case {
        const char *tab;
        QStringList keys;
    };
    const QStringList head{"Rung", "Branch", "Branch Level", "|"};
    const Case cases[] = {
        {"Favorites", head + QStringList{"XIC", "XIO", "OTE", "OTU", "OTL"}},
        {"Bit", head + QStringList{"XIC", "XIO", "OTE", "OTL", "OTU", "ONS", "OSR", "OSF"}},
        {"Move/Logical", head + QStringList{"MOV", "MVM", "AND", "OR", "XOR", "NOT", "SWPB", "CLR", "BTD"}},
        {"File/Misc.", head + QStringList{"FAL", "FSC", "COP", "FLL", "AVE", "SRT", "STD", "SIZE", "CPS"}},
        {"ASCII Conversion", head + QStringList{"DTOS", "STOD", "RTOS", "STOR", "UPPER", "LOWER"}},
        {"Sequencer", head + QStringList{"SQI", "SQO", "SQL"}},
        {"Debug", head + QStringList{"BPT", "TPT"}},
    };
    for (const Case &c : cases) {
        const auto buttons = paletteButtons(c.tab, {}, false);
        ASSERT_TRUE(buttons) << c.tab;
        EXPECT_EQ(keysOf(*buttons), c.keys) << c.tab;
        EXPECT_FALSE((*buttons)[2].enabled) << c.tab;
        for (const PaletteButton &b : *buttons)
            if (!b.separator && b.key != "BPT" && b.key != "TPT") {
                EXPECT_EQ(b.toolTip, b.key);
                EXPECT_EQ(b.imageKey, b.key);
            }
    }
    const auto debug = *paletteButtons("Debug", {}, false);
    EXPECT_EQ(debug[4].toolTip, "Breakpoint");
    EXPECT_EQ(debug[5].toolTip, "TracePoint");
    EXPECT_FALSE(paletteButtons("favorites", {}, false)) << "captions are matched exactly";
    EXPECT_TRUE((*paletteButtons("Bit", {}, true))[2].enabled) << "a branch selected keeps Branch Level usable";
}

TEST(PaletteTabs, AddOnTabFollowsTheInstructionTable)
{
    TypeTables types;
    EXPECT_EQ(keysOf(*paletteButtons(kAddOnTab, addOnNames(types), false)),
              (QStringList{"Rung", "Branch", "Branch Level"}))
        << "no instruction: the head without a separator";
    types.AOIDefns.resize(4);
    types.AOIDefns[1][defnfield::Name] = "Mixer";
    types.AOIDefns[3][defnfield::Name] = "Valve";
    EXPECT_EQ(keysOf(*paletteButtons(kAddOnTab, addOnNames(types), false)),
              (QStringList{"Rung", "Branch", "Branch Level", "Mixer", "Valve"}));
    types.AOIDefns[1][defnfield::Name] = "Blender";
    EXPECT_EQ(addOnNames(types), (QStringList{"Blender", "Valve"})) << "a rename shows at the next build";
    types.AOIDefns[1][defnfield::Name].clear();
    types.AOIDefns[3][defnfield::Name].clear();
    EXPECT_TRUE(addOnNames(types).isEmpty());
}

TEST(PaletteTabs, BranchLevelFollowsTheSelection)
{
    Simulator sim;
    laddertest::ProgBuilder b(sim);
    b.program("Main").routine("MainRoutine").rung("XIC(a)[XIC(b),XIC(c)]OTE(d);", "");
    b.load();
    sim.Routines.Organizer.LatestProg = "Main";
    sim.Routines.Organizer.LatestRout = "MainRoutine";
    NumberRouts(sim);
    sim.Routines.RungSel = 0;
    struct Case {
        int instr;
        bool branch;
    };
    for (const Case &c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{4, true}, Case{6, true}, Case{7, false}}) {
        sim.Routines.InstrSel = c.instr;
        EXPECT_EQ(branchSelected(sim), c.branch) << c.instr;
        EXPECT_EQ((*paletteButtons("Bit", {}, branchSelected(sim)))[2].enabled, c.branch) << c.instr;
    }
}

// The palette's side of the window, recorded.
struct SpyHost : PaletteHost {
    bool scanning = false, project = true, tagView = false, isOffline = true, prepareFails = false;
    int rung = 0, instr = 1;
    std::vector<PaletteHit> hits;
    QStringList calls;
    bool ScanningIsOn() const override { return scanning; }
    bool ProjIsOpen() const override { return project; }
    bool tagViewShown() const override { return tagView; }
    bool offline() const override { return isOffline; }
    int RungSel() const override { return rung; }
    int InstrSel() const override { return instr; }
    std::vector<PaletteHit> buttons() const override { return hits; }
    void ClearParam() override { calls << "clear"; }
    void closeEntryAndMap() override { calls << "closeEntry"; }
    void AddNewInstr(const QString &key) override { calls << "add " + key; }
    bool prepareDrag(const QString &key, QPointF) override
    {
        calls << "prepare " + key;
        return !prepareFails;
    }
    void startDrag() override { calls << "drag"; }
    void dropPrepared() override { calls << "dropPrepared"; }
    void dragReleased() override { calls << "released"; }
    void refusedWhileRunning() override { calls << "go offline"; }
    void refusedOverTagView() override { calls << "open a routine"; }
};

// Buttons 24 px wide (360 twips) from x 0: Rung, Branch, Branch Level,
// separator, XIC, then empty toolbar.
struct PaletteFixture : ::testing::Test {
    platform::VirtualClock clock{10000};
    SpyHost host;
    PaletteController palette{host};
    void SetUp() override
    {
        const QStringList keys{"Rung", "Branch", "Branch Level", "", "XIC"};
        for (int i = 0; i < keys.size(); ++i)
            host.hits.push_back({keys[i], QRectF(i * 360.0, 0, 360, 300), keys[i] != "Branch Level"});
    }
    double xOf(int button) const { return button * 360.0 + 100; }
    void press(int button, int mouse = PaletteController::kLeft) { palette.MouseDown(mouse, xOf(button), 150); }
    // A release over the same button: the click, then the release.
    void release(const QString &key)
    {
        palette.ButtonClick(key);
        palette.MouseUp();
    }
};

TEST_F(PaletteFixture, AQuickClickInsertsOnlyWhenEditingIsAllowed)
{
    // tells: the student reads that the program is edited Offline only.
    struct Case {
        const char *name;
        void (*set)(SpyHost &);
        bool inserts;
        bool tells;
    };
    const Case cases[] = {
        {"Offline with a selection", [](SpyHost &) {}, true, false},
        {"the rung itself selected", [](SpyHost &h) { h.instr = 0; }, true, false},
        {"Online or Step Mode", [](SpyHost &h) { h.isOffline = false; }, false, true},
        {"scanning", [](SpyHost &h) { h.scanning = true; }, false, true},
        {"no project", [](SpyHost &h) { h.project = false; }, false, false},
        {"a tag view shown", [](SpyHost &h) { h.tagView = true; }, false, false},
        {"no element position", [](SpyHost &h) { h.instr = -1; }, false, false},
        {"no rung", [](SpyHost &h) { h.rung = -1; }, false, false},
    };
    for (const Case &c : cases) {
        SpyHost fresh;
        fresh.hits = host.hits;
        host = fresh;
        c.set(host);
        press(4);
        clock.advance(100);
        release("XIC");
        EXPECT_EQ(host.calls.contains("add XIC"), c.inserts) << c.name;
        EXPECT_EQ(host.calls.count("go offline"), c.tells ? 1 : 0) << c.name;
        EXPECT_EQ(host.calls.count("open a routine"), host.tagView ? 1 : 0) << c.name;
        // Every click ends its press, so no picture is prepared after it
        // (also not with a tag view shown, where it would stay over the pane).
        EXPECT_EQ(palette.PressTick(), 0u) << c.name;
        clock.advance(1000);
        EXPECT_FALSE(host.calls.contains("prepare XIC")) << c.name;
        palette.MouseUp();
    }
}

TEST_F(PaletteFixture, HeldButtons)
{
    // Held one second: prepared, and the click still inserts.
    press(4);
    clock.advance(1000);
    EXPECT_TRUE(palette.prepared());
    EXPECT_EQ(palette.DragKind(), "NewInstr");
    release("XIC");
    EXPECT_TRUE(host.calls.contains("add XIC"));

    // Held five seconds: nothing inserted, and the picture and spots go.
    host.calls.clear();
    press(4);
    clock.advance(5000);
    release("XIC");
    EXPECT_EQ(host.calls, (QStringList{"clear", "closeEntry", "prepare XIC", "dropPrepared"}));

    // Released away from the button after the preparation: the same.
    host.calls.clear();
    press(0);
    clock.advance(600);
    EXPECT_EQ(palette.DragKind(), "NewRung");
    palette.MouseUp();
    EXPECT_EQ(host.calls.last(), "dropPrepared");

    // Held and moved: the drag starts, and its release goes to the drop code.
    host.calls.clear();
    press(4);
    clock.advance(600);
    palette.MouseMove(PaletteController::kLeft);
    EXPECT_EQ(palette.DragElement(), "XIC");
    palette.MouseUp();
    EXPECT_EQ(host.calls, (QStringList{"clear", "closeEntry", "prepare XIC", "drag", "released"}));
    EXPECT_EQ(palette.PressTick(), 0u);
    EXPECT_TRUE(palette.DragKind().isEmpty());
}

TEST_F(PaletteFixture, MovesBeforeAndWithoutPreparation)
{
    // A move 501 ms after the press, before the timer has run, prepares
    // first: the drag never starts empty.
    press(4);
    clock.setTicks(clock.ticks() + 501);
    palette.MouseMove(PaletteController::kLeft);
    EXPECT_EQ(host.calls.mid(2), (QStringList{"prepare XIC", "drag"}));
    clock.advance(100);
    EXPECT_EQ(host.calls.count("prepare XIC"), 1) << "the timer then prepares nothing more";

    // Too early, the wrong button held: no drag.
    host.calls.clear();
    press(4);
    clock.setTicks(clock.ticks() + 500);
    palette.MouseMove(PaletteController::kLeft);
    clock.setTicks(clock.ticks() + 10);
    palette.MouseMove(2);
    EXPECT_FALSE(host.calls.contains("drag"));

    // On the separator or empty toolbar nothing is prepared, and no move drags.
    for (double x : {xOf(3), xOf(7)}) {
        host.calls.clear();
        palette.MouseDown(PaletteController::kLeft, x, 150);
        clock.advance(600);
        palette.MouseMove(PaletteController::kLeft);
        EXPECT_EQ(host.calls, (QStringList{"clear", "closeEntry"})) << x;
        EXPECT_EQ(palette.PressTick(), 0u);
    }
}

TEST_F(PaletteFixture, PressesThatStartNothing)
{
    // The disabled "Branch Level" takes no press at all.
    press(2);
    clock.advance(600);
    EXPECT_TRUE(host.calls.isEmpty());

    // A right press accepts and hides the entry box, nothing more.
    press(4, 2);
    clock.advance(600);
    EXPECT_EQ(host.calls, (QStringList{"clear", "closeEntry"}));
    EXPECT_EQ(palette.PressTick(), 0u);

    // While scanning or without a project only the highlight goes; the
    // running program's student is told why.
    struct Case {
        void (*set)(SpyHost &);
        QStringList calls;
    };
    for (const Case &c : {Case{+[](SpyHost &h) { h.scanning = true; }, {"clear", "go offline"}},
                          Case{+[](SpyHost &h) { h.project = false; }, {"clear"}}}) {
        host.calls.clear();
        host.scanning = false;
        host.project = true;
        c.set(host);
        press(4);
        clock.advance(600);
        EXPECT_EQ(host.calls, c.calls);
    }
}

} // namespace
