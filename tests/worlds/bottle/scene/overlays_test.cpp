// The drawn indicators: shown by their flags, the liquid columns scaled to
// the fills, and nothing of an overlay's drawing state left behind for the
// next frame.

#include "worlds/bottle/model/bottleworld.h"
#include "worlds/bottle/scene/bottlescene.h"

#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/scene/transforms.h"

#include "platform/clock/virtualclock.h"
#include "tests/worlds/glsupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace worlds::bottle {
namespace {

struct Fixture {
    platform::VirtualClock clock;
    BottleLine line{[](shared::WordId, int, bool) {}};
    BottleScene b = buildBottleScene(line);
    const Part &overlay(int k) const { return b.scene.node(b.overlayNodes[std::size_t(k)]).parts.front(); }
};

TEST(BottleOverlays, TheyAreTheLastOfTheWalkInTheirOrderAndShowByTheirFlags)
{
    Fixture f;
    const std::vector<int> walk = f.b.scene.walkOrder();
    const std::vector<int> tail(walk.end() - kOverlays, walk.end());
    EXPECT_EQ(tail, std::vector<int>(f.b.overlayNodes.begin() + 1, f.b.overlayNodes.end()));
    for (int k = 1; k <= kOverlays; ++k)
        EXPECT_TRUE(f.overlay(k).material.hidden) << k;
    f.line.startLine();
    updateBottleScene(f.b, f.line);
    for (int k = 1; k <= kOverlays; ++k)
        EXPECT_EQ(f.overlay(k).material.hidden, !(k == 1 || k == 11 || k == 13 || k == 15 || k == 17)) << k;
    // Beams add light; the flashes and the fillers' streams and liquid lay
    // their colour over the scene.
    EXPECT_EQ(f.overlay(1).material.blend, Blend::Additive);
    for (int k = 3; k <= 10; ++k)
        EXPECT_EQ(f.overlay(k).material.blend, Blend::Glow) << k;
}

TEST(BottleOverlays, AColumnIsDrawnOnlyWithALengthAndScaledToIt)
{
    Fixture f;
    f.line.OverlayOn[6] = true; // flag on before any growth
    updateBottleScene(f.b, f.line);
    EXPECT_TRUE(f.overlay(6).material.hidden) << "a column of length 0 is not drawn";

    const std::size_t vertices = f.overlay(6).mesh.vertices.size();
    f.line.FillerBottle1 = 1;
    f.line.StartFillSmall1();
    f.clock.advance(15 * BottleLine::kFillTickMs);
    updateBottleScene(f.b, f.line);
    ASSERT_FALSE(f.overlay(6).material.hidden);
    const Mat4 &m = f.b.scene.node(f.b.overlayNodes[6]).local;
    EXPECT_NEAR(m.m[1][1], 5 * 1.4f, 1e-4) << "five growing ticks";
    EXPECT_EQ(f.overlay(6).mesh.vertices.size(), vertices) << "the same mesh, scaled";
    // The column stands in the bottle at filler 1.
    EXPECT_NEAR(m.m[3][0], float(kFiller1X), 1e-3);
}

class BottleOverlaysGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::pinMesaDriver(); }
    void SetUp() override
    {
        if (!gl.isValid())
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    }
    QImage render(OffscreenRenderer &r, const BottleScene &b, const CameraState &camera, QSize size = {733, 533})
    {
        return r.render(b.scene, cameraView(camera), sceneProjection(size), size);
    }
    static QString shot(const char *name) { return QDir::current().filePath(QString::fromLatin1(name)); }
    // Pixels that are plainly red: strong red, little green or blue.
    static int reddish(const QImage &image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() > 160 && c.green() < 90 && c.blue() < 90;
            }
        return n;
    }

    // Pixels where red was laid over something lighter: full red, the
    // other colours kept well below it.
    static int tinted(const QImage &image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() > 230 && c.red() - c.green() > 40 && c.red() - c.blue() > 40 && c.green() > 90;
            }
        return n;
    }

    OffscreenRenderer gl;
};

TEST_F(BottleOverlaysGl, AFrameAfterEveryOverlayEqualsTheSameFrameFromAFreshRenderer)
{
    Fixture f;
    f.line.Fill1SmallLength = f.line.Fill1LargeLength = f.line.Fill2SmallLength = f.line.Fill2LargeLength = 10;
    for (int k = 1; k <= kOverlays; ++k)
        f.line.OverlayOn[std::size_t(k)] = true;
    updateBottleScene(f.b, f.line);
    CameraControl camera(bottleCamera());
    camera.pressView('t');
    const QImage lit = render(gl, f.b, camera.state());
    ASSERT_FALSE(lit.isNull());

    for (int k = 1; k <= kOverlays; ++k)
        f.line.OverlayOn[std::size_t(k)] = false;
    updateBottleScene(f.b, f.line);
    const QImage after = render(gl, f.b, camera.state());
    OffscreenRenderer fresh;
    const QImage clean = render(fresh, f.b, camera.state());
    EXPECT_NE(lit, clean) << "the overlays were drawn";
    EXPECT_TRUE(after == clean) << "the overlays' state leaked into the next frame";
}

TEST_F(BottleOverlaysGl, Pictures)
{
    platform::VirtualClock clock;
    BottleLine line([](shared::WordId, int, bool) {});
    BottleScene b = buildBottleScene(line);
    CameraControl camera(bottleCamera());
    auto runUntil = [&](const std::function<bool()> &done) {
        for (int i = 0; i < 40000 && !done(); ++i) {
            clock.advance(6);
            line.StepBottleLine();
        }
        updateBottleScene(b, line);
    };
    // A close look at a station of the line, from in front and above.
    auto closeUp = [](double station, float distance) {
        const Vec4 at = transform({float(station), kLineY + 8, kLineZ, 1}, worldTranslation());
        CameraState c;
        c.lookAt = {at[0], at[1], at[2]};
        c.eye = {at[0] - distance * 0.2f, at[1] + distance * 0.45f, at[2] - distance};
        return c;
    };
    line.setOutputs((1u << kConveyorBit) | (1u << kFill1SmallBit), 0);
    line.startLine();
    camera.pressView('t');
    updateBottleScene(b, line);
    EXPECT_TRUE(render(gl, b, camera.state()).save(shot("bottle-beams-whole.png")));

    runUntil([&] { return line.OverlayOn[2]; });
    EXPECT_TRUE(render(gl, b, closeUp(kPresenceEyeX, 90)).save(shot("bottle-presence-cut.png")));
    runUntil([&] { return line.Fill1SmallLength > 7; });
    const QImage half = render(gl, b, closeUp(kFiller1X, 90));
    EXPECT_TRUE(half.save(shot("bottle-filler1-half.png")));
    // The stream and the liquid rising in the bottle lay filler 1's red
    // over the glass: the bottle shows through, tinted, not painted over.
    EXPECT_GT(tinted(half), 300);
    EXPECT_LT(reddish(half), 150) << "the liquid is blended, not solid red";

    // Filled and on its way to the capper, the bottle shows red contents.
    const int filled = line.FillerBottle1;
    runUntil([&] { return line.BottleState[std::size_t(filled)] >= 12 && line.frame(bottlePart(filled)).m[3][0] >= kCapperX; });
    const float x = line.frame(bottlePart(filled)).m[3][0];
    const QImage atCapper = render(gl, b, closeUp(x, 60));
    EXPECT_TRUE(atCapper.save(shot("bottle-filled-red.png")));
    EXPECT_GT(reddish(atCapper), 800);
}

} // namespace
} // namespace worlds::bottle
