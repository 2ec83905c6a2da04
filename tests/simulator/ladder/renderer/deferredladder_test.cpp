// A long routine laid out whole and drawn only where it is needed: the
// rungs of the part asked for are drawn, the others not, and whatever the
// order of the parts asked for, every pixel ends as the drawing of the
// whole routine at once leaves it.

#include "fixtureroutines.h"

#include "platform/gfx/surface.h"
#include "simulator/ladder/renderer/deferredladder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace varnholt;
using namespace varnholt::ladder;

namespace {

// Tight rungs (one contact, one coil) beside tall ones, comments of one
// and two lines, branches, boxes, an alias line above a contact.
VectorRoutine longRoutine(int repeats)
{
    std::vector<std::vector<QString>> rungs;
    using renderertest::rung;
    for (int i = 0; i < repeats; ++i) {
        rungs.push_back(rung(QStringLiteral("Start and stop the conveyor"),
                             {"BST,1", "XIC,Start", "NXB,1", "XIC,Running", "BND,1", "XIO,Stop", "OTE,Running"}));
        rungs.push_back(rung(QString(), {"XIC,Start", "OTE,Horn"}));
        rungs.push_back(rung(QString(), {"XIC,Running", "TON,DelayTimer,5000,1200"}));
        rungs.push_back(rung(QStringLiteral("Level alarm\nchecked every scan"),
                             {"GRT,Level,80", "BST,1", "OTE,HighAlarm", "NXB,1", "OTL,Horn", "NXB,1", "BND,1"}));
        rungs.push_back(rung(QString(), {"XIC,Motor.Run", "OTE,Horn"}));
        rungs.push_back(rung(QStringLiteral("Count"), {"XIC,Motor.Run", "CTU,Counter1,100,7"}));
        rungs.push_back(rung(QString(), {"XIC,DelayTimer.DN", "MOV,Count,Display", "ADD,Count,1,Count"}));
    }
    return renderertest::routine(std::move(rungs));
}

LadderEnv viewEnv(bool running)
{
    LadderEnv env;
    env.WinWidth = 1100;
    env.holder = {900, 500};
    env.ScanningIsOn = running;
    return env;
}

QImage wholeDrawing(const VectorRoutine &routine, const MapValues &values, bool running)
{
    LadderViewState state;
    TypeTables types;
    LadderRenderer renderer(state, routine, values, types);
    auto surface = platform::Surface::createImage({800, 600});
    LadderEnv env = viewEnv(running);
    EXPECT_TRUE(renderer.DrawLadder(*surface, env).drawn);
    return surface->grab();
}

// The first row where two pictures differ, or -1.
int firstDifferentRow(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return y;
    return -1;
}

} // namespace

TEST(DeferredLadder, DrawsOnlyTheRungsOfThePartAskedFor)
{
    const VectorRoutine routine = longRoutine(20);
    const MapValues values = renderertest::demoValues();
    LadderViewState state;
    TypeTables types;
    DeferredLadder ladder(state, routine, values, types);
    auto surface = platform::Surface::createImage({800, 600});
    LadderEnv env = viewEnv(false);
    const DrawOutcome out = ladder.layOut(*surface, env);
    ASSERT_TRUE(out.drawn);
    // Laid out whole: the picture and the position tables hold every rung.
    EXPECT_EQ(ladder.rungs(), 141);
    EXPECT_EQ(state.RungCount, 141);
    EXPECT_GT(surface->height(), 10000);
    EXPECT_EQ(ladder.drawnRungs(), 0);
    EXPECT_EQ(surface->deferred(), &ladder);

    surface->setRetainedBand(QRect(0, 0, 900, 750));
    const int top = ladder.drawnRungs();
    EXPECT_GT(top, 0);
    EXPECT_LT(top, 15);
    EXPECT_TRUE(ladder.drawn(0));
    EXPECT_FALSE(ladder.drawn(140));

    // A part further down draws its own rungs, not those between.
    const int y = state.Posns.RungTop(100);
    surface->setRetainedBand(QRect(0, y, 900, 10));
    EXPECT_TRUE(ladder.drawn(100));
    EXPECT_FALSE(ladder.drawn(50));
    EXPECT_LT(ladder.drawnRungs(), top + 3);

    // Once every rung is drawn the surface asks no more.
    (void)surface->grab();
    EXPECT_EQ(ladder.drawnRungs(), ladder.rungs());
    EXPECT_EQ(surface->deferred(), nullptr);
    // A clear forgets a picture's deferred rungs.
    DeferredLadder again(state, routine, values, types);
    (void)again.layOut(*surface, env);
    EXPECT_EQ(surface->deferred(), &again);
    surface->Cls();
    EXPECT_EQ(surface->deferred(), nullptr);
}

TEST(DeferredLadder, EveryPixelAsTheWholeDrawingWhateverTheOrder)
{
    const VectorRoutine routine = longRoutine(6);
    MapValues values = renderertest::demoValues();
    values.forcesEnabled = true;
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "offline");
        const QImage whole = wholeDrawing(routine, values, running);
        for (const unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(seed);
            LadderViewState state;
            TypeTables types;
            DeferredLadder ladder(state, routine, values, types);
            auto surface = platform::Surface::createImage({800, 600});
            LadderEnv env = viewEnv(running);
            ASSERT_TRUE(ladder.layOut(*surface, env).drawn);
            ASSERT_EQ(surface->size(), whole.size());
            // Bands of a few rows anywhere, as a scrolled view asks, the
            // lower ones often first; then the rest.
            std::mt19937 random(seed);
            std::uniform_int_distribution<int> at(0, surface->height() - 1);
            std::uniform_int_distribution<int> tall(1, 300);
            for (int i = 0; i < 12; ++i)
                surface->setRetainedBand(QRect(0, at(random), surface->width(), tall(random)));
            EXPECT_LT(ladder.drawnRungs(), ladder.rungs());
            EXPECT_EQ(firstDifferentRow(surface->grab(), whole), -1);
        }
    }
}

// The routine laid out and partly drawn Offline, then drawn again in the
// running look on the same layout: every pixel as the whole running
// drawing, and nothing drawn before the view asks again.
TEST(DeferredLadder, ALayoutKeptForTheRunningLookDrawsAsTheWholeRunningDrawing)
{
    const VectorRoutine routine = longRoutine(6);
    const MapValues values = renderertest::demoValues();
    const QImage running = wholeDrawing(routine, values, true);
    LadderViewState state;
    TypeTables types;
    DeferredLadder ladder(state, routine, values, types);
    auto surface = platform::Surface::createImage({800, 600});
    LadderEnv offline = viewEnv(false);
    ASSERT_TRUE(ladder.layOut(*surface, offline).drawn);
    surface->setRetainedBand(QRect(0, 0, surface->width(), 700));
    ASSERT_GT(ladder.drawnRungs(), 0);
    state.Marks.clear();

    LadderEnv online = viewEnv(true);
    online.holder = {900, 480}; // the view lost a row to a scroll bar: no new layout
    online.hScrollValue = 30;
    ASSERT_TRUE(ladder.laidOutAs(routine, online));
    const DrawOutcome out = ladder.redrawInRunLook(*surface, online);
    EXPECT_TRUE(out.drawn);
    EXPECT_EQ(out.pictureSize, running.size());
    EXPECT_EQ(out.vScrollMax, surface->height() - 480) << "the scroll range is the view's of now";
    EXPECT_EQ(ladder.drawnRungs(), 0);
    EXPECT_EQ(surface->deferred(), &ladder);
    surface->setRetainedBand(QRect(0, 0, surface->width(), surface->height()));
    EXPECT_EQ(firstDifferentRow(surface->grab(), running), -1);
}

// What the layout reads (the cells, the window's width, the data context)
// changed since: the layout is not kept.
TEST(DeferredLadder, ALayoutIsKeptOnlyForTheSameCellsAndWindow)
{
    const VectorRoutine routine = longRoutine(2);
    const MapValues values = renderertest::demoValues();
    LadderViewState state;
    TypeTables types;
    DeferredLadder ladder(state, routine, values, types);
    auto surface = platform::Surface::createImage({800, 600});
    LadderEnv env = viewEnv(false);
    ASSERT_TRUE(ladder.layOut(*surface, env).drawn);
    VectorRoutine edited = routine;
    edited.rungs[3][1] = QStringLiteral("XIO,Other");
    VectorRoutine shorter = routine;
    shorter.rungs.pop_back();
    const struct {
        const char *what;
        const VectorRoutine &cells;
        std::function<void(LadderEnv &)> change;
        bool kept;
    } cases[] = {
        {"the same", routine, [](LadderEnv &) {}, true},
        {"the running look", routine, [](LadderEnv &e) { e.OnlinePending = true; }, true},
        {"an operand edited", edited, [](LadderEnv &) {}, false},
        {"a rung fewer", shorter, [](LadderEnv &) {}, false},
        {"a wider window", routine, [](LadderEnv &e) { e.WinWidth += 100; }, false},
        {"a wider view", routine, [](LadderEnv &e) { e.holder.setWidth(e.holder.width() + 100); }, false},
        {"another routine name", routine, [](LadderEnv &e) { e.LatestRout = QStringLiteral("AOI_Valve_Logic"); }, false},
        {"a data context shown", routine, [](LadderEnv &e) { e.contextShown = true; }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LadderEnv now = viewEnv(false);
        c.change(now);
        EXPECT_EQ(ladder.laidOutAs(c.cells, now), c.kept);
    }
}

TEST(DeferredLadder, ADrawingOverAPartNotDrawnYetDrawsItsRungsFirst)
{
    const VectorRoutine routine = longRoutine(6);
    const MapValues values = renderertest::demoValues();
    // A mark drawn over the whole picture, in XOR as the selection marks are.
    const auto mark = [](platform::Surface &s) {
        s.setDrawMode(platform::DrawMode::XorPen);
        s.box(60, 2000, 400, 2100, QColor(255, 255, 0));
        s.setDrawMode(platform::DrawMode::CopyPen);
    };
    LadderViewState wholeState;
    TypeTables types;
    LadderRenderer renderer(wholeState, routine, values, types);
    auto expected = platform::Surface::createImage({800, 600});
    LadderEnv env = viewEnv(false);
    ASSERT_TRUE(renderer.DrawLadder(*expected, env).drawn);
    mark(*expected);

    LadderViewState state;
    DeferredLadder ladder(state, routine, values, types);
    auto surface = platform::Surface::createImage({800, 600});
    LadderEnv env2 = viewEnv(false);
    ASSERT_TRUE(ladder.layOut(*surface, env2).drawn);
    surface->setForeColor(Qt::red);
    mark(*surface);
    EXPECT_GT(ladder.drawnRungs(), 0);
    EXPECT_LT(ladder.drawnRungs(), ladder.rungs());
    // The caller's drawing state is its own again after the rungs were drawn.
    EXPECT_EQ(surface->foreColor(), QColor(Qt::red));
    EXPECT_EQ(surface->drawMode(), platform::DrawMode::CopyPen);
    EXPECT_EQ(firstDifferentRow(surface->grab(), expected->grab()), -1);
}
