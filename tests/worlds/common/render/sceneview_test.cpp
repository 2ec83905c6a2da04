// The world window's view draws only when what it shows has changed, at
// most 30 frames a second, and a frame it keeps is the frame it would draw
// afresh; its pacer holds a frame back until 34 ms after the last.

#include "worlds/common/render/framepacer.h"
#include "worlds/common/render/sceneview.h"
#include "worlds/common/scene/transforms.h"

#include "platform/clock/clock.h"
#include "platform/clock/virtualclock.h"
#include "tests/worlds/glsupport.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include <numbers>

namespace worlds {
namespace {

TEST(FramePacer, AFrameComesAtOnceOrWhenThe34MsSinceTheLastHavePassed)
{
    struct Case {
        const char *what;
        int sinceDrawn; // ms from the last frame to the request; -1: none drawn yet
        int dueAfter;   // ms from the request to due()
    };
    const Case cases[] = {
        {"the first frame", -1, 0},
        {"right after a frame", 0, 34},
        {"10 ms after a frame", 10, 24},
        {"33 ms after a frame", 33, 1},
        {"34 ms after a frame", 34, 0},
        {"a second after a frame", 1000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::VirtualClock clock(1000);
        FramePacer pacer;
        int due = 0;
        QObject::connect(&pacer, &FramePacer::due, [&due] { ++due; });
        if (c.sinceDrawn >= 0) {
            pacer.begun(0);
            pacer.ended(0);
            clock.advance(std::uint32_t(c.sinceDrawn));
        }
        pacer.request();
        pacer.request(); // joins the first
        if (c.dueAfter > 0) {
            clock.advance(std::uint32_t(c.dueAfter - 1));
            EXPECT_EQ(due, 0);
            EXPECT_TRUE(pacer.isPending());
            clock.advance(1);
        }
        EXPECT_EQ(due, 1);
        clock.advance(100);
        pacer.request();
        EXPECT_EQ(due, 1) << "until the view paints, requests join the one asked for";
        pacer.begun(0);
        EXPECT_FALSE(pacer.isPending());
        clock.advance(100);
        EXPECT_EQ(due, 1) << "one request, one frame";
    }
}

TEST(FramePacer, CostlyFramesAndBusyStepsWaitLongerSoTheWorldKeepsUnder20PercentOfACore)
{
    struct Case {
        const char *what;
        double frameMs;   // processor time of each whole frame, to the window's flush
        double betweenMs; // processor time the steps take between two frames
        int frames;
        int interval; // ms from the start of a frame to the next at the soonest
    };
    const Case cases[] = {
        {"cheap frames", 3, 0, 3, 34},
        // The view's first frame builds its shaders and buffers: it says
        // nothing of the frames after it.
        {"a first frame of 300 ms", 300, 0, 1, 34},
        {"two frames of 15 ms", 15, 0, 2, 79},
        {"frames of 30 ms", 30, 0, 40, 158},
        // The steps take 5 % of a core: the frames get the other 14 %.
        {"frames of 30 ms beside busy steps", 30, 5, 40, 215},
        // Steps alone above the share: frames still get a tenth of a core.
        {"frames of 30 ms beside steps over the share", 30, 40, 40, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::VirtualClock clock(1000);
        FramePacer pacer;
        int due = 0;
        QObject::connect(&pacer, &FramePacer::due, [&due] { ++due; });
        double cpu = 0;
        for (int i = 0; i < c.frames; ++i) {
            if (i > 0) {
                // The steps run for 100 ms of the clock between two frames.
                clock.advance(100);
                cpu += c.betweenMs;
            }
            pacer.begun(cpu);
            cpu += c.frameMs;
            pacer.ended(cpu);
        }
        EXPECT_EQ(pacer.interval(), c.interval);
        pacer.request();
        clock.advance(std::uint32_t(c.interval - 1));
        EXPECT_EQ(due, 0);
        clock.advance(1);
        EXPECT_EQ(due, 1);
    }
}

TEST(FramePacer, AFrameThatBeganLateTakesItsLatenessOffTheWaitForTheNextUpToAnInterval)
{
    struct Case {
        const char *what;
        int late;      // ms from due() to the frame's start
        int nextAfter; // ms from that start to the next due()
    };
    // Frames of 12 ms: one every 64 ms within 19 % of a core.
    const Case cases[] = {
        {"on time", 0, 64},
        {"10 ms late", 10, 54},
        {"30 ms late", 30, 34},
        {"40 ms late: never sooner than 34 ms after the last", 40, 34},
        {"a second late: the lateness counts for an interval at most", 1000, 34},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::VirtualClock clock(1000);
        FramePacer pacer;
        int due = 0;
        QObject::connect(&pacer, &FramePacer::due, [&due] { ++due; });
        double cpu = 0;
        for (double cost : {300.0, 12.0, 12.0, 12.0}) {
            pacer.begun(cpu);
            cpu += cost;
            pacer.ended(cpu);
            clock.advance(50);
        }
        ASSERT_EQ(pacer.interval(), 64);
        // Asked for right after a frame: due 64 ms after it.
        pacer.begun(cpu);
        cpu += 12;
        pacer.ended(cpu);
        pacer.request();
        clock.advance(63);
        ASSERT_EQ(due, 0);
        clock.advance(1);
        ASSERT_EQ(due, 1);
        clock.advance(std::uint32_t(c.late));
        pacer.begun(cpu);
        cpu += 12;
        pacer.ended(cpu);
        ASSERT_EQ(pacer.interval(), 64);
        pacer.request();
        clock.advance(std::uint32_t(c.nextAfter - 1));
        EXPECT_EQ(due, 1);
        clock.advance(1);
        EXPECT_EQ(due, 2);
    }
}

TEST(FramePacer, LateFramesStillComeNoOftenerThanTheShareAllows)
{
    // Every frame begins 20 ms after it was due: over 40 frames of 12 ms the
    // pace is the share's one every 64 ms, not one every 84.
    platform::VirtualClock clock(1000);
    FramePacer pacer;
    double cpu = 0;
    std::vector<std::uint32_t> dueAt;
    QObject::connect(&pacer, &FramePacer::due, [&dueAt] { dueAt.push_back(platform::clock().ticks()); });
    for (double cost : {300.0, 12.0, 12.0, 12.0}) {
        pacer.begun(cpu);
        cpu += cost;
        pacer.ended(cpu);
        clock.advance(50);
    }
    for (std::size_t frame = 0; frame < 40; ++frame) {
        pacer.request();
        for (int waited = 0; dueAt.size() == frame && waited < 1000; ++waited)
            clock.advance(1);
        ASSERT_EQ(dueAt.size(), frame + 1);
        clock.advance(20);
        pacer.begun(cpu);
        cpu += 12;
        pacer.ended(cpu);
    }
    for (std::size_t i = 1; i < dueAt.size(); ++i)
        EXPECT_EQ(dueAt[i] - dueAt[i - 1], 64u) << "frame " << i;
}

TEST(FramePacer, OneCostlyFrameAmongCheapOnesCountsForAQuarter)
{
    platform::VirtualClock clock(1000);
    FramePacer pacer;
    double cpu = 0;
    for (double cost : {3, 3, 3, 60, 3, 3, 3, 3, 3, 3, 3, 3, 3}) {
        pacer.begun(cpu);
        cpu += cost;
        pacer.ended(cpu);
        clock.advance(50);
    }
    EXPECT_EQ(pacer.interval(), 34);
}

TEST(FramePacer, AFrameAHundredTimesTheOthersCostHoldsTheNextBackLittleAndGrowingFramesAreFollowed)
{
    platform::VirtualClock clock(1000);
    FramePacer pacer;
    double cpu = 0;
    const auto frame = [&](double cost) {
        pacer.begun(cpu);
        cpu += cost;
        pacer.ended(cpu);
        clock.advance(50);
    };
    for (double cost : {300.0, 12.0, 12.0, 12.0})
        frame(cost);
    EXPECT_EQ(pacer.interval(), 64); // 12 ms within 19 % of a core
    // The driver compiles for a new kind of draw: 1.2 s in one frame.
    frame(1200);
    EXPECT_EQ(pacer.interval(), 111) << "it counts as 48 ms, four times the average, for a quarter";
    // Frames that really cost 60 ms from now on are followed within a few.
    for (int i = 0; i < 12; ++i)
        frame(60);
    EXPECT_GE(pacer.interval(), 305);
    EXPECT_LE(pacer.interval(), 316);
}

Mat4 projectionFor(QSize size)
{
    return perspectiveFovLH(std::numbers::pi_v<float> / 4, float(size.width()) / float(size.height()), 10, 3000);
}

class PacedView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::pinMesaDriver(); }
    void SetUp() override
    {
        if (!OffscreenRenderer().isValid())
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
        Material red;
        red.diffuse = {1, 0, 0, 1};
        box = scene.addNode(0, "box", translation(0, 0, 300));
        scene.node(box).parts.push_back(Part{worlds::box({60, 60, 60}), red});
        Material lamp;
        lamp.diffuse = {0, 1, 0, 1};
        lamp.visibility = Visibility{shared::WordId::O2, 0, true};
        const int l = scene.addNode(0, "lamp", translation(60, 0, 300));
        scene.node(l).parts.push_back(Part{worlds::box({20, 20, 20}), lamp});
        step();
        view = std::make_unique<SceneView>(
            scene, [this] { return eye; }, &projectionFor, [this](const Visibility &) { return lampOn; });
        view->resize(160, 120);
        view->show();
        settle();
    }
    void step() { scene.frameStep(Mat4{}, [](int, Mat4 &) {}); }
    // Lets the view paint what it was asked for.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // One second of the world's 10 ms steps; move() runs before each.
    int framesInASecond(const std::function<void(int)> &move)
    {
        const int before = view->framesDrawn();
        for (int i = 0; i < 100; ++i) {
            clock.advance(10);
            move(i);
            step();
            view->sceneMoved();
            settle();
        }
        return view->framesDrawn() - before;
    }

    platform::VirtualClock clock{5000};
    Scene scene;
    int box = 0;
    Mat4 eye = lookAtLH({0, 0, 0}, {0, 0, 1});
    bool lampOn = false;
    std::unique_ptr<SceneView> view;
};

TEST_F(PacedView, AStillSceneDrawsNoFrameAndAMovingOneAtMost30ASecond)
{
    ASSERT_GE(view->framesDrawn(), 1);
    EXPECT_EQ(framesInASecond([](int) {}), 0);
    // The box turns a little at every step: one frame every 34 ms at most
    // (fewer when this machine draws slowly).
    const int moving =
        framesInASecond([this](int i) { scene.node(box).local = rotationY(0.01f * float(i)) * translation(0, 0, 300); });
    EXPECT_LE(moving, 30);
    EXPECT_GE(moving, 10);
    // The last move's frame, then nothing.
    EXPECT_LE(framesInASecond([](int) {}), 1);
    EXPECT_EQ(framesInASecond([](int) {}), 0) << "still again";
}

TEST_F(PacedView, EachChangeOfWhatTheFrameShowsAsksForOneFrame)
{
    struct Case {
        const char *what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the camera moves", [this] { eye = lookAtLH({0, 10, 0}, {0, 0, 300}); }},
        {"a part's colour", [this] { scene.node(box).parts.front().material.emissive = {0.5f, 0, 0, 1}; }},
        {"a node moves", [this] { scene.node(box).local = translation(5, 0, 300); }},
        {"a lamp's bit", [this] { lampOn = true; }},
        {"a part hidden", [this] { scene.node(box).parts.front().material.hidden = true; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clock.advance(1000); // past any wait a costly frame before asked for
        const int before = view->framesDrawn();
        c.change();
        step();
        view->sceneMoved();
        settle();
        EXPECT_EQ(view->framesDrawn(), before + 1);
        EXPECT_EQ(framesInASecond([](int) {}), 0);
    }
    // A resize draws at the new size at once.
    const int before = view->framesDrawn();
    view->resize(200, 150);
    settle();
    EXPECT_EQ(view->framesDrawn(), before + 1);
}

TEST_F(PacedView, AKeptFrameIsTheFrameDrawnAfreshAndARepaintDrawsNothingNew)
{
    // A pane of glass in front: the frame's alpha is below 1 behind it, and
    // the window still shows the frame's colours whole.
    Material glass;
    glass.diffuse = {0.6f, 0.7f, 0.9f, 0.3f};
    glass.blend = Blend::Translucent;
    const int pane = scene.addNode(0, "glass", translation(0, 0, 150));
    scene.node(pane).parts.push_back(Part{worlds::box({80, 80, 2}), glass});
    clock.advance(1000);
    scene.node(box).local = rotationY(0.4f) * translation(0, 0, 300);
    lampOn = true;
    step();
    view->sceneMoved();
    settle();
    const int drawn = view->framesDrawn();
    ASSERT_EQ(drawn, 2);
    // Repaints of the unchanged scene (a panel over it, an expose).
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    view->repaint();
    EXPECT_EQ(view->framesDrawn(), drawn);
    EXPECT_FALSE(view->pacer().isPending());
    OffscreenRenderer gl;
    const QImage fresh = gl.render(scene, eye, projectionFor(view->size()), view->size(),
                                   [this](const Visibility &) { return lampOn; })
                             .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, fresh);
}

TEST_F(PacedView, AnOverlayThatMovesOnItsOwnAsksForFramesWhileItMoves)
{
    bool pouring = true;
    int overlayDraws = 0;
    view->setOverlay([&overlayDraws](QOpenGLFunctions_3_3_Core &, const Mat4 &, const Mat4 &, QSize) { ++overlayDraws; },
                     [&pouring] { return pouring; });
    const int frames = framesInASecond([](int) {});
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 30);
    EXPECT_EQ(overlayDraws, frames);
    pouring = false;
    // The last step's frame, then nothing.
    EXPECT_LE(framesInASecond([](int) {}), 1);
    EXPECT_EQ(framesInASecond([](int) {}), 0);
}

TEST_F(PacedView, AnOverlayThatGivesItsAreaIsDrawnAgainOnlyWhereItWasAndIsAndTheViewShowsAFreshFrame)
{
    // A yellow square that moves 7 pixels right each time its area is asked
    // for, drawn inside whatever scissor the frame has set.
    bool pouring = true, shown = true;
    int left = 10;
    int areasAsked = 0;
    const auto drawSquare = [&left, &shown](QOpenGLFunctions_3_3_Core &gl, const Mat4 &, const Mat4 &, QSize size) {
        if (!shown)
            return;
        const bool scissored = gl.glIsEnabled(GL_SCISSOR_TEST);
        GLint box[4] = {0, 0, size.width(), size.height()};
        if (scissored)
            gl.glGetIntegerv(GL_SCISSOR_BOX, box);
        const QRect square = QRect(left, size.height() - 30, 10, 10) & QRect(box[0], box[1], box[2], box[3]);
        if (!square.isEmpty()) {
            gl.glEnable(GL_SCISSOR_TEST);
            gl.glScissor(square.x(), square.y(), square.width(), square.height());
            gl.glClearColor(1, 1, 0, 1);
            gl.glClear(GL_COLOR_BUFFER_BIT);
            gl.glScissor(box[0], box[1], box[2], box[3]);
        }
        if (!scissored)
            gl.glDisable(GL_SCISSOR_TEST);
    };
    view->setOverlay(drawSquare, [&pouring] { return pouring; },
                     [&](const Mat4 &, const Mat4 &, QSize) {
                         ++areasAsked;
                         if (!pouring) {
                             shown = false;
                             return QRect();
                         }
                         left += 7;
                         return QRect(left, 20, 10, 10);
                     });
    const auto fresh = [&] {
        OffscreenRenderer gl;
        return gl.render(scene, eye, projectionFor(view->size()), view->size(),
                         [this](const Visibility &) { return lampOn; }, drawSquare)
            .convertToFormat(QImage::Format_RGB32);
    };
    // The first frame with the overlay draws the parts' own picture, which
    // the frames after it copy where only the overlay moved: all of it.
    clock.advance(1000);
    const int partialBefore = view->partialFrames();
    step();
    view->sceneMoved();
    settle();
    EXPECT_EQ(view->partialFrames(), partialBefore);
    // The grab draws a frame of its own, moving the square: taken first.
    const QImage firstShown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(firstShown, fresh());
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        clock.advance(1000);
        const int frames = view->framesDrawn(), partial = view->partialFrames(), asked = areasAsked;
        step();
        view->sceneMoved();
        settle();
        EXPECT_EQ(view->framesDrawn(), frames + 1);
        EXPECT_EQ(view->partialFrames(), partial + 1) << "only where the square was and is";
        EXPECT_EQ(areasAsked, asked + 1) << "the overlay moves once a frame";
        // The grab paints the view too, a frame of its own while it pours:
        // the square where that frame moved it, all else kept.
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, fresh());
    }
    // The pouring stops: one frame takes the square away, then none comes.
    pouring = false;
    clock.advance(1000);
    const int frames = view->framesDrawn();
    step();
    view->sceneMoved();
    settle();
    EXPECT_EQ(view->framesDrawn(), frames + 1);
    EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32), fresh());
    EXPECT_EQ(framesInASecond([](int) {}), 0);
}

// Collects the regions a widget is painted in.
class PaintedRegions : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

TEST_F(PacedView, APartDrawnInAPaintForAnotherRegionReachesTheWindowWhereThatPaintDidNot)
{
    // The box turns, then a paint comes for the view's left half only (a
    // panel over it repainted): the frame drawn then holds the whole box,
    // and what of it lies outside that half must be painted to the window
    // after it, without a change of its own.
    clock.advance(1000);
    PaintedRegions regions;
    view->installEventFilter(&regions);
    scene.node(box).local = rotationY(0.4f) * translation(0, 0, 300);
    step();
    const int frames = view->framesDrawn();
    view->update(QRect(0, 0, 75, 120));
    settle();
    ASSERT_EQ(view->framesDrawn(), frames + 1) << "the box drawn in the left half's paint";
    EXPECT_FALSE(regions.painted.contains(QPoint(85, 60)));
    for (int i = 0; i < 5; ++i) {
        clock.advance(40);
        settle();
    }
    // The box's middle right of the half, and nothing drawn again for it.
    EXPECT_TRUE(regions.painted.contains(QPoint(85, 60)));
    EXPECT_TRUE(regions.painted.contains(QPoint(90, 70)));
    EXPECT_EQ(view->framesDrawn(), frames + 1);
    view->removeEventFilter(&regions);
    EXPECT_EQ(framesInASecond([](int) {}), 0) << "then nothing";
}

TEST_F(PacedView, WhenOnlyAPartMovesOnlyItsPixelsAreDrawnAndTheViewShowsAFreshFrame)
{
    // A second box that stands still, a pane of glass in front of both.
    Material blue;
    blue.diffuse = {0, 0, 1, 1};
    const int still = scene.addNode(0, "still", translation(-70, 0, 320));
    scene.node(still).parts.push_back(Part{worlds::box({30, 30, 30}), blue});
    Material glass;
    glass.diffuse = {0.6f, 0.7f, 0.9f, 0.3f};
    glass.blend = Blend::Translucent;
    const int pane = scene.addNode(0, "glass", translation(-20, 0, 150));
    scene.node(pane).parts.push_back(Part{worlds::box({60, 60, 2}), glass});
    // A long bar beside the eye, reaching past the near plane.
    Material grey;
    const int bar = scene.addNode(0, "bar", translation(40, -20, 250));
    scene.node(bar).parts.push_back(Part{worlds::box({6, 6, 600}), grey});
    clock.advance(1000);
    step();
    view->sceneMoved();
    settle();
    const auto fresh = [this] {
        OffscreenRenderer gl;
        return gl.render(scene, eye, projectionFor(view->size()), view->size(),
                         [this](const Visibility &) { return lampOn; })
            .convertToFormat(QImage::Format_RGB32);
    };
    struct Case {
        const char *what;
        std::function<void()> change;
        bool partial;
    };
    const Case cases[] = {
        {"the box turns", [this] { scene.node(box).local = rotationY(0.3f) * translation(0, 0, 300); }, true},
        {"the box moves behind the glass",
         [this] { scene.node(box).local = rotationY(0.3f) * translation(-15, 4, 300); }, true},
        {"the lamp lights", [this] { lampOn = true; }, true},
        {"the bar past the eye moves", [this, bar] { scene.node(bar).local = translation(44, -22, 250); }, true},
        {"the camera moves", [this] { eye = lookAtLH({0, 5, 0}, {0, 0, 1}); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clock.advance(1000);
        const int frames = view->framesDrawn(), partial = view->partialFrames();
        c.change();
        step();
        view->sceneMoved();
        settle();
        EXPECT_EQ(view->framesDrawn(), frames + 1);
        EXPECT_EQ(view->partialFrames(), partial + (c.partial ? 1 : 0));
        EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32), fresh());
    }
}

TEST_F(PacedView, FramesOverTheKeptBackgroundDrawOnlyWhatMovesAndAreTheFreshFrames)
{
    // A wall and a row of blocks that stand still behind the box; a pane of
    // glass in front of the box, and an opaque bar walked after the glass
    // (so drawn over the background in its place in the walk).
    Material wallColour;
    wallColour.diffuse = {0.7f, 0.6f, 0.4f, 1};
    const int wall = scene.addNode(0, "wall", translation(0, 0, 500));
    scene.node(wall).parts.push_back(Part{worlds::box({600, 400, 10}), wallColour});
    Material blue;
    blue.diffuse = {0, 0, 1, 1};
    for (int i = 0; i < 6; ++i) {
        const int block = scene.addNode(0, "block", translation(-75 + 30 * float(i), -25, 420));
        scene.node(block).parts.push_back(Part{worlds::box({20, 20, 20}), blue});
    }
    Material glass;
    glass.diffuse = {0.6f, 0.7f, 0.9f, 0.3f};
    glass.blend = Blend::Translucent;
    const int pane = scene.addNode(0, "glass", translation(-10, 0, 150));
    scene.node(pane).parts.push_back(Part{worlds::box({50, 50, 2}), glass});
    Material grey;
    const int bar = scene.addNode(0, "bar", translation(-30, 10, 280));
    scene.node(bar).parts.push_back(Part{worlds::box({80, 6, 6}), grey});
    const auto fresh = [this] {
        OffscreenRenderer gl;
        return gl.render(scene, eye, projectionFor(view->size()), view->size(),
                         [this](const Visibility &) { return lampOn; })
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto frame = [&](const std::function<void()> &change) {
        clock.advance(1000);
        change();
        step();
        view->sceneMoved();
        settle();
    };
    const int allParts = 11; // the box, the lamp, the wall, six blocks, the glass and the bar
    frame([] {}); // the scene drawn whole at its new build
    frame([this] { scene.node(box).local = translation(2, 0, 300); });
    ASSERT_GT(view->framesOverBackground(), 0) << "a still view keeps its background";
    struct Case {
        const char *what;
        std::function<void()> change;
        bool over;     // drawn over the kept background
        int mostParts; // sent to the driver, at most
    };
    float turn = 0;
    const Case cases[] = {
        {"the box turns", [&] { scene.node(box).local = rotationY(turn += 0.2f) * translation(0, 0, 300); }, true, 3},
        {"it turns again behind the glass",
         [&] { scene.node(box).local = rotationY(turn += 0.2f) * translation(-12, 2, 300); }, true, 3},
        {"the lamp lights", [this] { lampOn = true; }, true, 4},
        {"the bar after the glass moves", [&] { scene.node(bar).local = translation(-26, 12, 280); }, true, 4},
        {"a block moves", [&] { scene.node(wall + 3).local = translation(15, -20, 420); }, true, 5},
        {"the camera moves", [this] { eye = lookAtLH({0, 4, 0}, {0, 4, 1}); }, false, allParts},
        {"the box turns with the camera still again",
         [&] { scene.node(box).local = rotationY(turn += 0.2f) * translation(0, 0, 300); }, true, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int frames = view->framesDrawn(), over = view->framesOverBackground();
        frame(c.change);
        EXPECT_EQ(view->framesDrawn(), frames + 1);
        EXPECT_EQ(view->framesOverBackground(), over + (c.over ? 1 : 0));
        EXPECT_LE(view->partsSent(), c.mostParts);
        EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32), fresh());
    }
    // The box stands still while a block goes on moving: it goes back into
    // the background, and the frames go on being the fresh ones.
    for (int i = 0; i < KeptBackground::kStillFrames + 2; ++i) {
        SCOPED_TRACE(i);
        frame([&] { scene.node(wall + 3).local = translation(15 + float(i % 3), -20, 420); });
    }
    EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32), fresh());
    frame([&] { scene.node(box).local = rotationY(turn += 0.2f) * translation(0, 0, 300); });
    EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32), fresh());
}

// A panel that paints its whole face over the view: no paint of the view
// comes for what lies under it.
class OpaquePanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::darkGray); }
};

TEST(PanelOverTheView, APartMovingOnlyUnderAPanelLeavesNoFrameWaiting)
{
    testsupport::pinMesaDriver();
    if (!OffscreenRenderer().isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    platform::VirtualClock clock(5000);
    Scene scene;
    Material red;
    red.diffuse = {1, 0, 0, 1};
    const int hidden = scene.addNode(0, "under the panel", translation(-60, -40, 300));
    scene.node(hidden).parts.push_back(Part{worlds::box({10, 10, 10}), red});
    const int shown = scene.addNode(0, "in sight", translation(50, 30, 300));
    scene.node(shown).parts.push_back(Part{worlds::box({10, 10, 10}), red});
    const Mat4 eye = lookAtLH({0, 0, 0}, {0, 0, 1});
    const auto step = [&scene] { scene.frameStep(Mat4{}, [](int, Mat4 &) {}); };
    step();
    QWidget window;
    window.resize(160, 120);
    auto *view = new SceneView(scene, [&eye] { return eye; }, &projectionFor, {}, &window);
    view->setGeometry(window.rect());
    auto *panel = new OpaquePanel(&window);
    panel->setAttribute(Qt::WA_OpaquePaintEvent);
    panel->setGeometry(0, 50, 80, 70); // the bottom-left corner, over the first box
    window.show();
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    settle();
    const int drawn = view->framesDrawn();
    ASSERT_GE(drawn, 1);
    for (int i = 1; i <= 3; ++i) {
        clock.advance(1000);
        scene.node(hidden).local = translation(-60 + float(i), -40, 300);
        step();
        view->sceneMoved();
        settle();
        EXPECT_FALSE(view->pacer().isPending()) << "move " << i;
    }
    EXPECT_EQ(view->framesDrawn(), drawn + 3) << "drawn into the kept frame, for when it shows";
    // The box in sight still gets its frame.
    clock.advance(1000);
    scene.node(shown).local = translation(52, 30, 300);
    step();
    view->sceneMoved();
    settle();
    EXPECT_EQ(view->framesDrawn(), drawn + 4);
    OffscreenRenderer gl;
    EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32),
              gl.render(scene, eye, projectionFor(view->size()), view->size()).convertToFormat(QImage::Format_RGB32));
}

} // namespace
} // namespace worlds
