// Where a frame differs from the one drawn last: nowhere when nothing
// shown changed, around the parts that moved (where they were and where
// they are), and everywhere when the camera, the size or the tree changed,
// a changed part reaches behind the eye, or the changes cover most of it.

#include "worlds/common/render/framechanges.h"
#include "worlds/common/scene/transforms.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

namespace worlds {
namespace {

constexpr QSize kPixels{160, 120};

Mat4 projectionFor(QSize size)
{
    return perspectiveFovLH(std::numbers::pi_v<float> / 4, float(size.width()) / float(size.height()), 10, 3000);
}

// Public: the cases' changes reach into it.
class Changes : public ::testing::Test {
public:
    void SetUp() override { build(); }
    // A fresh scene, camera and frame drawn.
    void build()
    {
        scene = Scene();
        eye = lookAtLH({0, 0, 0}, {0, 0, 1});
        ticks = 0;
        lampOn = false;
        Material grey;
        left = scene.addNode(0, "left", translation(-60, 0, 300));
        scene.node(left).parts.push_back(Part{worlds::box({20, 20, 20}), grey});
        right = scene.addNode(0, "right", translation(60, 0, 300));
        scene.node(right).parts.push_back(Part{worlds::box({20, 20, 20}), grey});
        Material lamp;
        lamp.visibility = Visibility{shared::WordId::O2, 0, true};
        scene.node(right).parts.push_back(Part{worlds::box({4, 4, 4}), lamp});
        step();
        drawn = inputs();
    }
    void step() { scene.frameStep(Mat4{}, [](int, Mat4 &) {}); }
    FrameInputs inputs(QSize pixels = kPixels)
    {
        FrameInputs in;
        in.collect(scene, eye, projectionFor(pixels), pixels, ticks,
                   [this](const Visibility &) { return lampOn; });
        return in;
    }
    // The pixel a point of the scene falls on.
    static QPoint pixelOf(const Vec4 &p)
    {
        const Vec4 c = transform(p, lookAtLH({0, 0, 0}, {0, 0, 1}) * projectionFor(kPixels));
        return {int((c[0] / c[3] + 1) * 0.5f * float(kPixels.width())),
                int((1 - c[1] / c[3]) * 0.5f * float(kPixels.height()))};
    }

    Scene scene;
    int left = 0, right = 0;
    Mat4 eye = lookAtLH({0, 0, 0}, {0, 0, 1});
    std::uint32_t ticks = 0;
    bool lampOn = false;
    FrameInputs drawn;
};

TEST_F(Changes, NothingShownChangedNeedsNoPixels)
{
    EXPECT_TRUE(FrameInputs::changedAreas(scene, drawn, inputs()).empty());
    // A part that does not show moving changes no pixel either.
    scene.node(right).parts[1].material.hidden = true;
    step();
    const FrameInputs hidden = inputs();
    scene.node(right).parts[1].mesh = worlds::box({4, 4, 4}); // same mesh, still hidden
    EXPECT_TRUE(FrameInputs::changedAreas(scene, hidden, inputs()).empty());
}

TEST_F(Changes, AMovedPartNeedsWhereItWasAndWhereItIsAndNoMore)
{
    scene.node(left).local = translation(-50, 10, 300);
    step();
    const std::vector<QRect> areas = FrameInputs::changedAreas(scene, drawn, inputs());
    ASSERT_EQ(areas.size(), 1u);
    const QRect area = areas.front();
    for (const Vec4 &corner : {Vec4{-70, -10, 290, 1}, Vec4{-50, 10, 290, 1}, Vec4{-60, 20, 290, 1},
                               Vec4{-40, 0, 290, 1}, Vec4{-60, 0, 310, 1}})
        EXPECT_TRUE(area.contains(pixelOf(corner))) << corner[0] << ' ' << corner[1] << ' ' << corner[2];
    EXPECT_FALSE(area.contains(pixelOf({60, 0, 290, 1}))) << "the other box stood still";
    EXPECT_LT(area.width() * area.height(), kPixels.width() * kPixels.height() / 4);
}

TEST_F(Changes, EachKindOfChangeNeedsItsAreaOrTheWholeFrame)
{
    const QRect whole(QPoint(0, 0), kPixels);
    struct Case {
        const char *what;
        std::function<void(Changes &)> change;
        QSize pixels;
        int areas; // 0: the whole frame; -1: none
    };
    const Case cases[] = {
        {"a lamp lit", [](Changes &t) { t.lampOn = true; }, kPixels, 1},
        {"a part's colour", [](Changes &t) { t.scene.node(t.left).parts[0].material.emissive = {1, 0, 0, 1}; },
         kPixels, 1},
        {"a part hidden", [](Changes &t) { t.scene.node(t.left).parts[0].material.hidden = true; }, kPixels, 1},
        {"both boxes, far apart",
         [](Changes &t) {
             t.scene.node(t.left).local = translation(-61, 0, 300);
             t.scene.node(t.right).local = translation(61, 0, 300);
         },
         kPixels, 2},
        {"the camera", [](Changes &t) { t.eye = lookAtLH({0, 1, 0}, {0, 0, 1}); }, kPixels, 0},
        {"the size", [](Changes &) {}, QSize(200, 150), 0},
        {"an overlay's tick", [](Changes &t) { ++t.ticks; }, kPixels, 0},
        // The near plane cuts what is drawn of it; its near end would fill
        // the frame.
        {"a bar reaching past the eye, off to the side",
         [](Changes &t) {
             Part &bar = t.scene.node(t.left).parts[0];
             bar.mesh = worlds::box({4, 4, 600});
             bar.material.emissive = {0, 0, 1, 1}; // the change the inputs see
         },
         kPixels, 1},
        {"a part in front of the eye", [](Changes &t) { t.scene.node(t.left).local = translation(0, 0, 5); },
         kPixels, 0},
        {"a part filling most of the frame", [](Changes &t) { t.scene.node(t.left).local = translation(0, 0, 30); },
         kPixels, 0},
        {"a part out of sight",
         [](Changes &t) {
             t.scene.node(t.left).local = translation(-5000, 0, 300);
             t.step();
             t.drawn = t.inputs();
             t.scene.node(t.left).local = translation(-5000, 100, 300);
             t.scene.node(t.left).parts[0].material.emissive = {1, 0, 0, 1};
         },
         kPixels, -1},
        {"a part added", [](Changes &t) { t.scene.node(t.left).parts.push_back(t.scene.node(t.left).parts[0]); },
         kPixels, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        build();
        c.change(*this);
        step();
        const std::vector<QRect> areas = FrameInputs::changedAreas(scene, drawn, inputs(c.pixels));
        if (c.areas < 0) {
            EXPECT_TRUE(areas.empty());
        } else if (c.areas == 0) {
            ASSERT_EQ(areas.size(), 1u);
            EXPECT_EQ(areas.front(), QRect(QPoint(0, 0), c.pixels));
        } else {
            ASSERT_EQ(int(areas.size()), c.areas);
            for (const QRect &a : areas) {
                EXPECT_TRUE(whole.contains(a));
                EXPECT_NE(a, whole);
            }
        }
    }
}

} // namespace
} // namespace worlds
