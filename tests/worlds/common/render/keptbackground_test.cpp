// What the kept background holds from frame to frame: every opaque part
// walked before the first that is not opaque, but the nodes that move. A
// node that changes leaves it (its old pixels drawn again without it), one
// that stood still long enough comes back (drawn again where it is); a
// change of the camera draws the frame as it is, and the background whole
// once the view stands still again.

#include "worlds/common/render/keptbackground.h"
#include "worlds/common/render/scenerenderer.h"
#include "worlds/common/scene/transforms.h"

#include <gtest/gtest.h>

#include <numbers>

namespace worlds {
namespace {

constexpr QSize kPixels{160, 120};

Mat4 projection() { return perspectiveFovLH(std::numbers::pi_v<float> / 4, 4.0f / 3.0f, 10, 3000); }

class Background : public ::testing::Test {
protected:
    void SetUp() override
    {
        Material grey;
        wall = add("wall", translation(0, 0, 600), box({800, 600, 10}), grey);
        mover = add("mover", translation(-40, 0, 300), box({20, 20, 20}), grey);
        Material glass = grey;
        glass.diffuse.a = 0.3f;
        glass.blend = Blend::Translucent;
        pane = add("glass", translation(0, 0, 200), box({40, 40, 2}), glass);
        // Opaque, but walked after the glass: drawn over the background.
        after = add("after", translation(40, 0, 300), box({20, 20, 20}), grey);
        step();
        drawn = inputs();
    }
    int add(const char *name, const Mat4 &at, Mesh mesh, const Material &material)
    {
        const int n = scene.addNode(0, name, at);
        scene.node(n).parts.push_back(Part{std::move(mesh), material});
        return n;
    }
    void step() { scene.frameStep(Mat4{}, [](int, Mat4 &) {}); }
    FrameInputs inputs()
    {
        FrameInputs in;
        in.collect(scene, eye, projection(), kPixels, 0, {});
        return in;
    }
    // The plan for the scene as it is now, then that frame counted as drawn.
    KeptBackground::Plan frame(bool kept = true)
    {
        step();
        const FrameInputs now = inputs();
        const KeptBackground::Plan plan = background.plan(scene, drawn, now, kept);
        drawn = now;
        return plan;
    }
    QRect areaOf(int node) const
    {
        QRect area;
        EXPECT_TRUE(drawn.nodeArea(scene, std::size_t(node), area));
        return area;
    }
    bool moving(int node) const { return background.moving()[std::size_t(node)]; }

    Scene scene;
    int wall = 0, mover = 0, pane = 0, after = 0;
    Mat4 eye = lookAtLH({0, 0, 0}, {0, 0, 1});
    FrameInputs drawn;
    KeptBackground background;
};

TEST_F(Background, ItHoldsTheOpaquePartsWalkedBeforeTheFirstThatIsNot)
{
    const std::vector<bool> nodes = SceneRenderer::backgroundNodes(scene);
    EXPECT_TRUE(nodes[std::size_t(wall)]);
    EXPECT_TRUE(nodes[std::size_t(mover)]);
    EXPECT_FALSE(nodes[std::size_t(pane)]);
    EXPECT_FALSE(nodes[std::size_t(after)]);
}

TEST_F(Background, ANodeLeavesItWhenItMovesAndComesBackWhenItHasStoodStill)
{
    EXPECT_FALSE(frame(false).over) << "no frame kept: the frame is drawn as it is";
    KeptBackground::Plan plan = frame();
    EXPECT_TRUE(plan.over);
    EXPECT_TRUE(plan.whole) << "the first frame over it draws it whole";
    EXPECT_TRUE(frame().again.empty());

    // The mover moves: its pixels as the kept frame shows them are drawn
    // again without it, once.
    const QRect was = areaOf(mover);
    scene.node(mover).local = translation(-30, 0, 300);
    plan = frame();
    EXPECT_TRUE(plan.over);
    EXPECT_FALSE(plan.whole);
    EXPECT_EQ(plan.again, std::vector<QRect>{was});
    EXPECT_TRUE(moving(mover));
    scene.node(mover).local = translation(-20, 0, 300);
    EXPECT_TRUE(frame().again.empty()) << "out of it already";

    // Parts walked after the glass are never in it, however they move.
    scene.node(after).local = translation(45, 0, 300);
    scene.node(pane).local = translation(5, 0, 200);
    EXPECT_TRUE(frame().again.empty());
    EXPECT_FALSE(moving(after));
    EXPECT_FALSE(moving(pane));

    // Still for the frames it waits (the mover's last change came two
    // frames ago), then drawn back in where it stands.
    for (int i = 2; i < KeptBackground::kStillFrames; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(frame().again.empty());
        EXPECT_TRUE(moving(mover));
    }
    plan = frame();
    EXPECT_EQ(plan.again, std::vector<QRect>{areaOf(mover)});
    EXPECT_FALSE(moving(mover));
}

TEST_F(Background, ACameraMoveDrawsTheFrameAsItIsAndThenTheBackgroundWhole)
{
    (void)frame();
    eye = lookAtLH({0, 5, 0}, {0, 0, 1});
    EXPECT_FALSE(frame().over);
    EXPECT_FALSE(background.isKept());
    const KeptBackground::Plan plan = frame();
    EXPECT_TRUE(plan.over);
    EXPECT_TRUE(plan.whole);
}

TEST_F(Background, APartThatBecomesTranslucentOrALostBackgroundDrawsItWhole)
{
    (void)frame();
    EXPECT_FALSE(frame().whole);
    scene.node(wall).parts.front().material.blend = Blend::Translucent;
    EXPECT_TRUE(frame().whole) << "the background ends at the wall now";
    EXPECT_FALSE(frame().whole);
    background.lost();
    EXPECT_TRUE(frame().whole);
}

} // namespace
} // namespace worlds
