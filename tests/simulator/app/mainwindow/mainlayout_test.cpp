#include "simulator/app/mainwindow/mainlayout.h"

#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/organizerfill.h"
#include "simulator/files/lifecycle/lifecycleservices.h"
#include "simulator/state/simulator.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Outer size for a layout width and height with the frame metric 4.
QSize outerFor(int W, int H)
{
    return {W + 8, H + 8};
}

struct ModeCase {
    const char *name;
    bool et, fv, aoi;
    WorkMode mode;
    int holderTop, topBar;
};

TEST(MainLayout, EachModePlacesTheHolderAndTheTopBandAtBothSizes)
{
    const ModeCase cases[] = {
        {"ladder", false, false, false, WorkMode::Ladder, 147, 118},
        {"monitor tags", false, true, false, WorkMode::TagView, 186, 162},
        {"edit tags", true, false, false, WorkMode::TagView, 186, 162},
        {"AOI pane", false, false, true, WorkMode::AOIPane, 190, 162},
        {"edit tags with an AOI pane", true, false, true, WorkMode::TagView, 190, 162},
    };
    const FrameMetrics m;
    for (const QSize size : {QSize(800, 600), QSize(1280, 960)}) {
        for (const ModeCase &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << size.width() << "x" << size.height());
            LayoutMemory memory;
            LayoutInput in;
            in.outer = outerFor(size.width(), size.height());
            in.ETVisible = c.et;
            in.FVVisible = c.fv;
            in.aoiPaneLoaded = c.aoi;
            in.holderTop = c.et || c.fv ? kTagViewHolderTop : kLadderHolderTop; // as after an earlier pass
            const LayoutResult r = FormResize(memory, in, m, initialLayout());
            const int H = size.height();
            const int W = size.width();
            EXPECT_TRUE(r.moved);
            EXPECT_EQ(r.mode, c.mode);
            EXPECT_EQ(r.picLadHold.top(), c.holderTop);
            EXPECT_EQ(r.lblTopBar.height(), c.topBar);
            EXPECT_EQ(r.tagView.has_value(), c.et || c.fv);
            EXPECT_EQ(r.redrawLadder, c.mode == WorkMode::Ladder);
            // Whatever the mode: the bands span the width, the tab strips
            // and the status bar follow the bottom, the holder stays inside.
            EXPECT_EQ(r.lblTopBar.width(), W);
            EXPECT_EQ(r.StatusBar1.width(), W);
            EXPECT_EQ(r.SSTab1.top(), H - 88);
            EXPECT_EQ(r.SSTab3.top(), H - 88);
            EXPECT_EQ(r.StatusBar1.top(), H - 17 - 4 - 19 - 19 + 4);
            EXPECT_EQ(r.MSFlexGrid1.top(), H - 17 - 137 - 4 - 19 - 19 + 2);
            EXPECT_LT(r.MSFlexGrid1.bottom(), r.StatusBar1.top());
            EXPECT_LE(r.picLadHold.right(), W);
            if (c.mode == WorkMode::Ladder) {
                EXPECT_EQ(r.picLadHold.bottom() + 1, r.SSTab1.top());
            }
            if (r.tagView) {
                // The view docks at 291, 183 and ends 3 pixels above its tabs.
                EXPECT_EQ(r.tagView->topLeft(), QPoint(291, 183));
                EXPECT_EQ(r.tagView->bottom() + 1 + 3, r.SSTab3.top());
                EXPECT_EQ(r.picLadHold.height(), H - 275);
            }
        }
    }
}

TEST(MainLayout, SizeChangeTestAndTheMaximizedRule)
{
    FrameMetrics m;
    m.cxScreen = 1024;
    m.cyScreen = 768;
    LayoutMemory memory;
    LayoutInput in;
    in.outer = outerFor(900, 700);
    // The first pass finds 0 and counts as a change; the same size again does not.
    EXPECT_TRUE(FormResize(memory, in, m, initialLayout()).changed);
    EXPECT_FALSE(FormResize(memory, in, m, initialLayout()).changed);
    in.outer = outerFor(901, 700);
    EXPECT_TRUE(FormResize(memory, in, m, initialLayout()).changed);
    // A frame metric other than 4 makes every pass a change.
    FrameMetrics wide = m;
    wide.cxFrame = 3;
    FormResize(memory, in, wide, initialLayout());
    EXPECT_TRUE(FormResize(memory, in, wide, initialLayout()).changed);
    // A restored window exactly the screen's size less its frames goes maximized.
    in.outer = outerFor(1024, 768);
    EXPECT_TRUE(FormResize(memory, in, m, initialLayout()).maximize);
    // Maximized on a 768-pixel screen whose window manager takes 28 pixels
    // for its title bar: the window's own size counts, and the status bar
    // ends at the bottom of its client area.
    in.maximized = true;
    in.outer = outerFor(1024, 740);
    const LayoutResult max = FormResize(memory, in, m, initialLayout());
    EXPECT_FALSE(max.maximize);
    EXPECT_EQ(memory.FormWidthPx, 1024);
    EXPECT_EQ(memory.FormHeightPx, 740);
    const int clientBottom = in.outer.height() - 2 * m.cyFrame - m.cyCaption - m.cyMenu;
    EXPECT_EQ(max.StatusBar1.bottom() + 1, clientBottom) << "the status bar's last row is the client's last";
}

TEST(MainLayout, TooSmallAWindowMovesNothingButTheLadderIsStillDrawn)
{
    const FrameMetrics m;
    for (const QSize size : {QSize(800, 280), QSize(312, 600)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        LayoutMemory memory;
        LayoutInput in;
        in.outer = outerFor(900, 700);
        const LayoutResult before = FormResize(memory, in, m, initialLayout());
        in.outer = outerFor(size.width(), size.height());
        const LayoutResult r = FormResize(memory, in, m, before);
        EXPECT_FALSE(r.moved);
        EXPECT_TRUE(r.changed);
        EXPECT_EQ(r.picLadHold, before.picLadHold);
        EXPECT_EQ(r.StatusBar1, before.StatusBar1);
        EXPECT_EQ(r.MSFlexGrid1, before.MSFlexGrid1);
        EXPECT_TRUE(r.redrawLadder);
    }
}

TEST(MainLayout, OrganizerHeightFollowsTheWindowAbove358Pixels)
{
    EXPECT_EQ(organizerHeight(358), std::nullopt);
    EXPECT_EQ(organizerHeight(359), 1);
    EXPECT_EQ(organizerHeight(800), 442);
}

TEST(MainLayout, TheSelectionIsMadeAgainAtItsPoint)
{
    ElemPosns posns;
    posns.reset(2, 3);
    posns.setRungTop(1, 40);
    ElemPosn &box = posns.ref(1, 2);
    box.HitLeft = 100;
    box.HitWidth = 50;
    box.ElemY = 100;
    const struct {
        const char *name;
        SelectionToRestore sel;
        std::optional<QPointF> point;
    } cases[] = {
        {"rung", {1, 0, {}, false, -1, false, false}, QPointF(0, 40)},
        {"operand line 3", {1, 2, "TON", false, 3, false, false}, QPointF(125, 131)},
        {"upper part", {1, 2, "TON", false, -1, true, false}, QPointF(125, 87)},
        {"lower part", {1, 2, "TON", false, -1, false, true}, QPointF(125, 105)},
        {"no operands", {1, 2, "AFI", true, 2, false, false}, QPointF(125, 100)},
        {"END", {1, 2, "END", false, 1, false, false}, std::nullopt},
        {"box without a line", {1, 2, "TON", false, -1, false, false}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reselectPoint(c.sel, posns), c.point) << c.name;
}

TEST(MainLayout, AFoundElementIsClickedAtItsCentreAndScrolledIntoView)
{
    // Rungs 0..3 (and the spare row); the ladder area shows 300 pixels.
    ElemPosns posns;
    posns.reset(4, 3);
    posns.setRungTop(1, 40);
    posns.setRungTop(2, 200);
    posns.setRungTop(3, 700);
    ElemPosn &near = posns.ref(1, 2);
    near.ElemX = 100;
    near.HitWidth = 50;
    near.ElemY = 100;
    near.HitTop = 80;
    near.HitHeight = 40;
    ElemPosn &far = posns.ref(3, 1);
    far.ElemX = 60;
    far.HitWidth = 20;
    far.ElemY = 760;
    far.HitTop = 740;
    far.HitHeight = 40;
    const struct {
        const char *name;
        int rung, instr, vScroll;
        int RungSel;
        QPointF point;
        std::optional<int> scrollTo;
    } cases[] = {
        {"element in view", 1, 2, 0, 1, QPointF(125, 100), std::nullopt},
        {"the rung itself", 1, 0, 0, 1, QPointF(0, 40), std::nullopt},
        {"element below the view", 3, 1, 0, 3, QPointF(70, 760), 479},
        {"already scrolled to it", 3, 1, 500, 3, QPointF(70, 760), std::nullopt},
        {"the last rung", -1, 1, 0, 3, QPointF(70, 760), 900},
        {"element above the view stays put", 1, 2, 400, 1, QPointF(125, 100), std::nullopt},
        // Go To a rung: the rung reaches down to the next one's top.
        {"a rung reaching below the view", 2, 0, 0, 2, QPointF(0, 200), 399},
        {"the last rung, as Go To End names it", 3, 0, 0, 3, QPointF(0, 700), 459},
    };
    for (const auto &c : cases) {
        const FoundSelection found = foundSelection(posns, c.rung, c.instr, c.vScroll, 900, 300);
        EXPECT_EQ(found.RungSel, c.RungSel) << c.name;
        EXPECT_EQ(found.point, c.point) << c.name;
        EXPECT_EQ(found.scrollTo, c.scrollTo) << c.name;
    }
}

// A controller whose panel file names a world.
class PanelWorldController : public LifecycleControllerStandIn {
public:
    PanelWorldController(Simulator &sim, int saved) : m_sim(sim), m_saved(saved) {}
    void LoadIO() override
    {
        ++loads;
        m_sim.Scan.CurrentWorld = m_saved;
    }
    void CloseWorlds() override
    {
        LifecycleControllerStandIn::CloseWorlds();
        m_sim.Scan.CurrentWorld = 0;
    }
    int loads = 0;

private:
    Simulator &m_sim;
    int m_saved;
};

TEST(OrganizerFill, ARefillKeepsThePanelAndItsWorld)
{
    // The panel file is read when a project opens or is created; a refill
    // after a structural change must not throw away what the student set
    // on the panel since, nor restart the world.
    const struct {
        const char *name;
        bool justStarted, newProject;
    } cases[] = {{"refill", false, false}, {"start-up open", true, false}, {"New", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Simulator sim;
        frmVarnholt window(sim);
        PanelWorldController controller(sim, 9);
        window.attach(controller);
        sim.Lifecycle.JustStarted = c.justStarted;
        sim.Lifecycle.Skip4FileNew = c.newProject;
        sim.Scan.CurrentWorld = 1;
        window.FillTreeView();
        EXPECT_EQ(controller.loads, 0);
        EXPECT_EQ(controller.worldsClosed, 0);
        EXPECT_EQ(controller.worldsStarted, 0);
        EXPECT_EQ(sim.Scan.CurrentWorld, 1);
        EXPECT_FALSE(sim.Lifecycle.Skip4FileNew);
        EXPECT_FALSE(sim.Lifecycle.JustStarted);
    }
}

} // namespace
} // namespace varnholt
