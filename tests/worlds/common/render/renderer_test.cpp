// The renderer drawing offscreen: what is in front shows, a grille lets
// what lies behind it through, a translucent part tints what is behind it,
// and no draw inherits the state of the one before it.

#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/render/shaderprogram.h"
#include "worlds/common/scene/transforms.h"

#include "tests/worlds/glsupport.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <numbers>
#include <vector>

namespace worlds {
namespace {

constexpr QSize kSize{160, 120};

Material colour(float r, float g, float b, float a = 1, Blend blend = Blend::Opaque)
{
    Material m;
    m.diffuse = {r, g, b, a};
    m.blend = blend;
    return m;
}

// Wires on black: the wires show, the gaps let through what is behind.
QImage wires()
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    for (int i = 0; i < 32; i += 8) {
        p.fillRect(0, i, 32, 2, Qt::white);
        p.fillRect(i, 0, 2, 32, Qt::white);
    }
    return image;
}

// A camera at the origin looking along +z.
Mat4 view() { return lookAtLH({0, 0, 0}, {0, 0, 1}); }
Mat4 projection() { return perspectiveFovLH(std::numbers::pi_v<float> / 4, 4.0f / 3.0f, 10, 3000); }

class Renderer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::pinMesaDriver(); }
    void SetUp() override
    {
        if (!gl.isValid())
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine: " << gl.error().toStdString();
    }
    // A node at depth z with one part of mesh and material.
    int place(Scene &scene, float z, Mesh mesh, const Material &material)
    {
        const int n = scene.addNode(0, "part", translation(0, 0, z));
        scene.node(n).parts.push_back(Part{std::move(mesh), material});
        return n;
    }
    QImage draw(Scene &scene)
    {
        scene.frameStep({}, {});
        return gl.render(scene, view(), projection(), kSize);
    }
    QRgb centre(const QImage &image) { return image.pixel(kSize.width() / 2, kSize.height() / 2); }

    OffscreenRenderer gl;
};

TEST_F(Renderer, AnOpaqueBoxIsLitInItsOwnColourOnTheBackdrop)
{
    Scene scene;
    place(scene, 300, box({80, 80, 80}), colour(0, 0, 1));
    const QImage image = draw(scene);
    ASSERT_EQ(image.size(), kSize);
    EXPECT_EQ(image.pixel(2, 2), qRgb(90, 90, 90));
    const QColor c = QColor::fromRgb(centre(image));
    EXPECT_EQ(c.red(), 0);
    EXPECT_EQ(c.green(), 0);
    // Ambient 0.2 and the lights facing the box's front: bright, not full.
    EXPECT_GT(c.blue(), 100);
}

TEST_F(Renderer, TheNearerOpaquePartHidesTheFartherWhateverTheOrder)
{
    for (const bool nearFirst : {true, false}) {
        Scene scene;
        if (nearFirst)
            place(scene, 200, box({40, 40, 40}), colour(1, 0, 0));
        place(scene, 400, box({200, 200, 40}), colour(0, 1, 0));
        if (!nearFirst)
            place(scene, 200, box({40, 40, 40}), colour(1, 0, 0));
        const QColor c = QColor::fromRgb(centre(draw(scene)));
        EXPECT_GT(c.red(), 100) << "near drawn first: " << nearFirst;
        EXPECT_EQ(c.green(), 0) << "near drawn first: " << nearFirst;
    }
}

TEST_F(Renderer, APartCutOpenByTheNearPlaneShowsItsInsideOnlyWhereTheSceneOrThePartAsks)
{
    // A box from 5 to 15 ahead of the eye: the near plane (10) cuts its
    // front face away; the far face, seen from inside, is a back face.
    struct Case {
        bool whereCut, partBothSides, cull;
        bool insideShows;
    };
    const Case cases[] = {
        {false, false, true, false}, // the worlds' usual drawing: the cut shows what lies behind
        {true, false, true, true},
        {false, true, true, true},
        {false, false, false, true}, // back faces drawn anyway
    };
    for (const Case &c : cases) {
        Scene scene;
        scene.setCullBackFaces(c.cull);
        scene.setBothSidesWhereCut(c.whereCut);
        Material red = colour(1, 0, 0);
        red.bothSides = c.partBothSides;
        place(scene, 10, box({200, 200, 10}), red);
        // Far off and whole: drawn alike in every case.
        place(scene, 1000, box({4000, 4000, 10}), colour(0, 1, 0));
        const QColor seen = QColor::fromRgb(centre(draw(scene)));
        EXPECT_EQ(seen.red() > 0, c.insideShows) << c.whereCut << c.partBothSides << c.cull;
        EXPECT_EQ(seen.green() > 0, !c.insideShows) << c.whereCut << c.partBothSides << c.cull;
    }
    // A box the near plane does not cut, or cuts outside the view, shows its
    // front faces only whatever the scene asks.
    for (const float x : {0.0f, 300.0f}) {
        QImage pictures[2];
        for (const bool whereCut : {false, true}) {
            Scene scene;
            scene.setBothSidesWhereCut(whereCut);
            const int n = place(scene, x == 0 ? 300 : 10, box({80, 80, x == 0 ? 80.0f : 100.0f}), colour(0, 0, 1));
            scene.node(n).local = translation(x, 0, x == 0 ? 300 : 10);
            place(scene, 1000, box({4000, 4000, 10}), colour(0, 1, 0));
            pictures[whereCut] = draw(scene);
        }
        EXPECT_TRUE(pictures[0] == pictures[1]) << x;
    }
}

TEST_F(Renderer, AGrilleShowsItsWiresAndWhatLiesBehindItsGaps)
{
    Scene scene;
    place(scene, 400, box({200, 200, 40}), colour(0, 0.8f, 0));
    Material grille = colour(1, 1, 1, 1, Blend::Grille);
    grille.texture = wires();
    // Drawn after the box and in front of it, but a grille is drawn over
    // everything without a depth test.
    place(scene, 200, box({100, 100, 10}), grille);
    const QImage image = draw(scene);
    EXPECT_TRUE(image.save(QStringLiteral("renderer-grille.png")));
    int wire = 0, green = 0;
    for (int y = 40; y < 80; ++y)
        for (int x = 60; x < 100; ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (c.red() > 150 && c.green() > 150)
                ++wire;
            else if (c.green() > 100 && c.red() < 60)
                ++green;
        }
    EXPECT_GT(wire, 0) << "no wire drawn";
    EXPECT_GT(green, 0) << "nothing seen through the gaps";
}

TEST_F(Renderer, ATranslucentPartTintsWhatIsBehindIt)
{
    Scene scene;
    place(scene, 400, box({200, 200, 40}), colour(0, 0, 1));
    place(scene, 200, box({60, 60, 10}), colour(1, 0, 0, 0.5f, Blend::Translucent));
    const QColor c = QColor::fromRgb(centre(draw(scene)));
    EXPECT_GT(c.red(), 60);
    EXPECT_GT(c.blue(), 60);
}

// The grille's blend and missing depth test stay with the grille: a frame
// drawn after one with a grille equals the same frame from a fresh
// renderer, pixel for pixel.
TEST_F(Renderer, AFrameAfterAGrilleFrameEqualsTheSameFrameDrawnFresh)
{
    Scene withGrille;
    Material grille = colour(1, 1, 1, 1, Blend::Grille);
    grille.texture = wires();
    place(withGrille, 200, box({100, 100, 10}), grille);
    // Opaque parts first, the farthest first, so each one's own state
    // decides how it looks; a translucent part over them.
    Scene plain;
    place(plain, 500, box({300, 300, 10}), colour(0.3f, 0.3f, 0.3f));
    place(plain, 400, box({200, 200, 40}), colour(0, 1, 0));
    place(plain, 200, box({40, 40, 40}), colour(1, 0, 0));
    place(plain, 150, box({20, 20, 10}), colour(0.5f, 0.5f, 1, 0.4f, Blend::Translucent));

    (void)draw(withGrille);
    const QImage after = draw(plain);
    OffscreenRenderer fresh;
    plain.frameStep({}, {});
    const QImage clean = fresh.render(plain, view(), projection(), kSize);
    ASSERT_FALSE(clean.isNull());
    EXPECT_TRUE(after == clean);
}

TEST_F(Renderer, APartWithAVisibilityRuleShowsOnlyWhenTheRuleHolds)
{
    Scene scene;
    Material lamp = colour(1, 1, 0);
    lamp.visibility = Visibility{shared::WordId::O2, 2, true};
    place(scene, 300, box({60, 60, 60}), lamp);
    scene.frameStep({}, {});
    const QImage off = gl.render(scene, view(), projection(), kSize, [](const Visibility &) { return false; });
    const QImage on = gl.render(scene, view(), projection(), kSize, [](const Visibility &v) {
        return v.word == shared::WordId::O2 && v.bit == 2;
    });
    EXPECT_EQ(centre(off), qRgb(90, 90, 90));
    EXPECT_NE(centre(on), qRgb(90, 90, 90));
}

// An area drawn again over the last frame is, pixel for pixel, that area of
// a fresh frame of the scene as it is now, wherever the area lies; the
// frame buffer keeps the rest.
TEST_F(Renderer, AnAreaDrawnAgainIsThatAreaOfAFreshFrame)
{
    Scene scene;
    place(scene, 500, box({300, 300, 10}), colour(0.3f, 0.3f, 0.3f));
    const int moving = place(scene, 300, box({60, 60, 60}), colour(0, 1, 0));
    Material grille = colour(1, 1, 1, 1, Blend::Grille);
    grille.texture = wires();
    place(scene, 200, box({50, 50, 10}), grille);
    place(scene, 150, box({30, 30, 10}), colour(0.5f, 0.5f, 1, 0.4f, Blend::Translucent));
    struct Case {
        const char *what;
        QRect area;
    };
    const Case cases[] = {
        {"the middle", QRect(50, 30, 60, 50)},
        {"the top left corner", QRect(0, 0, 40, 30)},
        {"the bottom right corner", QRect(120, 90, 40, 30)},
        {"one pixel", QRect(81, 61, 1, 1)},
        {"the whole frame", QRect(QPoint(0, 0), kSize)},
        {"reaching past the edge", QRect(140, 100, 60, 60)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        scene.node(moving).local = translation(0, 0, 300);
        (void)draw(scene);
        scene.node(moving).local = rotationY(0.5f) * translation(10, 5, 300);
        scene.frameStep({}, {});
        const QImage area = gl.renderArea(scene, view(), projection(), kSize, c.area);
        const QRect inside = c.area & QRect(QPoint(0, 0), kSize);
        ASSERT_EQ(area.size(), inside.size());
        OffscreenRenderer fresh;
        const QImage whole = fresh.render(scene, view(), projection(), kSize);
        EXPECT_TRUE(area == whole.copy(inside));
        // The rest stayed as drawn: the next whole frame of the same scene
        // from this renderer is the fresh one.
        EXPECT_TRUE(gl.render(scene, view(), projection(), kSize) == whole);
    }
}

TEST_F(Renderer, AnAreaNeedsAFrameOfItsSizeDrawnBefore)
{
    Scene scene;
    place(scene, 300, box({60, 60, 60}), colour(0, 1, 0));
    scene.frameStep({}, {});
    EXPECT_TRUE(gl.renderArea(scene, view(), projection(), kSize, QRect(0, 0, 10, 10)).isNull());
    (void)gl.render(scene, view(), projection(), QSize(80, 60));
    EXPECT_TRUE(gl.renderArea(scene, view(), projection(), kSize, QRect(0, 0, 10, 10)).isNull());
    (void)gl.render(scene, view(), projection(), kSize);
    EXPECT_FALSE(gl.renderArea(scene, view(), projection(), kSize, QRect(0, 0, 10, 10)).isNull());
    EXPECT_TRUE(gl.renderArea(scene, view(), projection(), kSize, QRect(200, 200, 10, 10)).isNull())
        << "an area off the frame";
}

TEST_F(Renderer, AFrameDrawnIntoTheKeptFrameIsTheFreshFrameOpaqueWholeOrByArea)
{
    Scene scene;
    place(scene, 500, box({300, 300, 10}), colour(0.3f, 0.3f, 0.3f));
    const int moving = place(scene, 300, box({60, 60, 60}), colour(0, 1, 0));
    // Leaves the frame's alpha below 1: the kept frame shows its colour whole.
    place(scene, 150, box({30, 30, 10}), colour(0.5f, 0.5f, 1, 0.4f, Blend::Translucent));
    struct Case {
        const char *what;
        QRect area;
    };
    const Case cases[] = {
        {"the whole frame", QRect(QPoint(0, 0), kSize)},
        {"the middle, under the translucent part", QRect(50, 30, 60, 50)},
        {"the top left corner", QRect(0, 0, 40, 30)},
        {"the bottom rows", QRect(0, 100, 160, 20)},
        {"one pixel", QRect(81, 61, 1, 1)},
        {"reaching past the edge", QRect(140, 100, 60, 60)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        scene.node(moving).local = translation(0, 0, 300);
        scene.frameStep({}, {});
        QImage frame(kSize, QImage::Format_RGB32);
        ASSERT_TRUE(gl.drawInto(frame, scene, view(), projection(), QRect(QPoint(0, 0), kSize)));
        const QImage before = frame.copy();
        {
            OffscreenRenderer fresh;
            ASSERT_TRUE(before == fresh.render(scene, view(), projection(), kSize).convertToFormat(QImage::Format_RGB32));
        }
        scene.node(moving).local = rotationY(0.5f) * translation(10, 5, 300);
        scene.frameStep({}, {});
        ASSERT_TRUE(gl.drawInto(frame, scene, view(), projection(), c.area));
        OffscreenRenderer fresh;
        const QImage after = fresh.render(scene, view(), projection(), kSize).convertToFormat(QImage::Format_RGB32);
        // Inside the area the new frame, outside it the frame kept.
        const QRect inside = c.area & QRect(QPoint(0, 0), kSize);
        int wrong = 0;
        for (int y = 0; y < kSize.height(); ++y)
            for (int x = 0; x < kSize.width(); ++x)
                wrong += frame.pixel(x, y) != (inside.contains(x, y) ? after : before).pixel(x, y);
        EXPECT_EQ(wrong, 0);
    }
    QImage other(kSize, QImage::Format_ARGB32);
    EXPECT_FALSE(gl.drawInto(other, scene, view(), projection(), QRect(0, 0, 10, 10))) << "not an RGB32 frame";
    QImage larger(QSize(200, 150), QImage::Format_RGB32);
    EXPECT_FALSE(gl.drawInto(larger, scene, view(), projection(), QRect(0, 0, 10, 10)))
        << "an area of a frame of a size not drawn before";
}

// A translucent square at depth 400 over the scene, drawn as a world draws
// its own things: tested against the parts' depth, blended over them, not
// writing depth, at x (its centre, in the scene's units).
class SquareOverlay {
public:
    float x = 0;
    void operator()(QOpenGLFunctions_3_3_Core &gl, const Mat4 &view, const Mat4 &projection, QSize)
    {
        if (!m_program) {
            QString error;
            m_program = buildShaderProgram(gl, R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 viewProjection;
void main()
{
    vec4 clip = viewProjection * vec4(position, 1.0);
    gl_Position = vec4(clip.x, clip.y, 2.0 * clip.z - clip.w, clip.w);
})",
                                           R"(#version 330 core
out vec4 colour;
void main() { colour = vec4(1.0, 0.8, 0.1, 0.5); })",
                                           QStringLiteral("no square"), error);
            gl.glGenVertexArrays(1, &m_vao);
            gl.glGenBuffers(1, &m_vbo);
        }
        const float z = 400;
        const float corners[] = {x - 50, -50, z, x + 50, -50, z, x + 50, 50, z, x - 50, -50, z, x + 50, 50, z, x - 50, 50, z};
        gl.glUseProgram(m_program);
        const Mat4 viewProjection = view * projection;
        gl.glUniformMatrix4fv(gl.glGetUniformLocation(m_program, "viewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
        gl.glBindVertexArray(m_vao);
        gl.glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        gl.glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STREAM_DRAW);
        gl.glEnableVertexAttribArray(0);
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        gl.glDisable(GL_CULL_FACE);
        gl.glEnable(GL_BLEND);
        gl.glBlendEquation(GL_FUNC_ADD);
        gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl.glEnable(GL_DEPTH_TEST);
        gl.glDepthMask(GL_FALSE);
        gl.glDrawArrays(GL_TRIANGLES, 0, 6);
        gl.glDepthMask(GL_TRUE);
        gl.glDisable(GL_BLEND);
        gl.glBindVertexArray(0);
        gl.glUseProgram(0);
        ++draws;
    }
    // The pixels the square covers on a 160 x 120 frame, with a margin.
    QRect area() const
    {
        const float perUnit = 60.0f / std::tan(std::numbers::pi_v<float> / 8) / 400;
        return QRect(QPoint(int(80 + (x - 50) * perUnit) - 3, int(60 - 50 * perUnit) - 3),
                     QPoint(int(80 + (x + 50) * perUnit) + 3, int(60 + 50 * perUnit) + 3));
    }
    int draws = 0;

private:
    unsigned m_program = 0, m_vao = 0, m_vbo = 0;
};

TEST_F(Renderer, AFrameDrawnInLayersIsTheFreshFrameWhereverThePartsOrTheOverlayMoved)
{
    // A wall behind the square, a box turning in front of it, a pane of
    // glass in front of both.
    Scene scene;
    place(scene, 500, box({300, 300, 10}), colour(0.3f, 0.3f, 0.3f));
    const int moving = place(scene, 300, box({60, 60, 60}), colour(0, 1, 0));
    place(scene, 150, box({30, 30, 10}), colour(0.5f, 0.5f, 1, 0.4f, Blend::Translucent));
    SquareOverlay square;
    const SceneRenderer::OverlayFn overlay = [&square](QOpenGLFunctions_3_3_Core &f, const Mat4 &v, const Mat4 &p,
                                                       QSize s) { square(f, v, p, s); };
    const QRect whole(QPoint(0, 0), kSize);
    // The box's pixels however it turns.
    const QRect boxArea(80 - 26, 60 - 26, 52, 52);
    struct Case {
        const char *what;
        float turn, x;   // the box's turn and the square's place in the new frame
        bool sceneMoved; // the box's area given as where the parts changed
        bool squareArea; // where the square was and is given as an area
    };
    const Case cases[] = {
        {"only the square moves", 0, 30, false, true},
        {"only the box turns", 0.5f, 0, true, false},
        {"both, their areas overlapping", 0.5f, -25, true, true},
    };
    QImage frame(kSize, QImage::Format_RGB32);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        scene.node(moving).local = translation(0, 0, 300);
        scene.frameStep({}, {});
        square.x = 0;
        ASSERT_TRUE(gl.drawLayered(frame, scene, view(), projection(), {whole}, {whole}, {}, overlay));
        const QRect before = square.area();
        scene.node(moving).local = rotationY(c.turn) * translation(0, 0, 300);
        scene.frameStep({}, {});
        square.x = c.x;
        std::vector<QRect> sceneAreas, areas;
        if (c.sceneMoved) {
            sceneAreas.push_back(boxArea);
            areas.push_back(boxArea);
        }
        if (c.squareArea)
            areas.push_back(before | square.area());
        const int draws = square.draws;
        ASSERT_TRUE(gl.drawLayered(frame, scene, view(), projection(), sceneAreas, areas, {}, overlay));
        EXPECT_EQ(square.draws - draws, areas.empty() ? 0 : 1) << "the square drawn once a frame";
        // The fresh frame, its square drawn by its own renderer's context.
        OffscreenRenderer fresh;
        SquareOverlay freshSquare;
        freshSquare.x = c.x;
        const QImage after = fresh
                                 .render(scene, view(), projection(), kSize, {},
                                         [&freshSquare](QOpenGLFunctions_3_3_Core &f, const Mat4 &v, const Mat4 &p,
                                                        QSize s) { freshSquare(f, v, p, s); })
                                 .convertToFormat(QImage::Format_RGB32);
        int wrong = 0;
        for (int y = 0; y < kSize.height(); ++y)
            for (int x = 0; x < kSize.width(); ++x)
                wrong += frame.pixel(x, y) != after.pixel(x, y);
        EXPECT_EQ(wrong, 0);
    }
    QImage other(kSize, QImage::Format_ARGB32);
    EXPECT_FALSE(gl.drawLayered(other, scene, view(), projection(), {}, {QRect(0, 0, 10, 10)}, {}, overlay))
        << "not an RGB32 frame";
    QImage larger(QSize(200, 150), QImage::Format_RGB32);
    EXPECT_FALSE(gl.drawLayered(larger, scene, view(), projection(), {}, {QRect(0, 0, 10, 10)}, {}, overlay))
        << "areas of a frame of a size not drawn in layers before";
    OffscreenRenderer unlayered;
    ASSERT_TRUE(unlayered.drawInto(frame, scene, view(), projection(), whole));
    EXPECT_FALSE(unlayered.drawLayered(frame, scene, view(), projection(), {}, {QRect(0, 0, 10, 10)}, {}, overlay))
        << "a frame drawn without its layers";
}

TEST_F(Renderer, AnAreaSendsTheDriverOnlyThePartsThatMayCoverIt)
{
    // Two boxes far apart, a wall behind them both and a box reaching
    // behind the eye, which is always sent.
    Scene scene;
    place(scene, 500, box({600, 600, 10}), colour(0.3f, 0.3f, 0.3f));
    const int left = place(scene, 300, box({40, 40, 40}), colour(0, 1, 0));
    const int right = place(scene, 300, box({40, 40, 40}), colour(1, 0, 0));
    scene.node(left).local = translation(-90, 0, 300);
    scene.node(right).local = translation(90, 0, 300);
    const int behind = place(scene, 0, box({4, 4, 40}), colour(0, 0, 1));
    scene.node(behind).local = translation(120, 80, 0);
    scene.frameStep({}, {});
    const QImage whole = gl.render(scene, view(), projection(), kSize);
    EXPECT_EQ(gl.partsSent(), 4);
    struct Case {
        const char *what;
        QRect area;
        int sent;
    };
    // The left box covers about x 22..58 of 160, the right one 102..138.
    const Case cases[] = {
        {"round the left box", QRect(15, 45, 50, 30), 3},
        {"round the right box", QRect(95, 45, 50, 30), 3},
        {"between them: the wall alone", QRect(70, 10, 20, 20), 2},
        {"over both", QRect(20, 50, 120, 20), 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage area = gl.renderArea(scene, view(), projection(), kSize, c.area);
        EXPECT_EQ(gl.partsSent(), c.sent);
        EXPECT_TRUE(area == whole.copy(c.area)) << "the area is that of the whole frame";
    }
}

} // namespace
} // namespace worlds
