// The world window with the tank scene behind both panels, as the program
// puts it together, for the reviewer's pictures.

#include "worlds/tankheat/pendant/tankheatpendant.h"
#include "worlds/tankheat/render/mixerpace.h"
#include "worlds/tankheat/render/streamrenderer.h"
#include "worlds/tankheat/scene/tankheatscene.h"

#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/scene/texturefile.h"

#include "platform/clock/virtualclock.h"

#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/worlds/glsupport.h"
#include "tests/worlds/worldwindowtest.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace worlds::tankheat {
namespace {

using shared::WordId;

// Where the program reads its droplet pictures: its own folder, where the
// build puts them.
const QString kTextureFolder = QStringLiteral(TANKHEAT_TEXTURE_FOLDER);

QImage droplet(const char *name)
{
    const TextureFile read = readTextureFile(kTextureFolder, QString::fromLatin1(name));
    EXPECT_TRUE(read.ok()) << qPrintable(read.error);
    return read.image;
}

class TankHeatSceneWindow : public testsupport::WorldWindowTest {
protected:
    void SetUp() override
    {
        if (!OffscreenRenderer().isValid())
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
        sim.setInt(WordId::ZZ, 0x1000);
        world = std::make_unique<TankHeatWorld>(dir.path(), prefix.prefix());
        QObject::connect(world.get(), &TankHeatWorld::polled, world.get(), [this] {
            streams.followPlanes(world->streamPlanes().blue, world->streamPlanes().yellow);
        });
        showWorld({.shell = world->shell(),
                   .camera = world->camera(),
                   .click = click,
                   .pendant = new TankHeatPendant(*world, click),
                   .scene = scene,
                   .projection = &tankheat::sceneProjection,
                   .step =
                       [this] {
                           UpdateTankFrames(scene, world->tank(),
                                            std::uint32_t(world->words().shadowInt(WordId::O2)),
                                            world->mixerStep());
                       },
                   .visible = [this](const Visibility &v) { return partVisible(v, world->tank(), world->words()); },
                   .start = [this] { world->start(); },
                   .viewMade =
                       [this](WorldWindow &, SceneView &shown) {
                           // The window's start size is the one shown below.
                           paceMixerWithView(*world, shown, QSize(800, 600));
                           auto overlay =
                               std::make_shared<TankStreamOverlay>(streams, world->tank(), kTextureFolder);
                           shown.setOverlay(
                               [overlay](QOpenGLFunctions_3_3_Core &gl, const Mat4 &v, const Mat4 &p, QSize size) {
                                   (*overlay)(gl, v, p, size);
                               },
                               [this] { return world->tank().BlueFlowing || world->tank().YellowFlowing; },
                               byArea ? SceneView::OverlayAreaFn([overlay](const Mat4 &v, const Mat4 &p, QSize size) {
                                   return overlay->area(v, p, size);
                               })
                                      : SceneView::OverlayAreaFn());
                       }},
                  QSize(800, 600));
        clock.advance(1000);
    }
    // Both streams pouring into a half-full green batch with the outputs
    // given on, and frames of 0.1 s while the batch starts and the streams
    // fill.
    void pour(int outputs, int frames)
    {
        sim.setInt(WordId::O2, outputs);
        sim.setFloat(WordId::O8Ch1, 10);
        sim.setFloat(WordId::O8Ch2, 10);
        world->tank().BatchLevel = 135;
        world->tank().BatchYellowVolume = 270;
        world->tank().BatchBlueVolume = 270;
        world->pressStart();
        for (int frame = 0; frame < frames; ++frame) {
            clock.advance(100);
            (void)window->grab();
        }
    }
    // Pixels above the panels that are not the backdrop.
    static int drawn(const QImage &image)
    {
        int n = 0;
        for (int x = 0; x < image.width(); x += 4)
            for (int y = 0; y < 280; y += 4)
                n += image.pixel(x, y) != qRgb(90, 90, 90);
        return n;
    }

    testsupport::TempFolder dir;
    bool byArea = false; // the streams give their area, as in the program
    TankStreams streams;
    Scene scene = buildTankHeatScene();
    std::unique_ptr<TankHeatWorld> world;
};

TEST_F(TankHeatSceneWindow, TheTankStandsBehindBothPanelsFromTheStartView)
{
    const QImage start = window->grab().toImage();
    ASSERT_FALSE(view->hasFailed());
    EXPECT_TRUE(start.save(shot("tankheat-scene-start.png")));
    EXPECT_GT(drawn(start), 500);
    EXPECT_TRUE(window->pendant().isVisible());
    EXPECT_TRUE(window->cameraWidget().isVisible());
}

TEST_F(TankHeatSceneWindow, AHalfFullTankOfGreenWithBothStreamsPouring)
{
    pour((1 << kBlueValveBit) | (1 << kYellowValveBit) | (1 << kMixerBit), 40);
    ASSERT_TRUE(world->tank().BatchStarted);
    // One burst of 80 a frame at 10 frames a second, each living 3 s.
    EXPECT_GT(streams.blue.liveCount(), 2000u);
    EXPECT_GT(streams.yellow.liveCount(), 2000u);
    // Both streams rest on the surface the poll measured.
    ASSERT_EQ(streams.blue.planes().size(), 1u);
    EXPECT_FLOAT_EQ(streams.blue.planes().front().point.y, world->tank().BatchLevel - 295);
    const QImage shot1 = window->grab().toImage();
    EXPECT_TRUE(shot1.save(shot("tankheat-scene-filling.png")));
    // Somewhere the liquid's green shows through the glass.
    int green = 0;
    for (int x = 250; x < 600; x += 3)
        for (int y = 0; y < 300; y += 3) {
            const QColor c = shot1.pixelColor(x, y);
            green += c.green() > 120 && c.green() > c.red() + 40 && c.green() > c.blue() + 40;
        }
    EXPECT_GT(green, 50);

    world->camera().pressView('c');
    const QImage centre = window->grab().toImage();
    EXPECT_TRUE(centre.save(shot("tankheat-scene-centre.png")));
    EXPECT_NE(centre, shot1);
}

// The window as the program makes it: the streams drawn again only round
// their droplets.
class TankHeatSceneWindowByArea : public TankHeatSceneWindow {
protected:
    TankHeatSceneWindowByArea() { byArea = true; }
};

TEST_F(TankHeatSceneWindowByArea, FramesDrawnWhereTheStreamsAndTheMixerMovedAreTheFreshFramesInEveryView)
{
    // Both streams pouring into a green batch, the mixer turning, the
    // heater on: the streams' droplets over the glass, the liquid and the
    // heater, the mixer under the glass. Each frame draws the parts again
    // only where the mixer moved and copies them elsewhere under the
    // droplets; it must be the fresh frame.
    pour((1 << kBlueValveBit) | (1 << kYellowValveBit) | (1 << kMixerBit) | (1 << kHeaterBit), 35);
    ASSERT_TRUE(world->tank().BatchStarted);
    ASSERT_GT(streams.blue.liveCount(), 1000u);
    // The fresh frame's droplets, drawn by a renderer of its own context
    // where the streams are now, in the colours the world gives them.
    const QImage blue = droplet("waterblu.tga"), yellow = droplet("wateryel.tga");
    const auto fresh = [&] {
        OffscreenRenderer gl;
        StreamRenderer droplets;
        const QSize size = view->size();
        return gl.render(scene, cameraView(world->camera().state()), sceneProjection(size), size,
                         [this](const Visibility &v) { return partVisible(v, world->tank(), world->words()); },
                         [&](QOpenGLFunctions_3_3_Core &f, const Mat4 &v, const Mat4 &p, QSize s) {
                             droplets.draw(f, streams.blue, blue, blueStreamPlace(), v, p, s);
                             droplets.draw(f, streams.yellow, yellow, yellowStreamPlace(), v, p, s);
                         })
            .convertToFormat(QImage::Format_RGB32);
    };
    for (const char eye : {'b', 't', 'c'}) {
        SCOPED_TRACE(eye);
        world->camera().pressView(eye);
        const int partial = view->partialFrames();
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE(frame);
            clock.advance(60);
            const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage expected = fresh();
            int wrong = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    wrong += shown.pixel(x, y) != expected.pixel(x, y);
            EXPECT_EQ(wrong, 0);
            if (frame == 3) {
                EXPECT_TRUE(window->grab().save(shot(eye == 'b' ? "tankheat-pouring-start.png"
                                                     : eye == 't' ? "tankheat-pouring-top.png"
                                                                  : "tankheat-pouring-centre.png")));
            }
        }
        EXPECT_GT(view->partialFrames(), partial) << "frames drawn only where things moved";
    }
}

TEST_F(TankHeatSceneWindow, AResizeKeepsTheStreamsAndTurnsTheMixerFasterByTheRootOfTheAreas)
{
    sim.setInt(WordId::O2, (1 << kBlueValveBit) | (1 << kMixerBit));
    sim.setFloat(WordId::O8Ch1, 10);
    for (int frame = 0; frame < 10; ++frame) {
        clock.advance(100);
        (void)window->grab();
    }
    const unsigned live = streams.blue.liveCount();
    ASSERT_GT(live, 0u);
    auto blades = [this]() -> const Mat4 & {
        for (const Node &n : scene.nodes())
            if (n.walkNumber == int(PartId::MixerBlades))
                return n.local;
        throw std::logic_error("no blades");
    };
    // The mixer's turn over 0.1 s, in steps of its turn at the start size.
    auto angle = [&blades] { return std::atan2(blades().m[0][2], blades().m[0][0]); };
    auto stepsIn100ms = [&] {
        const float from = angle();
        clock.advance(100);
        (void)window->grab();
        float turned = std::fabs(angle() - from);
        if (turned > 3.14159f)
            turned = 2 * 3.14159265f - turned;
        return turned / kMixerStartStep;
    };
    const float before = stepsIn100ms();
    const unsigned pouring = streams.blue.liveCount();
    window->resize(1200, 900);
    (void)window->grab(); // no time passed: nothing moves
    EXPECT_EQ(streams.blue.liveCount(), pouring);
    const float after = stepsIn100ms();
    // 22.2 fixed steps in 0.1 s either way; each turns the mixer 1.5 times
    // as far at 1200 x 900 as at 800 x 600, the root of 2.25 times the area.
    EXPECT_NEAR(before, 22.2f, 1.0f);
    EXPECT_NEAR(after, 1.5f * 22.2f, 1.5f);
    EXPECT_GE(streams.blue.liveCount(), pouring);
    EXPECT_FLOAT_EQ(world->mixerStep(), 1.5f * kMixerStartStep);
}

TEST(TankStreamDrawing, LivePointsGoOutInBatchesOf512)
{
    testsupport::pinMesaDriver();
    OffscreenRenderer gl;
    if (!gl.isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    ParticleStream stream(3);
    configureInletStream(stream, -295);
    stream.releaseCount = 1500;
    stream.Update(0.05f);
    ASSERT_EQ(stream.liveCount(), 1500u);
    StreamRenderer renderer;
    const QImage blue = droplet("waterblu.tga");
    CameraControl camera(tankCamera());
    const QSize size(400, 300);
    const Scene empty;
    const QImage frame = gl.render(empty, cameraView(camera.state()), sceneProjection(size), size, {},
                                   [&](QOpenGLFunctions_3_3_Core &f, const Mat4 &v, const Mat4 &p, QSize s) {
                                       renderer.draw(f, stream, blue, blueStreamPlace(), v, p, s);
                                   });
    EXPECT_EQ(renderer.lastDraws(), (std::vector<unsigned>{512, 512, 476}));
    EXPECT_TRUE(renderer.error().isEmpty()) << qPrintable(renderer.error());
    // The points at the blue inlet's mouth show over the backdrop.
    int drawn = 0;
    for (int x = 0; x < frame.width(); ++x)
        for (int y = 0; y < frame.height(); ++y)
            drawn += frame.pixel(x, y) != qRgb(90, 90, 90);
    EXPECT_GT(drawn, 0);
}

TEST(TankStreamDrawing, ADropletShowsItsPicturesOwnColoursOverWhatLiesBehind)
{
    testsupport::pinMesaDriver();
    OffscreenRenderer gl;
    if (!gl.isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    // One large droplet straight ahead of the eye, over the backdrop.
    ParticleStream stream(4);
    configureInletStream(stream, -295);
    stream.releaseCount = 1;
    stream.velocityVariation = 0;
    stream.pointSize = 40;
    stream.Update(0.05f);
    ASSERT_EQ(stream.liveCount(), 1u);
    const QSize size(200, 200);
    const Mat4 eye = lookAtLH({0, -200, 0}, {0, 0, 0});
    const QImage blue = droplet("waterblu.tga");
    StreamRenderer renderer;
    Mat4 place; // the stream's space is the scene's
    const QImage frame = gl.render(Scene(), eye, sceneProjection(size), size, {},
                                   [&](QOpenGLFunctions_3_3_Core &f, const Mat4 &v, const Mat4 &p, QSize s) {
                                       renderer.draw(f, stream, blue, place, v, p, s);
                                   })
                             .convertToFormat(QImage::Format_RGB32);
    // Its middle: the picture's lighter middle, opaque; its rim: the
    // backdrop through the picture's clear edge.
    const QColor middle = frame.pixelColor(100, 100), inPicture = blue.pixelColor(16, 16);
    EXPECT_NEAR(middle.red(), inPicture.red(), 6);
    EXPECT_NEAR(middle.green(), inPicture.green(), 6);
    EXPECT_NEAR(middle.blue(), inPicture.blue(), 6);
    EXPECT_EQ(frame.pixel(100, 2), qRgb(90, 90, 90));
}

TEST(TankStreamDrawing, TheStreamsAreaHoldsEveryPixelTheirDropletsDrawAndIsEmptyOnceTheValvesClose)
{
    testsupport::pinMesaDriver();
    OffscreenRenderer gl;
    if (!gl.isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    platform::VirtualClock clock(1000);
    TankStreams streams;
    streams.followPlanes(-295, -295);
    BatchTank tank;
    tank.BlueFlowing = tank.YellowFlowing = true;
    TankStreamOverlay overlay(streams, tank, kTextureFolder);
    CameraControl camera(tankCamera());
    const Mat4 view = cameraView(camera.state());
    const Scene empty;
    (void)overlay.area(view, sceneProjection(QSize(400, 300)), QSize(400, 300)); // the streams' start
    for (const QSize size : {QSize(400, 300), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        for (int frame = 0; frame < 6; ++frame) {
            clock.advance(100);
            const QRect area = overlay.area(view, sceneProjection(size), size);
            const QImage picture = gl.render(empty, view, sceneProjection(size), size, {},
                                             [&](QOpenGLFunctions_3_3_Core &f, const Mat4 &v, const Mat4 &p, QSize s) {
                                                 overlay(f, v, p, s);
                                             });
            int drawn = 0, outside = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixel(x, y) != qRgb(90, 90, 90)) {
                        ++drawn;
                        outside += !area.contains(x, y);
                    }
            EXPECT_GT(drawn, 0) << "frame " << frame;
            EXPECT_EQ(outside, 0) << "frame " << frame << ", area " << area.x() << "," << area.y() << " "
                                  << area.width() << "x" << area.height();
            EXPECT_LT(double(area.width()) * area.height(), 0.5 * size.width() * size.height())
                << "the streams, not the frame";
        }
    }
    tank.BlueFlowing = tank.YellowFlowing = false;
    clock.advance(100);
    EXPECT_TRUE(overlay.area(view, sceneProjection(QSize(400, 300)), QSize(400, 300)).isEmpty());
}

TEST(TankStreamDrawing, ADrawingScissoredAwayFromTheStreamsAreaSendsNoDroplet)
{
    testsupport::pinMesaDriver();
    OffscreenRenderer gl;
    if (!gl.isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    platform::VirtualClock clock(1000);
    TankStreams streams;
    streams.followPlanes(-295, -295);
    BatchTank tank;
    tank.BlueFlowing = true;
    TankStreamOverlay overlay(streams, tank, kTextureFolder);
    const Mat4 view = cameraView(CameraControl(tankCamera()).state());
    const QSize size(400, 300);
    const Mat4 projection = sceneProjection(size);
    (void)overlay.area(view, projection, size);
    clock.advance(500);
    const QRect area = overlay.area(view, projection, size);
    ASSERT_FALSE(area.isEmpty());
    ASSERT_GT(area.left(), 0);
    ASSERT_LT(area.bottom(), size.height() - 1);
    const unsigned live = streams.blue.liveCount();
    struct Case {
        const char *what;
        QRect scissor; // from the top left; empty: none
        unsigned sent;
    };
    const Case cases[] = {
        {"no scissor: the whole frame", QRect(), live},
        {"the streams' area", area, live},
        {"a pixel of its corner", QRect(area.topLeft(), QSize(1, 1)), live},
        {"left of it", QRect(0, 0, area.left(), size.height()), 0},
        {"below it", QRect(0, area.bottom() + 1, size.width(), size.height() - area.bottom() - 1), 0},
    };
    const Scene empty;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        (void)gl.render(empty, view, projection, size, {},
                        [&](QOpenGLFunctions_3_3_Core &f, const Mat4 &v, const Mat4 &p, QSize s) {
                            if (!c.scissor.isEmpty()) {
                                f.glEnable(GL_SCISSOR_TEST);
                                f.glScissor(c.scissor.x(), s.height() - c.scissor.y() - c.scissor.height(),
                                            c.scissor.width(), c.scissor.height());
                            }
                            overlay(f, v, p, s);
                            f.glDisable(GL_SCISSOR_TEST);
                        });
        EXPECT_EQ(overlay.dropletsSent(), c.sent);
        EXPECT_EQ(streams.blue.liveCount(), live) << "drawing moves no droplet";
    }
    // Another camera than the area's: its area is not known, so it is drawn.
    const Mat4 other = cameraView(CameraControl(tankCamera()).state()) * translation(5, 0, 0);
    (void)gl.render(empty, other, projection, size, {}, [&](QOpenGLFunctions_3_3_Core &f, const Mat4 &v, const Mat4 &p, QSize s) {
        f.glEnable(GL_SCISSOR_TEST);
        f.glScissor(0, 0, 1, 1);
        overlay(f, v, p, s);
        f.glDisable(GL_SCISSOR_TEST);
    });
    EXPECT_EQ(overlay.dropletsSent(), live);
}


TEST(TankDroplets, TheProgramsFolderHoldsABlueAndAYellowDroplet)
{
    struct Case {
        const char *file;
        bool blue;
    };
    for (const Case c : {Case{"waterblu.tga", true}, Case{"wateryel.tga", false}}) {
        SCOPED_TRACE(c.file);
        const QImage picture = droplet(c.file);
        ASSERT_EQ(picture.size(), QSize(32, 32));
        const QColor middle = picture.pixelColor(16, 16);
        EXPECT_EQ(middle.alpha(), 255) << "an opaque middle";
        EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0) << "clear beyond the round";
        EXPECT_LT(picture.pixelColor(16, 0).alpha(), 64) << "a rim fading to clear";
        if (c.blue) {
            EXPECT_GT(middle.blue(), std::max(middle.red(), middle.green()) + 60);
        } else {
            EXPECT_GT(std::min(middle.red(), middle.green()), middle.blue() + 60);
        }
    }
}

TEST(TankStreamPlace, EachStreamFallsStraightDownFromItsInletsMouth)
{
    struct Case {
        const char *stream;
        Mat4 place;
        Vec4 mouth;
    };
    for (const Case &c : {Case{"blue", blueStreamPlace(), {-28, -40, 625, 1}},
                          Case{"yellow", yellowStreamPlace(), {77, -40, 625, 1}}}) {
        SCOPED_TRACE(c.stream);
        // The emitter: the move to the inlet at 600, then the look-at's 25
        // along z.
        const Vec4 emitter = transform({0, 0, 0, 1}, c.place);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(emitter[i], c.mouth[i], 1e-4f) << i;
        // The stream's own axes are the scene's: its gravity pulls straight
        // down.
        for (const Vec4 axis : {Vec4{1, 0, 0, 0}, Vec4{0, -1, 0, 0}, Vec4{0, 0, 1, 0}}) {
            const Vec4 turned = transform(axis, c.place);
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(turned[i], axis[i], 1e-6f) << i;
        }
    }
}

// An opaque TGA picture of one colour, 4 x 4, rows from the top down.
void writeTga(const QString &path, QRgb colour)
{
    QByteArray file(18, '\0');
    file[2] = 2;
    file[12] = 4;
    file[14] = 4;
    file[16] = 32;
    file[17] = 0x28;
    for (int i = 0; i < 16; ++i)
        file.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour))).append(char(255));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
}

TEST(TankStreamDrawing, EachStreamsDropletsShowItsTextureFileOrPlainWhiteWithoutOne)
{
    testsupport::pinMesaDriver();
    OffscreenRenderer gl;
    if (!gl.isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    // A folder with a red picture under the blue stream's name and none
    // under the yellow one's.
    testsupport::TempFolder own;
    writeTga(own.filePath(QStringLiteral("waterblu.tga")), qRgb(255, 0, 0));
    const QColor blue = droplet("waterblu.tga").pixelColor(16, 16), yellow = droplet("wateryel.tga").pixelColor(16, 16);
    const auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
               std::abs(a.blue() - b.blue()) <= 24;
    };
    struct Case {
        const char *what;
        QString folder;
        bool blueStream;
        // A pixel of a droplet: the picture's colours over the backdrop
        // (a sprite's pixel may take any of its texels, the clear rim's too).
        std::function<bool(const QColor &)> ofPicture;
        QColor middle; // shown somewhere: the picture's opaque middle
    };
    const Case cases[] = {
        {"the blue stream, the program's folder", kTextureFolder, true,
         [](const QColor &p) { return p.blue() >= std::max(p.red(), p.green()); }, blue},
        {"the yellow stream, the program's folder", kTextureFolder, false,
         [](const QColor &p) { return std::min(p.red(), p.green()) >= p.blue(); }, yellow},
        {"the blue stream, a red picture of its name", own.path(), true,
         [&](const QColor &p) { return near(p, Qt::red); }, Qt::red},
        {"the yellow stream, no picture of its name", own.path(), false,
         [&](const QColor &p) { return near(p, Qt::white); }, Qt::white},
    };
    const Mat4 view = cameraView(CameraControl(tankCamera()).state());
    const QSize size(400, 300);
    const Mat4 projection = sceneProjection(size);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::VirtualClock clock(1000);
        TankStreams streams;
        streams.followPlanes(-295, -295);
        BatchTank tank;
        tank.BlueFlowing = c.blueStream;
        tank.YellowFlowing = !c.blueStream;
        TankStreamOverlay overlay(streams, tank, c.folder);
        if (c.folder == own.path()) {
            ASSERT_EQ(overlay.textureErrors().size(), 1);
            EXPECT_EQ(overlay.textureErrors().front(),
                      QStringLiteral("the yellow stream's droplets are drawn without their texture (%1 cannot be "
                                     "opened: No such file or directory)")
                          .arg(own.filePath(QStringLiteral("wateryel.tga"))));
        } else {
            EXPECT_TRUE(overlay.textureErrors().isEmpty()) << qPrintable(overlay.textureErrors().join(u'\n'));
            EXPECT_EQ(overlay.blueDroplet(), droplet("waterblu.tga"));
            EXPECT_EQ(overlay.yellowDroplet(), droplet("wateryel.tga"));
        }
        // A second and a half of frames of 50 ms: a stream falling from
        // its inlet.
        for (int frame = 0; frame <= 30; ++frame) {
            clock.advance(50);
            (void)overlay.area(view, projection, size);
        }
        const QImage picture =
            gl.render(Scene(), view, projection, size, {},
                      [&](QOpenGLFunctions_3_3_Core &f, const Mat4 &v, const Mat4 &p, QSize s) { overlay(f, v, p, s); })
                .convertToFormat(QImage::Format_RGB32);
        int drawn = 0, ofPicture = 0, middle = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (pixel.rgb() == qRgb(90, 90, 90))
                    continue;
                ++drawn;
                ofPicture += c.ofPicture(pixel);
                middle += near(pixel, c.middle);
            }
        EXPECT_GT(drawn, 20);
        EXPECT_EQ(ofPicture, drawn);
        EXPECT_GT(middle, 0);
    }
}

// The share (in every 2nd pixel of every 2nd row) of a picture that the
// parts of the named node draw: the picture less the same picture without them.
double shareDrawnBy(OffscreenRenderer &gl, const Scene &scene, const std::string &name, const CameraState &camera,
                    const SceneRenderer::VisibleFn &visible)
{
    const QSize size(800, 600);
    Scene without = scene;
    for (std::size_t i = 0; i < without.nodes().size(); ++i)
        if (without.nodes()[i].name == name)
            for (Part &p : without.node(int(i)).parts)
                p.material.hidden = true;
    const QImage all = gl.render(scene, cameraView(camera), sceneProjection(size), size, visible);
    const QImage rest = gl.render(without, cameraView(camera), sceneProjection(size), size, visible);
    int count = 0, total = 0;
    for (int y = 0; y < size.height(); y += 2)
        for (int x = 0; x < size.width(); x += 2, ++total)
            count += all.pixel(x, y) != rest.pixel(x, y);
    return double(count) / total;
}

TEST(TankPictures, TheTanksWallAndRimsStandRoundTheLiquidInTheStartView)
{
    testsupport::pinMesaDriver();
    OffscreenRenderer gl;
    if (!gl.isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    testsupport::TestWordPrefix prefix;
    WorldWords words{tankHeatSpec(), prefix.prefix()};
    Scene scene = buildTankHeatScene();
    BatchTank tank;
    tank.BatchLevel = 150;
    tank.BatchYellowVolume = 300;
    tank.BatchBlueVolume = 300;
    tank.BatchStarted = true;
    UpdateTankFrames(scene, tank, 0, kMixerStartStep);
    const CameraControl camera(tankCamera());
    const auto visible = [&](const Visibility &v) { return partVisible(v, tank, words); };
    // The glass and its steel rims frame the liquid: a good part of the
    // tank's outline in the view is theirs.
    EXPECT_GT(shareDrawnBy(gl, scene, "tank", camera.state(), visible), 0.1);
    EXPECT_GT(shareDrawnBy(gl, scene, "liquid", camera.state(), visible), 0.05);
}

} // namespace
} // namespace worlds::tankheat
