// The Search menu as logic: the target each item works on, the Go To and
// Cross Reference starting states, the Results line selections, the search
// history with the box's list, and the search step over a small project.

#include "simulator/editing/searchmenu/searchmenu.h"

#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/searchview.h"
#include "tests/simulator/ladder/model/ladderfixture.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// One row of the table below: the views on screen and the two answers they should give. The
// answers are kept apart because they can differ: an AOI view that is open but hidden behind the
// ladder gives Tags for the dialog and Routines for the step.
struct ViewsCase {
    const char *name;
    SearchViews views;
    SearchTarget dialog;
    SearchTarget step;
};

TEST(SearchTargets, EachViewDecidesDialogAndSearchStep)
{
    using T = SearchTarget;
    // Each row names only the view flags it turns on; the others keep their defaults, so a row
    // shows the effect of exactly those flags.
    const ViewsCase cases[] = {
        {"nothing shown", {}, T::Routines, T::Routines},
        {"ladder", {.ladderVisible = true}, T::Routines, T::Routines},
        {"monitor tags", {.fvVisible = true}, T::Tags, T::Tags},
        {"edit tags", {.etVisible = true}, T::Tags, T::Tags},
        {"aoi view open, hidden, ladder shown", {.aoiEtOpen = true, .ladderVisible = true}, T::Tags, T::Routines},
        {"aoi monitor open and visible", {.aoiFvOpen = true, .aoiVisible = true}, T::Tags, T::Tags},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(findDialogTarget(c.views), c.dialog) << c.name;
        EXPECT_EQ(searchStepTarget(c.views), c.step) << c.name;
    }
}

TEST(SearchGoTo, TagAndRungForms)
{
    // Each source holds a different text, so the tag that comes back tells which source was read.
    // The blanks around some of them show whether that source is trimmed on the way.
    GoToSources s;
    s.aoiEtGridTag = " InPar ";
    s.aoiFvGridTag = "Local1";
    s.etGridTag = "  Motor  ";
    s.fvGridTag = " Pump";
    s.txtLabel = " Tank.Level ";
    s.latestRout = "MainRoutine";
    s.rungSel = 3;

    struct Case {
        const char *name;
        SearchViews views;
        // An empty optional is not used by the rows below, all of which expect a tag; the loop may
        // therefore dereference it without a check.
        std::optional<QString> tag; // nullopt: rung form
    };
    // The rows fix the order of precedence by turning on several views at once. In the first,
    // etVisible would give "Motor" and aoiFvOpen "Local1", yet "InPar" is expected, so the AOI
    // edit view is asked before both. In the third, the edit view is asked before the monitor
    // view.
    const Case cases[] = {
        {"aoi edit view wins", {.etVisible = true, .aoiEtOpen = true, .aoiFvOpen = true}, QString("InPar")},
        {"aoi monitor view", {.fvVisible = true, .aoiFvOpen = true}, QString("Local1")},
        {"edit tags trimmed", {.etVisible = true, .fvVisible = true}, QString("Motor")},
        {"monitor tags", {.fvVisible = true}, QString("Pump")},
        {"operand box, not trimmed", {.ladderVisible = true, .operandTextHighlight = true}, QString(" Tank.Level ")},
    };
    for (const auto &c : cases) {
        const auto g = goToStart(c.views, s);
        // The result is empty when there is nothing to go to, so this has to be an ASSERT: the
        // lines after it dereference g.
        ASSERT_TRUE(g) << c.name;
        EXPECT_TRUE(g->tagForm) << c.name;
        EXPECT_EQ(g->request.PasstxtSet, *c.tag) << c.name;
        EXPECT_EQ(g->request.txtSet, *c.tag) << c.name;
        EXPECT_EQ(g->request.list, (QStringList{"Cross Reference", "Edit", "Monitor", "Properties", "Tag"})) << c.name;
        // The index counts from zero in the list just compared, so 4 is "Tag".
        EXPECT_EQ(g->request.selected, 4) << c.name;
    }

    EXPECT_FALSE(goToStart({}, s)) << "nothing shown: nothing happens";

    // The rung form is tried with no rung selected and with an AOI routine. The -1 is passed on as
    // the text "-1", and of "AOI_Valve_Logic" only the last part, "Logic", is handed over.
    s.rungSel = -1;
    s.latestRout = "AOI_Valve_Logic";
    // The ladder alone gives the rung form; with operandTextHighlight also set, as in the last row
    // of the table above, it gives the tag form.
    const auto rung = goToStart({.ladderVisible = true}, s);
    ASSERT_TRUE(rung);
    EXPECT_FALSE(rung->tagForm);
    EXPECT_EQ(rung->request.txtSet, "-1");
    EXPECT_EQ(rung->request.PasstxtSet, "Logic");
    EXPECT_EQ(rung->request.list,
              (QStringList{"Called Routines", "Calling Routines", "Cross Reference", "Edit", "Properties", "Rung"}));
    // Here the list has six lines, so 5 is the last one, "Rung".
    EXPECT_EQ(rung->request.selected, 5);
}

// A folder or a built-in collection is refused with the reason; any other
// node the rules give no kind (a trend, a predefined, module-defined or
// string type) is shown as the kind the pane showed last.
TEST(SearchCrossRef, DecidedByNodeKind)
{
    // In type and scope an empty optional means that the start state must leave the value unset.
    // That is not the same as an empty string: the program row expects a scope that is set and
    // holds QString(), although its node has "MainTask" as parent.
    struct Case {
        const char *name;
        CrossRefNode node;
        bool show;
        std::optional<int> type;
        std::optional<QString> scope;
    };
    const Case cases[] = {
        {"slot", {OrgKind::Skeleton, "[3] 5120-IB16", {}, {}}, true, 7, std::nullopt},
        {"controller tags", {OrgKind::Skeleton, "Controller Tags", {}, {}}, false, std::nullopt, std::nullopt},
        {"data types folder", {OrgKind::Skeleton, "Data Types", {}, {}}, false, std::nullopt, std::nullopt},
        {"unscheduled folder", {OrgKind::Skeleton, "Unscheduled Programs / Phases", {}, {}}, false, std::nullopt,
         std::nullopt},
        {"task", {OrgKind::Task, "MainTask", {}, {}}, true, 6, std::nullopt},
        {"program empties the scope", {OrgKind::Program, "Second", "MainTask", {}}, true, 3, QString()},
        {"routine of a second program", {OrgKind::Routine, "Sub", "Second", {}}, true, 2, QString("Second")},
        {"aoi routine", {OrgKind::AOIRoutine, "Logic", "Valve", {}}, true, 2, QString("Valve")},
        {"user-defined type", {OrgKind::DataType, "Tank", {}, "User-Defined"}, true, 1, std::nullopt},
        {"predefined type", {OrgKind::DataType, "TIMER", {}, "Predefined"}, true, std::nullopt, std::nullopt},
        {"module-defined type", {OrgKind::DataType, "MODULE_IN", {}, "Module-Defined"}, true,
         std::nullopt, std::nullopt},
        {"the STRING type", {OrgKind::DataType, "STRING", {}, "Strings"}, false, std::nullopt, std::nullopt},
        {"aoi", {OrgKind::AOI, "Valve", {}, {}}, true, 5, std::nullopt},
        {"trend", {OrgKind::Trend, "Trend1", {}, {}}, true, std::nullopt, std::nullopt},
        {"aoi parameters and local tags", {OrgKind::AOITags, "Parameters and Local Tags", "Valve", {}}, false,
         std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        // Views and clicked tags are left empty, so the outcome can come only from the node.
        const CrossRefStart r = crossRefStart({}, c.node, {});
        EXPECT_EQ(r.ClickedOnName2, c.node.text) << c.name;
        EXPECT_EQ(r.TypeToShow, c.type) << c.name;
        EXPECT_EQ(r.scope, c.scope) << c.name;
        EXPECT_EQ(r.show, c.show) << c.name;
        // What shows nothing says why, naming the node.
        if (r.show)
            EXPECT_TRUE(r.refusal.isEmpty()) << c.name;
        else
            EXPECT_TRUE(r.refusal.startsWith("Cross Reference has nothing to show for \"" + c.node.text + "\":"))
                << c.name << ": " << r.refusal.toStdString();
    }
}

TEST(SearchCrossRef, WithoutNodeTakesTheClickedTag)
{
    // The middle tag is empty on purpose. With the monitor tags shown the first one is taken, and
    // with an AOI view open the empty second one is passed over for "InPar".
    const ClickedTags clicked{"Motor", "", "InPar"};
    auto r = crossRefStart({.fvVisible = true}, std::nullopt, clicked);
    EXPECT_EQ(r.ClickedOnName2, "Motor");
    EXPECT_EQ(r.TypeToShow, 0);
    r = crossRefStart({.aoiEtOpen = true}, std::nullopt, clicked);
    EXPECT_EQ(r.ClickedOnName2, "InPar") << "the monitor view's tag is empty";
    r = crossRefStart({.etVisible = true}, std::nullopt, {});
    // With no tag to take, both the name and the type stay unset, but show is still true: having
    // no tag is not a refusal, unlike a folder node.
    EXPECT_FALSE(r.ClickedOnName2) << "an empty tag leaves the name";
    EXPECT_FALSE(r.TypeToShow);
    EXPECT_TRUE(r.show);
}

TEST(SearchResults, RoutineHitUnderItsOwnHeader)
{
    // The lines are counted from zero with the headers included. "Rung  2,  XIC" stands at 1, 7
    // and 9 under three different headers, so the rung and instruction alone cannot pick the right
    // line.
    const QStringList lines{
        "Searching through MainProgram - MainRoutine",
        "Found:  Rung  2,  XIC,  Operand  0: Tag1",
        "Found:  Rung  4,  OTE,  Operand  0: Tag1",
        "Searching through MainProgram - Fill",
        "Found:  Rung  1,  MOV,  Operand  1: Tag1",
        "Searching through Second - Sub",
        "Found:  Rung  0,  XIC,  Operand  0: Tag1",
        "Found:  Rung  2,  XIC,  Operand  0: Tag1",
        "Searching through Valve - Logic",
        "Found:  Rung  2,  XIC,  Operand  0: Tag1",
    };
    EXPECT_EQ(SelectRoutineResult(lines, "Second", "Sub", 2, "XIC"), 7);
    EXPECT_EQ(SelectRoutineResult(lines, "MainProgram", "MainRoutine", 2, "XIC"), 1);
    EXPECT_EQ(SelectRoutineResult(lines, "Whatever", "AOI_Valve_Logic", 2, "XIC"), 9);
    EXPECT_EQ(SelectRoutineResult(lines, "Second", "Sub", 5, "XIC"), std::nullopt) << "no such hit";
    EXPECT_EQ(SelectRoutineResult(lines, "Third", "Sub", 0, "XIC"), std::nullopt) << "no such header";
    // "AOI_Odd" has no second underscore to part an instruction from a routine, so no header can
    // be formed from it and nothing is selected.
    EXPECT_EQ(SelectRoutineResult(lines, "P", "AOI_Odd", 2, "XIC"), std::nullopt);
}

TEST(SearchResults, TagNameThatBeginsALongerNameSelectsTheLastMatch)
{
    const QStringList lines{
        "Found:  MainProgram, Pump",  "Found:  Controller, Motor",  "Found:  Controller, Motor2",
        "Found:  Controller, Valve",  "Found:  Controller, MotorSpeed",
    };
    EXPECT_EQ(SelectTagResult(lines, "Controller", "  Motor "), 4);
    EXPECT_EQ(SelectTagResult(lines, "MainProgram", "Pump"), 0);
    // The scope has to match as well: Motor is listed only under Controller.
    EXPECT_EQ(SelectTagResult(lines, "MainProgram", "Motor"), std::nullopt);
}

TEST(SearchHistory, TenNewestWhileTheBoxListOnlyGrows)
{
    // The two lists run in opposite directions. After twelve texts the box holds all of them,
    // oldest first, while the entries hold the ten newest, newest first: T12 down to T3, with T1
    // and T2 dropped.
    FindHistory h;
    for (int i = 1; i <= 12; ++i)
        h.AddToList(QStringLiteral("T%1").arg(i));
    ASSERT_EQ(h.boxLines().size(), 12);
    EXPECT_EQ(h.boxLines().first(), "T1");
    ASSERT_EQ(h.entries().size(), 10);
    EXPECT_EQ(h.entries().first(), "T12");
    EXPECT_EQ(h.entries().last(), "T3");

    // A text counts as a duplicate only while it is among the entries. T1 had left them, so it is
    // added again although the box still shows it, and it pushes out T3, the oldest entry.
    h.AddToList("T1"); // dropped out: back again, twice in the box
    EXPECT_EQ(h.boxLines().count("T1"), 2);
    EXPECT_EQ(h.entries().first(), "T1");
    EXPECT_FALSE(h.entries().contains("T3"));

    // Duplicates are found regardless of letter case. Both lists keep the first spelling, "Motor",
    // while the box text follows what was entered last, "motor".
    FindHistory m;
    m.AddToList("Motor");
    m.AddToList("motor");
    EXPECT_EQ(m.boxLines(), QStringList{"Motor"});
    EXPECT_EQ(m.entries(), QStringList{"Motor"});
    EXPECT_EQ(m.boxText(), "motor");
    m.AddToList("   ");
    EXPECT_EQ(m.boxText(), "motor") << "blank text is ignored";
    EXPECT_EQ(m.boxLines().size(), 1);
}

// The windows as the search step and the menu reach them.
class FakeSearchHost : public SearchMenuHost, public RoutineFindView {
public:
    // The host keeps a reference to the simulator and reads its selection live, so the simulator
    // must outlive it.
    explicit FakeSearchHost(Simulator &sim) : m_sim(sim) {}
    bool organizerVisible() const override { return organizer; }
    SearchViews views() const override { return shown; }
    // The host is its own routine view, so calls from the search step and from the ladder search
    // land in one list, in the order they were made.
    RoutineFindView &routineView() override { return *this; }
    void FindNextTag(const QString &text, Direction d) override
    {
        // Both values go into one arg call, which fills the places in a single pass; a "%2" inside
        // the searched text would not be replaced.
        calls << QStringLiteral("tag %1 %2").arg(text, d == Direction::Up ? "up" : "down");
    }
    void focusSearchBox() override { calls << "focus"; }
    void showFindDialog(SearchTarget t, bool replace) override
    {
        // The bool is written as a number, so "dialog routines 1" is the dialog opened for
        // replacing.
        calls << QStringLiteral("dialog %1 %2").arg(t == SearchTarget::Tags ? "tags" : "routines").arg(replace);
    }
    GoToSources goToSources() const override { return {}; }
    void showGoTo(const SearchGoTo &) override { calls << "goto"; }
    void showBrowseLogic() override { calls << "browse"; }
    std::optional<CrossRefNode> selectedNode() const override { return node; }
    ClickedTags clickedTags() const override { return {}; }
    void showCrossRef(const CrossRefStart &) override { calls << "cross"; }
    // An empty optional stands for a closed Results window, which differs from an open one with no
    // lines.
    std::optional<QStringList> resultLines() const override { return results; }
    void selectResultLine(int line) override { calls << QStringLiteral("result %1").arg(line); }
    // The scope and the tag text are fixed to fit the "Controller, Motor" lines that the result
    // test supplies.
    QString scopeText() const override { return "Controller"; }
    QString tagSearchText() const override { return "Motor"; }
    // There is an instruction only while a rung is selected; with RungSel at -1 the text is empty.
    QString currentInstr() const override { return m_sim.Routines.RungSel >= 0 ? QStringLiteral("OTE") : QString(); }
    QString findTagFirstText() override { return firstText; }
    QString findRoutFirstText() override { return routFirstText; }

    void OpenRout() override { calls << "open " + m_sim.Routines.Organizer.LatestRout; }
    void ClearSelMarks() override {}
    // Unlike the other callbacks this one writes to the simulator, as the search step expects the
    // parameter selection to be gone afterwards.
    void ClearParam() override { m_sim.LadderLine.ParamSel = -1; }
    void ShowParamSel(int rung, int elem) override { calls << QStringLiteral("sel %1,%2").arg(rung).arg(elem); }
    void showStatusText(const QString &text) override { calls << "status " + text; }

    bool organizer = true;
    // By default the ladder is shown, so a test that says nothing about views searches the
    // routines.
    SearchViews shown{.ladderVisible = true};
    std::optional<QStringList> results;
    QStringList calls;
    QString firstText; // what a never-opened Find in Tags dialog would open with
    QString routFirstText; // and the Find in Routines dialog
    std::optional<CrossRefNode> node; // the organizer's selected node

private:
    Simulator &m_sim;
};

// A program of two rungs with its only routine open. Motor stands on both rungs but Lamp only on
// rung 1, so a search for Lamp has a single place to end.
class SearchStepTest : public ::testing::Test {
protected:
    SearchStepTest()
    {
        laddertest::ProgBuilder(sim)
            .program("MainProgram")
            .routine("MainRoutine")
            .rung("XIC(Start)OTE(Motor);")
            .rung("XIC(Motor)OTE(Lamp);")
            .load();
        // The loaded program is also marked as the open one. The numbers and the names describe
        // the same routine and have to be changed together.
        sim.Routines.ProgNo = 1;
        sim.Routines.RoutNo = 1;
        sim.Routines.Organizer.CurrentProg = 1;
        sim.Routines.Organizer.CurrentRout = 1;
        sim.Routines.Organizer.LatestProg = "MainProgram";
        sim.Routines.Organizer.LatestRout = "MainRoutine";
    }
    // Members are constructed in the order they are declared, so sim has to stand before host,
    // which takes a reference to it.
    Simulator sim;
    FakeSearchHost host{sim};
};

TEST_F(SearchStepTest, EmptyBoxAndEmptyDialogTextDoNothing)
{
    // With no text in the box, the dialogs or the host's first texts, neither target runs a
    // search. The empty call list at the end shows that even the focus is left alone.
    EXPECT_EQ(FindFromSearchBox(sim, host, Direction::Down), SearchRan::None);
    host.shown = {.fvVisible = true};
    EXPECT_EQ(FindFromSearchBox(sim, host, Direction::Down), SearchRan::None);
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join('|').toStdString();
}

TEST_F(SearchStepTest, BoxTextSearchesTheRoutinesAndJoinsTheHistory)
{
    sim.Search.History.setBoxText("Lamp");
    EXPECT_EQ(FindFromSearchBox(sim, host, Direction::Down), SearchRan::Routines);
    EXPECT_EQ(sim.Search.History.entries(), QStringList{"Lamp"});
    EXPECT_EQ(sim.Search.FindRoutText, "Lamp");
    EXPECT_EQ(sim.Routines.RungSel, 1);
    EXPECT_EQ(host.calls.last(), "focus");

    // An empty box searches again with the text the routine dialog holds.
    sim.Search.History.setBoxText(QString());
    // The selection is put back to the first rung, so reaching rung 1 again proves that a second
    // search ran and not that the first result was left standing.
    sim.Routines.RungSel = 0;
    sim.Routines.InstrSel = 0;
    EXPECT_EQ(FindFromSearchBox(sim, host, Direction::Down), SearchRan::Routines);
    EXPECT_EQ(sim.Routines.RungSel, 1);
}

TEST_F(SearchStepTest, TagViewSearchesWithTheTagDialogText)
{
    host.shown = {.etVisible = true};
    // The box is empty here, so the text kept from the tag dialog is searched. Once the box holds
    // "Motor", that text is used in its place.
    sim.Search.FindTagText = "Pump";
    EXPECT_EQ(FindFromSearchBox(sim, host, Direction::Up), SearchRan::Tags);
    EXPECT_EQ(host.calls, (QStringList{"tag Pump up", "focus"}));
    host.calls.clear();
    sim.Search.History.setBoxText("Motor");
    mnu_Search(sim, host, 10);
    EXPECT_EQ(host.calls, (QStringList{"tag Motor down", "focus"})) << "Results closed: as Find Next";
    host.calls.clear();
    // Both lines begin with "Controller, Motor", so the last one, index 1, is selected. The line
    // is selected after the search and the focus call, not in place of them.
    host.results = QStringList{"Found:  Controller, Motor", "Found:  Controller, Motor2"};
    mnu_Search(sim, host, 11);
    EXPECT_EQ(host.calls, (QStringList{"tag Motor up", "focus", "result 1"}));
}

TEST_F(SearchStepTest, EmptyBoxBeforeTheTagDialogWasOpenedSearchesItsFirstText)
{
    host.shown = {.etVisible = true};
    // FindTagText is still empty, so the host is asked for the text the dialog would open with.
    // That text is then stored, as the last check shows.
    host.firstText = "Tank1";
    EXPECT_EQ(FindFromSearchBox(sim, host, Direction::Down), SearchRan::Tags);
    EXPECT_EQ(host.calls, (QStringList{"tag Tank1 down", "focus"}));
    EXPECT_EQ(sim.Search.FindTagText, "Tank1");
}

// In the ladder an empty box searches for the text the Find in Routines
// dialog takes when the step loads it (the operand selected, say).
TEST_F(SearchStepTest, EmptyBoxBeforeTheRoutineDialogWasOpenedSearchesItsFirstText)
{
    host.routFirstText = "Lamp";
    EXPECT_EQ(FindFromSearchBox(sim, host, Direction::Down), SearchRan::Routines);
    EXPECT_EQ(sim.Search.FindRoutText, "Lamp");
    EXPECT_EQ(sim.Routines.RungSel, 1);
    EXPECT_EQ(host.calls.last(), "focus");
}

TEST_F(SearchStepTest, MenuIsInertWhileTheOrganizerIsHidden)
{
    host.organizer = false;
    sim.Search.History.setBoxText("Lamp");
    // The loop runs through items 0 to 11 with text in the box, so that a search item would have
    // something to do if the menu did not stop it.
    for (int i = 0; i < 12; ++i)
        mnu_Search(sim, host, i);
    EXPECT_TRUE(host.calls.isEmpty());
    host.organizer = true;
    mnu_Search(sim, host, 0);
    mnu_Search(sim, host, 1);
    mnu_Search(sim, host, 3);
    EXPECT_EQ(host.calls, (QStringList{"dialog routines 0", "dialog routines 1", "browse"}));
}

TEST_F(SearchStepTest, CrossReferenceOnANodeWithNothingToShowSaysWhy)
{
    // The Cross Reference window is called even for a refused node, and the reason follows as
    // status text. The size is asserted first because the lines after it index the list.
    host.node = CrossRefNode{OrgKind::AOITags, "Parameters and Local Tags", "Valve", {}};
    mnu_Search(sim, host, 5);
    ASSERT_EQ(host.calls.size(), 2);
    EXPECT_EQ(host.calls[0], "cross");
    EXPECT_TRUE(host.calls[1].startsWith("status Cross Reference has nothing to show for \"Parameters and Local Tags\""))
        << host.calls[1].toStdString();

    host.calls.clear();
    host.node = CrossRefNode{OrgKind::AOI, "Valve", {}, {}};
    mnu_Search(sim, host, 5);
    EXPECT_EQ(host.calls, QStringList{"cross"}) << "a node with uses shows them without a word";
}

} // namespace
} // namespace varnholt
